// The widget gallery drawn from the built pack, compared with golden images: the whole layout at rest and
// each kind that takes the focus while it has it. The reef backdrop and the pictures borrowed from other
// parts of the pack (sparkles, the soap bubble) are left out, so only the UI kit and the fonts are judged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "config/ini.h"
#include "gfx/font.h"
#include "gfx/gfx_support.h"
#include "gfx/renderer.h"
#include "gfx/sprite.h"
#include "sound/sound.h"
#include "ui/layoutscreen.h"
#include "ui/widgetfactory.h"

using gfxtest::matchesGolden;

namespace {

class GalleryTest : public gfxtest::GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        ASSERT_EQ(chdir(SPINDREL_PACK_DIR), 0) << "no built pack at " << SPINDREL_PACK_DIR;
        iniFreeAll();
        sndInit(nullptr);  // the widgets' sounds are found (and silent: no library is loaded)
        font = grLoadFont("data/fontmenu.tga", "data/_fontmenu.tga");
        widgetSetMenuFont(font);
        screen = new LayoutScreen("data/gallery/gallery.ini");
        grFreeSprite(screen->sprites[1]);
        screen->sprites[1] = nullptr;
        // Their pictures go, not the widgets: removing a child shifts the focus index (as on any screen).
        for (const char* borrowed : {"sparkle1", "sparkle2", "bubble"})
            if (Wnd* w = screen->findChild(borrowed))
                for (Sprite*& p : w->sprites) {
                    grFreeSprite(p);
                    p = nullptr;
                }
        // One second on the widgets' clocks: the gauge has reached its level.
        for (int i = 0; i < 40; ++i) screen->update(25);
    }
    void TearDown() override {
        delete screen;
        widgetSetMenuFont(nullptr);
        grFreeFont(font);
        sndDone();
        iniFreeAll();
        GfxTest::TearDown();
    }
    void drawFrame() {
        grBeginFrame();
        screen->draw();
    }
    Font* font = nullptr;
    LayoutScreen* screen = nullptr;
};

TEST_F(GalleryTest, AtRest) {
    EXPECT_TRUE(boxes.empty()) << boxes.front().caption << ": " << boxes.front().text;
    EXPECT_STREQ(screen->focusedChild()->name, "play");  // the first widget that takes the focus
    drawFrame();
    EXPECT_TRUE(matchesGolden("gallery", 0, 0, 640, 480));
}

TEST_F(GalleryTest, FocusOnEachKind) {
    const char* const focusable[] = {"play", "difficulty", "pearls", "music",
                                     "name", "volume",     "list",   "star"};
    for (const char* name : focusable) {
        Wnd* w = screen->findChild(name);
        ASSERT_NE(w, nullptr) << name;
        int index = 0;
        while (screen->children[index] != w) ++index;
        screen->moveFocus(index, 1);
        ASSERT_EQ(w->state, 2) << name;
        // On until the edit field's caret is in its visible phase (bit 9 of its clock).
        for (int i = 0; i < 20 || !(w->elapsed & 512); ++i) screen->update(25);
        drawFrame();
        int x0 = std::max(0, w->x - 12), y0 = std::max(0, w->y - 12);
        int x1 = std::min(640, w->x + std::abs(w->w) + 12), y1 = std::min(480, w->y + std::abs(w->h) + 12);
        EXPECT_TRUE(matchesGolden(std::string("gallery_focus_") + name, x0, y0, x1 - x0, y1 - y0)) << name;
    }
}

}  // namespace
