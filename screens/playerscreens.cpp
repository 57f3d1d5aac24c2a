// The player list (choose, delete or create a player) and the name entry.
#include <cstdio>
#include <cstring>

#include <initializer_list>

#include "config/ini.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/sprite.h"
#include "platform/win32.h"
#include "rules/profile.h"
#include "screens/hero.h"
#include "screens/screens.h"
#include "screens/screenutil.h"
#include "ui/buttons.h"
#include "ui/dialogscreen.h"
#include "ui/padstate.h"
#include "ui/screenkeyboard.h"
#include "ui/screenstack.h"
#include "ui/scrollbar.h"
#include "ui/textfields.h"
#include "ui/widgetfactory.h"

namespace {

// Size of the rows array and upper limit of iMaxShow, so a layout cannot ask for more rows than
// there are slots.
constexpr int kMaxRows = 16;

// True for an index within the players in use whose record has a name. The range tests come first,
// as they guard the array access.
bool namedRecord(int index) {
    return index >= 0 && index < iAll_Users && index < kProfileCount && profileTable.records[index].name[0];
}

// The rows of player names, a marker on the selected row (frame 0) and on the focused one (frame 1), and a
// scroll bar when there are more players than rows. Enter or a click on a row with a player selects it and
// reports the list to its screen; empty rows do nothing.
class PlayerList : public DialogScreen {
  public:
    ~PlayerList() override { grReleaseSprite(selector); }

    // Builds the rows in code from the spacing in the layout; setup has to follow, since it needs
    // maxShow and the bar and fills in the names.
    void load(const char* iniPath, const char* section) override {
        DialogScreen::load(iniPath, section);
        maxShow = iniGetIntIn(iniPath, section, "iMaxShow", 1, kMaxRows, 5);
        difference = iniGetInt(iniPath, section, "iDifference");
        xInter = iniGetInt(iniPath, section, "xInter");
        yInter = iniGetInt(iniPath, section, "yInter");
        const char* selectorPath = iniGetString(iniPath, section, "selector");
        if (selectorPath && *selectorPath) {
            selector = grLoadSprite(selectorPath, nullptr, 0);
            if (selector) grSetSpriteAnim(selector, 2, 2);
        }
        const int rowHeight = font ? grFontHeight(font) : 22;
        for (int i = 0; i < maxShow; ++i) {
            ButtonWnd* row = new ButtonWnd;
            // A row the list did not take still belongs to this method. The slots from there on
            // stay null, which fill and draw test for.
            if (!addChild(row)) {
                delete row;
                break;
            }
            char rowName[16];
            snprintf(rowName, sizeof rowName, "item%d", i);
            row->setName(rowName);
            row->setFont(font);
            row->setSounds("focus", "press");
            row->x = int16_t(xInter);
            row->y = int16_t(yInter + i * (difference + rowHeight));
            row->w = w;
            row->h = int16_t(rowHeight);
            row->xalign = 0;
            rows[i] = row;
        }
        bar =
            static_cast<ScrollBarWnd*>(adoptChild(this, new ScrollBarWnd, iniPath, "list_scrollbar", 0, -1));
        if (rows[0]) focusRow(0);
    }

    // A widget inside its screen: the screen's other children still update.
    int update(int dt) override {
        DialogScreen::update(dt);
        return 0;
    }

    // Takes the number of players and the current index and scrolls so that the current player is
    // in view, on the last row if need be: with 5 rows and index 7, first is 3 and players 3..7
    // show.
    void setup(int count, int selected) {
        this->count = count;
        this->selected = selected;
        first = selected < maxShow ? 0 : selected - maxShow + 1;
        if (bar) {
            const bool needed = count > maxShow;
            bar->hidden = needed ? 0 : 1;
            bar->setState(needed ? 1 : 0);
            if (needed) {
                bar->setCount(count - maxShow);
                bar->setPosition(selected - maxShow + 1);
            }
        }
        fill();
    }

    int keyUp(int code, intptr_t lParam) override {
        // While elapsed is 0 a release is swallowed, so a key pressed before the list appeared
        // does not act on it.
        if (elapsed == 0) return 1;
        const int row = focusedRow();
        if (code == VK_DOWN && row >= 0) {
            // Down moves the focus while the next row has a player; on the last row the list
            // scrolls instead if players remain below, and the focus stays where it is.
            if (row + 1 < maxShow && namedRecord(first + row + 1)) return focusRow(row + 1);
            if (first + maxShow < count) return scrollBy(1);
            return 0;  // the screen moves on to its buttons
        }
        if (code == VK_UP && row >= 0) {
            if (row > 0) return focusRow(row - 1);
            if (first > 0) return scrollBy(-1);
            return 0;
        }
        return DialogScreen::keyUp(code, lParam);
    }

    int onCommand(Wnd* child) override {
        if (child && child == bar) {
            // lastDirection counts the opposite way to first, hence the minus.
            scrollBy(-bar->lastDirection);
            return 1;
        }
        for (int i = 0; i < maxShow; ++i)
            if (child && child == rows[i]) {
                // Only a row with a player can be chosen: an empty row would make a current index past the
                // last player, and the next start would find no player at all.
                if (!namedRecord(first + i)) return 1;
                // selected is an index into the player table, not a row number. The screen
                // receives the list itself as the child and reads selected from it.
                selected = first + i;
                return parent ? parent->onCommand(this) : 0;
            }
        return 0;
    }

    int draw() override {
        if (hidden) return 0;
        DialogScreen::draw();
        if (!selector) return 0;
        if (selected >= first && selected < first + maxShow && rows[selected - first])
            grDrawSprite(xInter, rows[selected - first]->y, selector, 0);
        const int row = focusedRow();
        if (row >= 0 && state == 2) grDrawSprite(xInter, rows[row]->y, selector, 1);
        return 0;
    }

    int selected = 0;

  private:
    // The visible row with the focus, or -1 when it is on the scroll bar or nowhere in the list.
    int focusedRow() const {
        for (int i = 0; i < maxShow; ++i)
            if (rows[i] && focusedChild() == rows[i]) return i;
        return -1;
    }

    int focusRow(int row) {
        // moveFocus takes a position among the children, which need not equal the row number, so
        // the row is looked up.
        for (int i = 0; i < kMaxChildren && children[i]; ++i)
            if (children[i] == rows[row]) moveFocus(i, 1);
        return 1;
    }

    // Moves the window over the players and clamps it: 8 players on 5 rows let first run from 0 to
    // 3. The focus stays on its row, so a different name comes under it.
    int scrollBy(int step) {
        int limit = count - maxShow;
        if (limit < 0) limit = 0;
        first += step;
        if (first < 0) first = 0;
        if (first > limit) first = limit;
        if (bar && !bar->hidden) bar->setPosition(first);
        fill();
        return 1;
    }

    void fill() {
        for (int i = 0; i < maxShow; ++i) {
            if (!rows[i]) continue;
            const int index = first + i;
            rows[i]->setText(namedRecord(index) ? profileTable.records[index].name : "");
        }
    }

    ButtonWnd* rows[kMaxRows] = {};
    ScrollBarWnd* bar = nullptr;
    Sprite* selector = nullptr;
    int maxShow = 5, difference = 0, xInter = 0, yInter = 0;
    int count = 0, first = 0;
};

const FocusComment kPlayerListComments[] = {
    {"ok", kHeroBack}, {"new", kHeroCreatePlayer}, {"delete", kHeroDeletePlayer}, {nullptr, 0}};

class PlayerListScreen : public DialogScreen {
  public:
    PlayerListScreen() {
        loadLayout("data/profile.ini");
        addWidget("beerka", 0);
        addWidget("title", 0);
        addWidget("menu", 0);
        list = static_cast<PlayerList*>(adoptWidget(new PlayerList, "list", 1));
        for (const char* s : {"ok", "delete", "new"}) addWidget(s, 1);
        if (list) list->setup(iAll_Users, iCurrentUser >= 0 ? iCurrentUser : 0);
        heroSay(kHeroIdle);
        focusChild("list");
    }

    void onFocusChanged() override { sayFocusComment(*this, kPlayerListComments); }

    int onCommand(Wnd* child) override {
        if (!child) return 0;
        // Choosing another player makes that player current and stays here; choosing the one who
        // is already current goes on to the main menu. The index is valid because PlayerList
        // reports a row only if it has a name.
        if (child == list) {
            const Profile& chosen = profileTable.records[list->selected];
            if (strcmp(chosen.name, profile.name) == 0) return takeSelected();
            profile = chosen;
            iCurrentUser = list->selected;
            return 1;
        }
        if (isNamed(child, "ok")) return takeSelected();
        if (isNamed(child, "delete")) {
            if (!profile.name[0] || !list || !namedRecord(list->selected)) return 1;
            return replaceScreen(this, createConfirmDialog(ConfirmUse::DeletePlayer, list->selected));
        }
        if (isNamed(child, "new")) {
            if (iAll_Users >= kProfileCount) return 1;
            return replaceScreen(this, createNameEntry());
        }
        // Escape is taken but does nothing: the screen is left through its buttons or a choice in
        // the list.
        return isNamed(child, "escape") ? 1 : 0;
    }

  private:
    // Loads the selected record again before leaving, so profile and iCurrentUser agree with the
    // list even if nothing was clicked.
    int takeSelected() {
        if (!profile.name[0] || !list || !namedRecord(list->selected)) return 1;
        profile = profileTable.records[list->selected];
        iCurrentUser = list->selected;
        return showOnly(createMainMenu(0));
    }

    PlayerList* list = nullptr;
};

class NameEntryScreen : public DialogScreen {
  public:
    NameEntryScreen() {
        loadLayout("data/name.ini");
        addWidget("menu", 0);
        addWidget("ok", 1);
        edit = dynamic_cast<EditWnd*>(addWidget("edit", 1));
        if (edit) edit->maxLength = 13;
        addWidget("line1", 0);
        keyboardFrame = addWidget("kbframe", 0);
        keyboard = static_cast<ScreenKeyboardWnd*>(adoptWidget(new ScreenKeyboardWnd, "keyboard", 0));
        if (keyboard) keyboard->setTarget(edit);
        lift = int16_t(iniGetInt("data/name.ini", "keyboard", "lift"));
        if (keyboard) keyboard->hidden = 1;
        if (keyboardFrame) keyboardFrame->hidden = 1;
        focusChild("edit");
        // Reached by pad, or by a player who has not touched a keyboard yet: the name is typed on screen.
        if (lastInputKind() == InputKind::Pad || !keyboardUsed()) showKeyboard();
    }

    // While the on-screen keyboard is shown the pad types on it, whatever the mouse points at; the first pad
    // key on a screen without it brings it up.
    int keyDown(int code, intptr_t lParam) override {
        if (elapsed == 0 || !isPadKey(code) || !keyboard) return DialogScreen::keyDown(code, lParam);
        if (keyboard->hidden) {
            showKeyboard();
            swallowUp = code;
            return 1;
        }
        return keyboard->padKeyDown(code) ? 1 : DialogScreen::keyDown(code, lParam);
    }

    int keyUp(int code, intptr_t lParam) override {
        if (elapsed == 0 || !isPadKey(code) || !keyboard || keyboard->hidden)
            return DialogScreen::keyUp(code, lParam);
        if (code == swallowUp) {
            swallowUp = 0;
            return 1;
        }
        return keyboard->padKeyUp(code) ? 1 : DialogScreen::keyUp(code, lParam);
    }

    // The entry shows its caret while the keyboard on screen types into it.
    int draw() override {
        const bool lend = edit && keyboard && !keyboard->hidden && edit->state == 1;
        if (lend) edit->state = 2;
        DialogScreen::draw();
        if (lend) edit->state = 1;
        return 1;
    }

    // The name reaches the profile only when it is confirmed: Escape must not rename the current player.
    // With players already there, Escape goes back to their list instead of trapping the player here.
    int onCommand(Wnd* child) override {
        if (isNamed(child, "escape") && iAll_Users > 0) return replaceScreen(this, createPlayerList());
        if (!child || !(isNamed(child, "ok") || child == edit || child == keyboard)) return 1;
        char name[sizeof profile.name] = {};
        if (edit) {
            for (int i = 0; i + 1 < int(sizeof name) && edit->text[i]; ++i)
                name[i] = char(edit->text[i] & 0xFF);
        }
        if (!name[0] || iAll_Users >= kProfileCount) return 1;
        memcpy(profile.name, name, sizeof name);
        if (!profileCreate()) return 1;
        heroSetGreetingName(profile.name);
        return showOnly(createMainMenu(1));
    }

  private:
    // The keyboard comes in below the dialog, which moves up by the layout's "lift" to make room; once
    // shown it stays.
    void showKeyboard() {
        if (!keyboard || !keyboard->hidden) return;
        for (const char* s : {"menu", "ok", "edit", "line1"})
            if (Wnd* w = findChild(s)) moveBy(w, lift);
        keyboard->hidden = 0;
        if (keyboardFrame) keyboardFrame->hidden = 0;
        keyboard->setState(1);
        focusChild("keyboard");
        heroSay(kHeroHidden);  // the keyboard reaches into the hero's corner
    }

    static void moveBy(Wnd* w, int dy) {
        w->y = int16_t(w->y + dy);
        for (int i = 0; i < kMaxChildren && w->children[i]; ++i) moveBy(w->children[i], dy);
    }

    EditWnd* edit = nullptr;
    Wnd* keyboardFrame = nullptr;
    ScreenKeyboardWnd* keyboard = nullptr;
    int16_t lift = 0;
    int swallowUp = 0;
};

}  // namespace

Wnd* createPlayerList() {
    return new PlayerListScreen;
}

Wnd* createNameEntry() {
    return new NameEntryScreen;
}
