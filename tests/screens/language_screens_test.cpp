// The main menu, the options and a help page as each language draws them, from the built pack, compared
// with golden images. The backdrops, the fish and the hero are left out: the captions are what is judged
// (whether they fit is the text check's part).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "config/ini.h"
#include "config/text.h"
#include "gfx/font.h"
#include "gfx/gfx_support.h"
#include "gfx/renderer.h"
#include "gfx/spritelib.h"
#include "platform/audio.h"
#include "rules/profile.h"
#include "screens/comingscreens.h"
#include "screens/screens.h"
#include "sound/sound.h"
#include "ui/decorrandom.h"
#include "ui/screenstack.h"
#include "ui/widgetfactory.h"
#include "ui/wnd.h"

using gfxtest::matchesGolden;

namespace {

// A caption's Latin-1 bytes as UTF-8, as this file is written.
std::string utf8(const char* latin1) {
    std::string out;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(latin1); *c; ++c) {
        if (*c < 0x80) {
            out += char(*c);
        } else {
            out += char(0xC0 | (*c >> 6));
            out += char(0x80 | (*c & 0x3F));
        }
    }
    return out;
}

class LanguageScreens : public gfxtest::GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        ASSERT_EQ(chdir(SPINDREL_PACK_DIR), 0) << "no built pack at " << SPINDREL_PACK_DIR;
        iniFreeAll();
        decorRandomReset();
        plat::audioUseOffline(true);  // a sound device whatever the machine has: the music row shows
        sndInit(nullptr);
        font = grLoadFont("data/fontmenu.tga", "data/_fontmenu.tga");
        widgetSetMenuFont(font);
        grLoadSpriteLib("data/sprmenu.ini");
        grLoadSpriteLib("data/bubbles/bubbles.ini");
        memset(&profile, 0, sizeof profile);
        strcpy(profile.name, "Zo\xE9");
        profile.sensitivity = 0.7f;
        profile.difficulty = 1;
        Desktop = new Wnd;
    }
    void TearDown() override {
        showOnly(nullptr);
        Desktop->destroy(1);
        Desktop = nullptr;
        grUnloadSpriteLib("data/bubbles/bubbles.ini");
        grUnloadSpriteLib("data/sprmenu.ini");
        widgetSetMenuFont(nullptr);
        grFreeFont(font);
        sndDone();
        plat::audioUseOffline(false);
        textSetLanguage("en");
        iniFreeAll();
        GfxTest::TearDown();
    }
    // A second on the widgets' clocks, then the screen alone on black.
    ::testing::AssertionResult looksRight(Wnd* screen, const std::string& name) {
        showOnly(screen);
        grFreeSprite(screen->sprites[1]);
        screen->sprites[1] = nullptr;
        for (int i = 0; i < 40; ++i) Desktop->update(25);
        grBeginFrame();
        screen->draw();
        return matchesGolden(name, 0, 0, 640, 480);
    }
    Font* font = nullptr;
};

TEST_F(LanguageScreens, MainMenuOptionsAndHelpInEachLanguage) {
    for (const char* language : {"en", "de", "fr"}) {
        textSetLanguage(language);
        const std::string l = language;
        EXPECT_TRUE(looksRight(createMainMenu(0), "lang_" + l + "_main"));
        EXPECT_TRUE(looksRight(createOptions(), "lang_" + l + "_options"));
        EXPECT_TRUE(looksRight(createHelp(0, kGeneralHelp), "lang_" + l + "_help"));
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().caption << ": " << boxes.front().text;
}

// The chart's regions are named in the player's language, not in the picture.
TEST_F(LanguageScreens, TheMapNamesItsRegionsInEachLanguage) {
    struct Case {
        const char* language;
        const char* names[4];
    } cases[] = {
        {"en", {"Kelp Forest", "Sunken Wreck", "Coral Gardens", "Deep Trench"}},
        {"de", {"Tangwald", "Versunkenes Wrack", "Korallengärten", "Tiefer Graben"}},
        {"fr", {"Forêt d'algues", "Épave engloutie", "Jardins de corail", "Fosse profonde"}},
    };
    const char* const regions[] = {"kelp", "wreck", "coral", "trench"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        textSetLanguage(c.language);
        Wnd* map = createAdventureMap();
        showOnly(map);
        for (int i = 0; i < 4; ++i) {
            const Wnd* w = map->findChild(regions[i]);
            ASSERT_NE(w, nullptr) << regions[i];
            char text[256];
            w->getText(text);
            EXPECT_EQ(utf8(text), c.names[i]);
        }
    }
}

}  // namespace
