// The player list, the name entry and the yes/no dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32.h"
#include "rules/profile.h"
#include "screens/comingscreens.h"
#include "screens/screens.h"
#include "screens/screens_support.h"
#include "ui/padstate.h"
#include "ui/screenstack.h"
#include "ui/scrollbar.h"
#include "ui/wnd.h"

using screenstest::ScreensTest;

namespace {

// Plays through the player list, the name entry, the confirm dialogs and the in-game menu by key
// and command, then checks the top layout, the focus and the player data. That data is global:
// profile is the current player's working copy, profileTable holds the records, iCurrentUser is
// the index of the current one and iAll_Users their number. rows() and chooseRow() reach the
// list's rows by child name, "item" and a number counted from 0 at the top of the view. Most tests
// begin with makePlayers() and then show the screen, which draws on the players present.
class PlayersTest : public ScreensTest {
  protected:
    Wnd* list() { return top()->findChild("list"); }
    // The names the list's rows show, "|" between rows.
    std::string rows() {
        std::string s;
        Wnd* l = list();
        // The list has other children, such as its scrollbar, so only names beginning with "item"
        // count. An empty row still adds its "|", which keeps the number of visible rows in the
        // result.
        for (int i = 0; i < Wnd::kMaxChildren && l->children[i]; ++i) {
            if (strncmp(l->children[i]->name, "item", 4) != 0) continue;
            for (const uint16_t* t = l->children[i]->text; *t; ++t) s += char(*t);
            s += "|";
        }
        return s;
    }
    void chooseRow(int row) {
        char name[16];
        snprintf(name, sizeof name, "item%d", row);
        Wnd* r = list()->findChild(name);
        ASSERT_NE(r, nullptr);
        // The list gets the command with the row as its sender, so the list decides what choosing
        // that row means.
        list()->onCommand(r);
    }
};

TEST_F(PlayersTest, NameEntryRefusesSpacesAndA13thLetterAndEscapeRenamesNobody) {
    noteKeyDown(VK_SPACE);  // the loading screen was passed by keyboard: no keyboard on screen
    showOnly(createNameEntry());
    EXPECT_EQ(focused(), "edit");
    // Without the space this is "AnnMarie-Louise", 15 characters; the hyphen counts, and the first
    // 12 end at "Lou".
    typeChars("Ann Marie-Louise");
    std::string typed;
    for (const uint16_t* t = top()->findChild("edit")->text; *t; ++t) typed += char(*t);
    EXPECT_EQ(typed, "AnnMarie-Lou");
    // With no player yet there is no one to go back to, so Escape leaves the entry open with its
    // text, and ok below still uses it.
    key(VK_ESCAPE);
    EXPECT_EQ(topLayout(), "data/name.ini");
    EXPECT_EQ(profile.name[0], 0);
    command("ok");
    EXPECT_EQ(topLayout(), "data/main.ini");
    EXPECT_STREQ(profileTable.records[0].name, "AnnMarie-Lou");
    EXPECT_EQ(iAll_Users, 1);
}

TEST_F(PlayersTest, EscapeOnANewPlayersNameKeepsTheCurrentPlayer) {
    makePlayers({"Ann", "Bo"});
    showOnly(createPlayerList());
    command("new");
    EXPECT_EQ(topLayout(), "data/name.ini");
    typeChars("Cy");
    // The half-made player must leave no trace: the count stays 2 and the current name stays Ann.
    key(VK_ESCAPE);  // back to the list, nobody renamed
    EXPECT_EQ(topLayout(), "data/profile.ini");
    EXPECT_STREQ(profile.name, "Ann");
    EXPECT_EQ(iAll_Users, 2);
    command("new");
    typeChars("Cy");
    command("ok");
    EXPECT_EQ(iAll_Users, 3);
    EXPECT_STREQ(profileTable.records[0].name, "Ann");
    EXPECT_STREQ(profileTable.records[2].name, "Cy");
    // A new player is added after the others, at index 2 here, and becomes the current one.
    EXPECT_EQ(iCurrentUser, 2);
}

TEST_F(PlayersTest, ChoosingRowsAndEmptyRows) {
    makePlayers({"Ann", "Bo", "Cy"});
    showOnly(createPlayerList());
    EXPECT_EQ(focused(), "list");
    std::string title;
    for (const uint16_t* t = top()->findChild("title")->text; *t; ++t) title += char(*t);
    EXPECT_EQ(title, "Players");
    key(VK_ESCAPE);  // the list is left only through a player
    EXPECT_EQ(topLayout(), "data/profile.ini");
    // Eight rows are in view: three names and five empty ones. All players fit, so the scrollbar
    // is hidden.
    EXPECT_EQ(rows(), "Ann|Bo|Cy||||||");
    EXPECT_NE(list()->findChild("list_scrollbar")->hidden, 0);
    chooseRow(5);  // an empty row is no player: nothing changes
    EXPECT_EQ(iCurrentUser, 0);
    EXPECT_STREQ(profile.name, "Ann");
    chooseRow(1);
    EXPECT_EQ(iCurrentUser, 1);
    EXPECT_EQ(topLayout(), "data/profile.ini");
    chooseRow(1);  // the current player again acts as ok
    EXPECT_EQ(topLayout(), "data/main.ini");
    EXPECT_STREQ(profile.name, "Bo");
}

TEST_F(PlayersTest, ManyPlayersScroll) {
    makePlayers({"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10", "P11"});
    iCurrentUser = 10;
    // profile is a copy, so it has to be set along with the index or the two would name different
    // players.
    profile = profileTable.records[10];
    showOnly(createPlayerList());
    EXPECT_EQ(list()->findChild("list_scrollbar")->hidden, 0);
    EXPECT_EQ(rows(), "P3|P4|P5|P6|P7|P8|P9|P10|");  // the current player is in view
    // Each press scrolls the view by one, from P3 to P0. The keys therefore start at the top row
    // and not at P10, from where three presses would stay within the view.
    for (int i = 0; i < 3; ++i) key(VK_UP);
    EXPECT_EQ(rows(), "P0|P1|P2|P3|P4|P5|P6|P7|");
    // Seven presses go from the first of the eight rows to the last, and four more scroll the view
    // from P0 to P4: 7 + 4 = 11.
    for (int i = 0; i < 11; ++i) key(VK_DOWN);  // down the rows, then the list scrolls
    EXPECT_EQ(rows(), "P4|P5|P6|P7|P8|P9|P10|P11|");
    key(VK_DOWN);  // past the last player the keys reach the buttons
    EXPECT_EQ(focused(), "ok");
}

TEST_F(PlayersTest, DeleteDialogAnswers) {
    makePlayers({"Ann", "Bo", "Cy"});
    showOnly(createPlayerList());
    // Makes Cy the current player, the one the dialog asks about and deletes.
    chooseRow(2);
    command("delete");
    EXPECT_EQ(topLayout(), "data/dlgdel.ini");
    char question[256];
    top()->findChild("line1")->getText(question);
    EXPECT_NE(std::string(question).find("Cy"), std::string::npos) << question;
    // One Enter is "no": the player stays.
    EXPECT_EQ(focused(), "no");
    key(VK_RETURN);
    EXPECT_EQ(topLayout(), "data/profile.ini");
    EXPECT_EQ(iAll_Users, 3);
    command("delete");
    key(VK_ESCAPE);  // as "no"
    EXPECT_EQ(topLayout(), "data/profile.ini");
    EXPECT_EQ(iAll_Users, 3);
    command("delete");
    // The focus starts on "no", so yes takes a deliberate move first.
    key(VK_LEFT);
    EXPECT_EQ(focused(), "yes");
    command("yes");
    EXPECT_EQ(topLayout(), "data/profile.ini");
    EXPECT_EQ(iAll_Users, 2);
    EXPECT_EQ(rows(), "Ann|Bo|||||||");
}

TEST_F(PlayersTest, ExitAndAbortDialogsIgnoreEscape) {
    makePlayers({"Ann"});
    for (ConfirmUse use : {ConfirmUse::Exit, ConfirmUse::Abort}) {
        showOnly(createMainMenu(0));
        pushScreen(createConfirmDialog(use, 0));
        // The two uses have different layouts, so the name is taken from the dialog itself.
        const std::string dialog = topLayout();
        EXPECT_EQ(focused(), "yes");
        key(VK_ESCAPE);
        EXPECT_EQ(topLayout(), dialog);
        command("no");
        EXPECT_EQ(topLayout(), "data/main.ini");
        EXPECT_EQ(screens(), 1);
    }
    pushScreen(createConfirmDialog(ConfirmUse::Abort, 0));
    command("yes");
    EXPECT_EQ(topLayout(), "data/main.ini");
    // Abort ends on a single main menu, not on a second one stacked over the first.
    EXPECT_EQ(screens(), 1);
    pushScreen(createConfirmDialog(ConfirmUse::Exit, 0));
    command("yes");
    EXPECT_EQ(topLayout(), "data/exit.ini");
    // The exit screen must still be up after 199 settles and gone two later, which holds its time
    // from both sides.
    for (int i = 0; i < 199; ++i) settle();
    EXPECT_EQ(screens(), 1);
    settle();
    settle();
    EXPECT_EQ(screens(), 0);  // five seconds on, the program ends
}

TEST_F(PlayersTest, GameMenuOptionsThenEscapeTwiceReturnsToTheLevel) {
    makePlayers({"Ann"});
    // A known start that differs from the 2 chosen below, so that taking it back can be seen.
    profile.pearlStyle = 1;
    showOnly(createGameScene(0));
    key(VK_ESCAPE);
    EXPECT_EQ(topLayout(), "data/menu.ini");
    command("options");
    EXPECT_EQ(topLayout(), "data/options.ini");
    Wnd* style = top()->findChild("bubbles");
    // A switch's value is its focus index; setting it alone tells the screen nothing until the
    // command follows.
    style->focus = 2;
    top()->onCommand(style);
    Wnd* diff = top()->findChild("diff");
    diff->focus = 3;
    top()->onCommand(diff);
    EXPECT_EQ(profile.pearlStyle, 2);
    key(VK_ESCAPE);
    EXPECT_EQ(profile.pearlStyle, 1);  // taken back
    EXPECT_EQ(profile.difficulty, 3);  // kept
    EXPECT_EQ(topLayout(), "data/menu.ini");
    key(VK_ESCAPE);
    EXPECT_EQ(topLayout(), "data/interface.ini");
}

}  // namespace
