// The table of the ten best games of one mode.
#include <initializer_list>

#include "rules/profile.h"
#include "screens/hero.h"
#include "screens/scoretable.h"
#include "screens/screens.h"
#include "screens/screenutil.h"
#include "ui/dialogscreen.h"
#include "ui/screenstack.h"
#include "ui/widgetfactory.h"

namespace {

const FocusComment kScoresComments[] = {
    {"back", kHeroBack}, {"clear", kHeroClear}, {"type", kHeroOtherMode}, {nullptr, 0}};

class ScoresScreen : public DialogScreen {
  public:
    // An out-of-range mode becomes 0 before anything is read. A highlight of -1 matches no row,
    // since rows count from 0.
    ScoresScreen(int mode, int highlight, const char* focusOn)
        : mode(mode >= 0 && mode < kModeCount ? mode : 0) {
        loadLayout("data/scores.ini");
        addWidget("menu", 0);
        addWidget("logo", 0);
        addWidget("back", 1);
        // The switch's focus holds its chosen option, so it starts on this mode and onCommand can
        // read the new mode back from it.
        if (Wnd* type = addWidget("type", 1)) type->focus = int8_t(this->mode);
        addWidget("clear", 1);
        addWidget("head_name", 0);
        addWidget("head_score", 0);
        ScoreEntry table[kScorePlaces];
        scoresRead(this->mode, table);
        bool played = false;
        for (int j = 0; j < kScorePlaces; ++j) {
            Wnd* rank = addWidget("rank", 0);
            Wnd* name = addWidget("name", 0);
            Wnd* score = addWidget("scores", 0);
            if (rank) rank->setTextF("%d", j + 1);
            // A name or a score alone is enough to count a place as played.
            played |= table[j].name[0] != 0 || table[j].score != 0;
            for (Wnd* cell : {rank, name, score}) {
                if (!cell) continue;
                // All ten rows load from the same three layout sections and so start at the same
                // y; row j moves down by j cell heights. With h = 20, row 3 lies 60 below row 0.
                cell->y = int16_t(cell->y + j * cell->h);
                if (j != highlight) continue;
                // The new row in the menu's font, and gold so it stands out among the others.
                cell->setFont(widgetMenuFont());
                cell->select = 2;
            }
            // An unused place keeps whatever text its layout gives it.
            if (name && table[j].name[0]) name->setText(table[j].name);
            if (score && table[j].score != 0) score->setTextF("%d", table[j].score);
        }
        // A table without a game says so, instead of ten blank places.
        if (Wnd* none = addWidget("empty", 0)) none->hidden = played ? 1 : 0;
        focusChild(focusOn);
    }

    void onFocusChanged() override { sayFocusComment(*this, kScoresComments); }

    int onCommand(Wnd* child) override {
        if (!child) return 0;
        if (isNamed(child, "back")) {
            // As the desktop's bottom screen it has no screen beneath to return to, so the main
            // menu is built instead.
            if (Desktop && Desktop->children[0] == this) return showOnly(createMainMenu(0));
            return replaceScreen(this, nullptr);
        }
        if (isNamed(child, "type")) {
            // The new screen takes the switch's option as its mode and focuses the switch again,
            // so the player can go on changing modes.
            return replaceScreen(this, new ScoresScreen(child->focus, -1, "type"));
        }
        // Nothing is erased here: the dialog receives the mode and asks first.
        if (isNamed(child, "clear"))
            return replaceScreen(this, createConfirmDialog(ConfirmUse::ClearScores, mode));
        return isNamed(child, "escape") ? 1 : 0;
    }

  private:
    int mode;
};

}  // namespace

Wnd* createScores(int mode, int highlight) {
    return new ScoresScreen(mode, highlight, "back");
}
