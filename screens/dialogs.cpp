// The yes/no dialogs, the closing credits and the in-game menu.
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/win32.h"
#include "rules/profile.h"
#include "screens/hero.h"
#include "screens/scoretable.h"
#include "screens/screens.h"
#include "screens/screenutil.h"
#include "ui/dialogscreen.h"
#include "ui/fishlayer.h"
#include "ui/screenstack.h"

namespace {

const char* layoutOf(ConfirmUse use) {
    switch (use) {
        case ConfirmUse::Exit:
            return "data/dlgexit.ini";
        case ConfirmUse::Abort:
            return "data/dlgabort.ini";
        case ConfirmUse::DeletePlayer:
            return "data/dlgdel.ini";
        case ConfirmUse::ClearScores:
            return "data/dlgclear.ini";
    }
    return "data/dlgexit.ini";
}

// Asks one question, with use choosing both the layout and what the answers do. The meaning of arg
// depends on use: the profile's index for DeletePlayer, the score table for ClearScores, and
// unused for Exit and Abort.
class ConfirmDialog : public DialogScreen {
  public:
    ConfirmDialog(ConfirmUse use, int arg) : use(use), arg(arg) {
        loadLayout(layoutOf(use));
        addWidget("menu", 0);
        addWidget("yes", 1);
        addWidget("no", 1);
        for (const char* s : {"line1", "line2", "line3"}) addWidget(s, 0);
        // The index is checked before the record is read, and the lines must already be added,
        // because namePlayer looks them up by name.
        if (use == ConfirmUse::DeletePlayer && arg >= 0 && arg < kProfileCount) namePlayer(arg);
        // What cannot be undone waits for a deliberate "yes": one Enter, or a click meant for the screen
        // before, answers "no".
        const bool destroys = use == ConfirmUse::DeletePlayer || use == ConfirmUse::ClearScores;
        focusChild(destroys ? "no" : "yes");
    }

    // Left and Right move between the answers.
    int keyUp(int code, intptr_t lParam) override {
        // Until time has passed on this dialog a key's release is swallowed, such as that of the
        // key that opened it.
        if (elapsed == 0) return 1;
        const int n = childCount();
        if (code == VK_LEFT && n > 0) {
            // Wraps round at both ends, and a focus below 0 (none) starts from an end. With six
            // children, Left from 0 goes to 5 and Right from 5 goes to (5 + 1) % 6 = 0.
            moveFocus(focus > 0 ? focus - 1 : n - 1, -1);
            return 1;
        }
        if (code == VK_RIGHT && n > 0) {
            moveFocus(focus >= 0 ? (focus + 1) % n : 0, 1);
            return 1;
        }
        return DialogScreen::keyUp(code, lParam);
    }

    int onCommand(Wnd* child) override {
        if (!child) return 0;
        const bool yes = isNamed(child, "yes"), no = isNamed(child, "no"), escape = isNamed(child, "escape");
        if (!yes && !no && !escape) return 0;
        switch (use) {
            case ConfirmUse::Exit:
                if (yes) return showOnly(createExitScreen());
                return no ? replaceScreen(this, nullptr) : 1;
            case ConfirmUse::Abort:
                if (yes) return showOnly(createMainMenu(0));
                return no ? replaceScreen(this, nullptr) : 1;
            case ConfirmUse::DeletePlayer:
                // Either answer leads back to the player list. It is created after the deletion,
                // so it is built from the changed table.
                if (yes) profileDelete(arg);
                return replaceScreen(this, createPlayerList());
            case ConfirmUse::ClearScores:
                // As with the players, the table is cleared first and the score screen for the
                // same arg is created afterwards.
                if (yes) scoresClear(arg);
                return replaceScreen(this, createScores(arg, -1));
        }
        return 1;
    }

  private:
    // "%s" in a question line becomes the player's name, taken as it is (never as a format).
    void namePlayer(int index) {
        // One byte longer than the record's field and zeroed, so a name that fills the whole field
        // still ends in a zero.
        char name[sizeof profileTable.records[0].name + 1] = {};
        std::memcpy(name, profileTable.records[index].name, sizeof profileTable.records[0].name);
        for (const char* s : {"line1", "line2", "line3"}) {
            Wnd* line = findChild(s);
            if (!line) continue;
            char text[256];
            line->getText(text);
            std::string t = text;
            const size_t at = t.find("%s");
            if (at == std::string::npos) continue;
            // Only the first "%s" of a line is replaced, and the result is not searched again, so
            // a name that itself contains "%s" stays as typed.
            t.replace(at, 2, name);
            // Cut to 255 characters, since a long name can make the line longer than the text it
            // came from.
            line->setText(t.substr(0, 255).c_str());
        }
    }

    ConfirmUse use;
    int arg;
};

// Shows the closing credits until a key is pressed or elapsed passes 5000, whichever comes first;
// both ways end in finish.
class ExitScreen : public DialogScreen {
  public:
    ExitScreen() {
        heroSay(kHeroHidden);
        loadLayout("data/exit.ini");
        for (const char* s : {"logo", "developer", "publisher"}) addWidget(s, 0);
        focusChild("logo");
    }

    int keyDown(int, intptr_t) override { return elapsed == 0 ? 1 : finish(); }

    int update(int dt) override {
        if (done) return 1;
        DialogScreen::update(dt);
        if (elapsed > 5000) return finish();
        return 1;
    }

  private:
    // Removing every screen ends the program.
    int finish() {
        if (done) return 1;
        // Set before the screens are removed, so a further key or update that still arrives does
        // not remove them a second time.
        done = 1;
        showOnly(nullptr);
        return 1;
    }

    int8_t done = 0;
};

// The entry with a null name closes the table, which is handed over without a length.
const FocusComment kGameMenuComments[] = {
    {"resume", kHeroResume},   {"abort", kHeroAbort}, {"help", kHeroHelpIn}, {"options", kHeroOptionsIn},
    {"scores", kHeroScoresIn}, {"exit", kHeroExit},   {nullptr, 0}};

// The menu over a running level. It turns the fish on when it opens, and resuming must undo that;
// the other choices push their screen on top, so this menu is still there when they close.
class GameMenu : public DialogScreen {
  public:
    explicit GameMenu(int fromGame) {
        // With fromGame 0 the hero's present line is left alone.
        if (fromGame) heroSay(kHeroIdle);
        fishLayerSetEnabled(1);
        loadLayout("data/menu.ini");
        for (const char* s : {"menu", "logo", "pearl"}) addWidget(s, 0);
        for (const char* s : {"resume", "abort", "options", "scores", "help", "exit"}) addWidget(s, 1);
        focusChild("resume");
    }

    void onFocusChanged() override { sayFocusComment(*this, kGameMenuComments); }

    // Start opened this menu from the level, so Start closes it again, as B does.
    int keyDown(int code, intptr_t lParam) override {
        // Press and release are both translated, so the base class sees a matching pair for B.
        return DialogScreen::keyDown(code == VK_PAD_START ? VK_PAD_B : code, lParam);
    }
    int keyUp(int code, intptr_t lParam) override {
        return DialogScreen::keyUp(code == VK_PAD_START ? VK_PAD_B : code, lParam);
    }

    int onCommand(Wnd* child) override {
        if (!child) return 0;
        if (isNamed(child, "resume") || isNamed(child, "escape")) {
            // Puts back the state a level is played in, no fish and a quiet hero, before the menu
            // goes.
            fishLayerSetEnabled(0);
            heroSay(kHeroHidden);
            return replaceScreen(this, nullptr);
        }
        if (isNamed(child, "help")) return pushScreen(createHelp(0, kGeneralHelp));
        // The mask keeps the table number within 0 to 3 whatever the profile holds.
        if (isNamed(child, "scores")) return pushScreen(createScores(profile.mode & 3, -1));
        if (isNamed(child, "options")) return pushScreen(createOptions());
        if (isNamed(child, "abort")) return pushScreen(createConfirmDialog(ConfirmUse::Abort, 0));
        if (isNamed(child, "exit")) return pushScreen(createConfirmDialog(ConfirmUse::Exit, 0));
        return 0;
    }
};

}  // namespace

Wnd* createConfirmDialog(ConfirmUse use, int arg) {
    return new ConfirmDialog(use, arg);
}

Wnd* createExitScreen() {
    return new ExitScreen;
}

Wnd* createGameMenu(int fromGame) {
    return new GameMenu(fromGame);
}
