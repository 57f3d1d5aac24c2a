// The language switch of the options: every screen speaks the new language at once, the choice is kept
// in game.ini, and Escape takes it back like the other settings that change what the player sees.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config/ini.h"
#include "config/text.h"
#include "platform/win32.h"
#include "screens/comingscreens.h"
#include "screens/screens.h"
#include "screens/screens_support.h"
#include "ui/screenstack.h"
#include "ui/wnd.h"

using screenstest::ScreensTest;

namespace {

// Drives the options' language switch by command and key, then reads captions, the current
// language and game.ini to see what changed. caption() reads a named child of any screen as
// Latin-1 bytes and gives an empty string for a missing screen, child or text, so a mistake shows
// as a failed comparison. That lets the test look at the game scene and the menu beneath the
// options too. The language is global, so TearDown puts English back for the next test.
std::string caption(Wnd* screen, const char* child) {
    std::string s;
    Wnd* w = screen ? screen->findChild(child) : nullptr;
    for (const uint16_t* t = w ? w->text : nullptr; t && *t; ++t) s += char(*t & 0xFF);
    return s;
}

class LanguageTest : public ScreensTest {
  protected:
    void TearDown() override {
        textSetLanguage("en");
        ScreensTest::TearDown();
    }
    // Sets the switch's focus to the option's index, then sends the switch's own command to the
    // screen. An unknown option leaves the focus as it was, and the command still goes out.
    void choose(const char* option) {
        Wnd* language = top()->findChild("language");
        ASSERT_NE(language, nullptr);
        for (int i = 0; i < language->childCount(); ++i)
            if (strcmp(language->children[i]->name, option) == 0) language->focus = int8_t(i);
        top()->onCommand(language);
    }
};

TEST_F(LanguageTest, TheSwitchSpeaksAtOnceOnEveryScreenAndEscapeTakesItBack) {
    makePlayers({"Ann"});
    showOnly(createGameScene(0));
    key(VK_ESCAPE);
    command("options");
    ASSERT_EQ(topLayout(), "data/options.ini");
    // Children run from the bottom of the stack up: the scene, the menu Escape opened, then the
    // options.
    Wnd* game = Desktop->children[0];
    Wnd* menu = Desktop->children[1];
    EXPECT_EQ(caption(top(), "back"), "Back");
    EXPECT_STREQ(top()->findChild("language")->focusedChild()->name, "lang_en");

    choose("lang_de");
    EXPECT_STREQ(textLanguage(), "de");
    // The literal is split because a hex escape takes every hex digit after it, and the c of "ck"
    // is one.
    EXPECT_EQ(caption(top(), "back"),
              "Zur\xFC"
              "ck");
    EXPECT_EQ(caption(top(), "strlang"), "Sprache");
    EXPECT_EQ(caption(menu, "resume"), "Weiter");
    EXPECT_EQ(caption(game, "menu"), "Men\xFC");
    EXPECT_STREQ(iniGetString("game.ini", "main", "language"), "de");

    key(VK_ESCAPE);
    EXPECT_EQ(topLayout(), "data/menu.ini");
    EXPECT_STREQ(textLanguage(), "en");
    EXPECT_EQ(caption(top(), "resume"), "Resume");
    EXPECT_STREQ(iniGetString("game.ini", "main", "language"), "en");
}

TEST_F(LanguageTest, BackKeepsTheChoiceAndTheSwitchShowsTheLanguageSpoken) {
    makePlayers({"Ann"});
    showOnly(createMainMenu(0));
    command("options");
    choose("lang_fr");
    command("back");
    EXPECT_EQ(caption(top(), "options"), "Options");
    EXPECT_EQ(caption(top(), "exit"), "Quitter");
    command("options");
    EXPECT_STREQ(top()->findChild("language")->focusedChild()->name, "lang_fr");
    EXPECT_STREQ(iniGetString("game.ini", "main", "language"), "fr");
}

}  // namespace
