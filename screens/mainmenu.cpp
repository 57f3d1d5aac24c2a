// The main menu and the resume choice.
#include <initializer_list>

#include "rules/profile.h"
#include "screens/comingscreens.h"
#include "screens/flow.h"
#include "screens/hero.h"
#include "screens/menuwidgets.h"
#include "screens/screens.h"
#include "screens/screenutil.h"
#include "screens/shellcalls.h"
#include "sound/music.h"
#include "ui/dialogscreen.h"
#include "ui/fishlayer.h"
#include "ui/screenstack.h"

namespace {

// The position in this list is the mode number: the constructor looks up profile.mode here to
// focus a button, and onCommand stores the matching index back. Reordering the names would make
// each button start another mode.
const char* const kModeButtons[kModeCount] = {"adventure", "puzzle", "strategy", "endless"};

const FocusComment kMainMenuComments[] = {{"adventure", kHeroAdventure}, {"strategy", kHeroStrategy},
                                          {"puzzle", kHeroPuzzle},       {"endless", kHeroEndless},
                                          {"options", kHeroOptionsIn},   {"help", kHeroHelpIn},
                                          {"scores", kHeroScoresIn},     {"exit", kHeroExit},
                                          {"player", kHeroChangeName},   {nullptr, 0}};

class MainMenu : public DialogScreen {
  public:
    // The widgets must exist before focusChild can find one by name. The explicit onFocusChanged
    // call gives the hero his first line, chosen by the button that has just been focused.
    explicit MainMenu(int greeting) {
        fishLayerSetEnabled(1);
        loadLayout(shellCalls().linkShown() ? "data/main_real.ini" : "data/main.ini");
        for (const char* s : {"menu", "logo", "pearl"}) addWidget(s, 0);
        // These four are built as FloatingButton, while the row below takes whatever widget kind
        // addWidget makes for the name.
        for (const char* s : {"adventure", "strategy", "puzzle", "endless"})
            adoptWidget(new FloatingButton, s, 1);
        for (const char* s : {"player", "options", "scores", "help", "exit"}) addWidget(s, 1);
        // Ornaments are decorations: state 0 keeps hover and the arrow keys off them.
        for (const char* s : {"animon4", "animon3", "animon2", "animon1"})
            adoptWidget(new OrnamentSprite, s, 0);
        addWidget("strbestscore", 0);
        if (Wnd* best = addWidget("bestscore", 0)) best->setTextF("%d", profile.bestScore);
        // A stored mode outside the table falls back to 0, the adventure button, so the lookup
        // below cannot read past the array.
        const int m = profile.mode >= 0 && profile.mode < kModeCount ? profile.mode : 0;
        focusChild(kModeButtons[m]);
        onFocusChanged();
        musicPlay("menu");
        // This comes after the focus comment above, so that the greeting is the last thing said.
        if (greeting) heroSay(kHeroGreeting);
    }

    void onFocusChanged() override {
        // While heroGreeting() is non-zero, focus changes say nothing, so moving over the buttons
        // does not cut the greeting short.
        if (!heroGreeting()) sayFocusComment(*this, kMainMenuComments);
    }

    int draw() override {
        // Between the mode bubbles and 18 px higher than elsewhere, so it stands above the menu row.
        heroSetOffset(-204, -22);
        // The offset is set again on each draw, before the base class draws, because onCommand
        // clears it even when this screen stays open.
        return DialogScreen::draw();
    }

    int onCommand(Wnd* child) override {
        // The offset belongs to the hero, not to this screen, so it is cleared before any other
        // screen can open. The next draw here brings it back.
        heroSetOffset(0, 0);
        if (!child) return 0;
        for (int m = 0; m < kModeCount; ++m)
            if (isNamed(child, kModeButtons[m])) {
                // The mode is stored first because neither call below takes it as an argument.
                profile.mode = m;
                if (m == MODE_ENDLESS)
                    openLevelSelect();
                else
                    startMode();  // replaces this screen
                return 1;
            }
        if (isNamed(child, "options")) return pushScreen(createOptions());
        // The mask keeps the mode within 0 to 3, whatever the profile holds.
        if (isNamed(child, "scores")) return pushScreen(createScores(profile.mode & 3, -1));
        if (isNamed(child, "help")) return pushScreen(createHelp(0, kGeneralHelp));
        // "escape" is no widget of this menu but a name that arrives as a command; it asks for the
        // same confirmation as the exit button.
        if (isNamed(child, "exit") || isNamed(child, "escape"))
            return pushScreen(createConfirmDialog(ConfirmUse::Exit, 0));
        if (isNamed(child, "player")) return pushScreen(createPlayerList());
        return 0;
    }
};

const FocusComment kResumeComments[] = {
    {"start", kHeroStartNew}, {"continue", kHeroResume}, {"return", kHeroBack}, {nullptr, 0}};

class ResumeScreen : public DialogScreen {
  public:
    ResumeScreen() {
        loadLayout("data/resume.ini");
        addWidget("menu", 0);
        for (const char* s : {"start", "continue", "return"}) addWidget(s, 1);
        addWidget("cexit", 0);
        focusChild("continue");
        heroSay(kHeroIdle);
    }

    void onFocusChanged() override { sayFocusComment(*this, kResumeComments); }

    int onCommand(Wnd* child) override {
        if (!child) return 0;
        // Both ways into a game clear the other screens with showOnly, while going back swaps only
        // this screen for a main menu without a greeting.
        if (isNamed(child, "start")) return showOnly(newGameScreen(0));
        if (isNamed(child, "continue")) return showOnly(createGameScene(0));
        if (isNamed(child, "return") || isNamed(child, "escape"))
            return replaceScreen(this, createMainMenu(0));
        return 0;
    }
};

}  // namespace

Wnd* createMainMenu(int greeting) {
    return new MainMenu(greeting);
}

Wnd* createResumeScreen() {
    return new ResumeScreen;
}
