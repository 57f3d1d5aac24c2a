/*
 * Drives the widgets one by one with key, mouse and clock calls and checks their fields, their
 * pixels and the commands they send up. Most tests write an ini file, build the widget as a child
 * of a recording Screen and then read the Screen's log. The text line, edit field and gauge tests
 * use plain objects with no ini file or screen. Time passes just through update calls, so the
 * results do not depend on the speed of the machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "config/ini.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/gfx_support.h"
#include "gfx/sprite.h"
#include "platform/win32.h"
#include "support/test_support.h"
#include "ui/animwidgets.h"
#include "ui/checkbutton.h"
#include "ui/scrollbar.h"
#include "ui/slider.h"
#include "ui/switches.h"
#include "ui/textfields.h"
#include "ui/widgetfactory.h"

using gfxtest::GfxTest;
using gfxtest::pixel;
using gfxtest::writeTga;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// A screen that records the commands its widgets send up.
struct Screen : Widget {
    // Logs the child's name before calling the hook, so the log is up to date when the hook runs.
    int onCommand(Wnd* child) override {
        log.push_back(child->name);
        if (onLog) onLog();
        return 1;
    }
    std::vector<std::string> log;
    // A plain function pointer, so a lambda stored here cannot capture; what it needs has to be
    // static.
    void (*onLog)() = nullptr;
};

// Keeps the low byte of each unit, enough for the Latin-1 texts used here.
std::string narrow(const uint16_t* t) {
    std::string s;
    for (; *t; ++t) s += char(*t & 0xFF);
    return s;
}

void solid(const std::string& path, int w, int h, uint32_t argb) {
    writeTga(path, w, h, std::vector<uint32_t>(size_t(w) * h, argb));
}

// Both halves of a key press, as the window delivers them.
int press(Wnd& w, int code, int px = 0, int py = 0) {
    // Both halves carry the same point, x in the low word and y in the high word. The result of
    // the press is dropped and that of the release returned.
    w.keyDown(code, MAKELPARAM(px, py));
    return w.keyUp(code, MAKELPARAM(px, py));
}

// Builds the widgets under a Screen that owns them. A test may replace the screen to see what a
// freshly loaded one reads.
class WidgetTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        iniFreeAll();
    }
    void TearDown() override {
        // As a member the screen would otherwise outlive this function and be destroyed after the
        // base class has ended the graphics.
        screen.reset();
        iniFreeAll();
        GfxTest::TearDown();
    }
    // Null means that nothing was created or that the widget is of another class, so a test's
    // check for null also checks which class the type name gave.
    template <typename T>
    T* child(const char* ini, const char* section, int state = 1) {
        return dynamic_cast<T*>(createChild(screen.get(), ini, section, state, -1));
    }
    std::unique_ptr<Screen> screen = std::make_unique<Screen>();
};

TEST_F(WidgetTest, SwitchCyclesWithWrapAround) {
    // Key 2 is empty and ends the list, so option c under key 3 is not loaded.
    writeFile("s.ini",
              "[sw]\r\ntype=switch\r\nx=10\r\ny=20\r\nxs=100\r\nys=30\r\n0=a\r\n1=b\r\n2=\r\n3=c\r\n"
              "[a]\r\nname=A\r\n[b]\r\nname=B\r\nx=50\r\n[c]\r\nname=C\r\n");
    SwitchWnd* sw = child<SwitchWnd>("s.ini", "sw", 2);
    ASSERT_NE(sw, nullptr);
    ASSERT_EQ(sw->optionCount(), 2);  // the empty key ends the list
    EXPECT_EQ(sw->focus, 1);          // the last option loaded is selected
    Wnd* a = sw->children[0];
    EXPECT_EQ(a->x, 10);  // options take the switch's rectangle where their own is 0
    EXPECT_EQ(a->w, 100);
    EXPECT_EQ(sw->children[1]->x, 50);

    // The codes are Windows virtual keys: 37 left, 39 right, 13 Enter and 1 the left mouse button.
    // From b, the last of two options, a step right wraps to a, and from a a step left wraps to b.
    // Enter and a click step forward like the right key.
    struct Step {
        int code;
        const char* selected;
    } steps[] = {{39, "a"}, {39, "b"}, {39, "a"}, {37, "b"}, {37, "a"}, {13, "b"}, {1, "a"}};
    for (const Step& s : steps) {
        // The point (20, 30) lies inside the switch, which spans x 10 to 109 and y 20 to 49; the
        // click in the last row needs that.
        sw->keyDown(s.code, MAKELPARAM(20, 30));
        EXPECT_EQ(sw->state, 3);
        EXPECT_EQ(sw->selectedOption()->state, 3);
        sw->keyUp(s.code, MAKELPARAM(20, 30));
        EXPECT_EQ(sw->state, 2);
        EXPECT_STREQ(sw->selectedOption()->name, s.selected) << s.code;
    }
    // One command for each of the seven presses.
    EXPECT_EQ(screen->log.size(), 7u);
    // A click outside does not press it; a switch that is not active ignores keys.
    EXPECT_EQ(sw->keyDown(1, MAKELPARAM(500, 500)), 0);
    sw->state = 1;
    EXPECT_EQ(sw->keyDown(39, 0), 0);
    // A screen that sets a selection past the options gets the last one.
    sw->focus = 30;
    EXPECT_STREQ(sw->selectedOption()->name, "b");
}

// The switch has no arrow keys in its own section: the arrows come from the sections [left] and
// [right] and the options fill what is left between them.
TEST_F(WidgetTest, SwitchSelectPlacesItsArrowsAndOptionsAndSteps) {
    solid("l.tga", 20, 30, 0xFFFF0000);
    solid("r.tga", 24, 30, 0xFF00FF00);
    writeFile("s.ini",
              "[ss]\r\ntype=switchselect\r\nx=100\r\ny=50\r\nxs=200\r\nys=30\r\n0=a\r\n1=b\r\n2=c\r\n"
              "[left]\r\nnormal=l.tga\r\nactive=l.tga\r\npress=l.tga\r\n"
              "[right]\r\nx=-2\r\ny=1\r\nnormal=r.tga\r\nactive=r.tga\r\npress=r.tga\r\n"
              "[a]\r\nname=A\r\n[b]\r\nname=B\r\n[c]\r\nname=C\r\n");
    SwitchSelectWnd* ss = child<SwitchSelectWnd>("s.ini", "ss", 1);
    ASSERT_NE(ss, nullptr);
    EXPECT_EQ(ss->left->x, 100);
    EXPECT_EQ(ss->left->y, 50);
    // The right arrow is set against the right edge, 100 + 200 - 24 = 276, and its own x of -2
    // then shifts it to 274. Its y of 1 is an offset as well.
    EXPECT_EQ(ss->right->x, 100 + 200 - 24 - 2);
    EXPECT_EQ(ss->right->y, 51);
    ASSERT_EQ(ss->optionCount(), 3);
    Wnd* a = ss->children[0];
    // Options begin after the 20-pixel left arrow and lose the widths of both arrows: 200 - 20 -
    // 24 = 156. The shift of the right arrow does not enter into it.
    EXPECT_EQ(a->x, 120);
    EXPECT_EQ(a->w, 200 - 20 - 24);
    EXPECT_EQ(a->h, 30);

    screen->moveFocus(0, 1);  // setState(2) reaches the arrows
    EXPECT_EQ(ss->state, 2);
    EXPECT_EQ(ss->left->state, 2);
    press(*ss, 39);
    // Option c, loaded last, was selected, so one step right wraps to a.
    EXPECT_STREQ(ss->selectedOption()->name, "a");
    // The arrow reports its own command first and the switch follows.
    EXPECT_EQ(screen->log, (std::vector<std::string>{"right", "ss"}));
    screen->log.clear();
    ss->keyDown(1, MAKELPARAM(105, 55));  // over the left arrow
    EXPECT_EQ(ss->left->state, 3);
    EXPECT_EQ(ss->right->state, 2);
    ss->keyUp(1, MAKELPARAM(105, 55));
    // One step left from a wraps back to c.
    EXPECT_STREQ(ss->selectedOption()->name, "c");
    EXPECT_EQ(screen->log, (std::vector<std::string>{"left", "ss"}));
}

TEST_F(WidgetTest, CheckButtonWritesItsStateBeforeTheScreenHearsOfIt) {
    solid("on.tga", 32, 32, 0xFFFFFFFF);
    solid("off.tga", 32, 32, 0xFF000000);
    writeFile("c.ini",
              "[opt]\r\ntype=checkbutton\r\nx=10\r\ny=10\r\nxs=200\r\nys=32\r\ncheck=1\r\n"
              "[check]\r\nnormal=on.tga\r\n[uncheck]\r\nnormal=off.tga\r\n[checkname]\r\nname=Music\r\n");
    CheckButtonWnd* c = child<CheckButtonWnd>("c.ini", "opt", 2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->checked, 1);
    // The mark is the picture for the checked state and the box the one for unchecked; exactly one
    // of them is hidden at a time.
    EXPECT_EQ(c->mark->hidden, 0);
    EXPECT_EQ(c->box->hidden, 1);
    // The label starts 10 pixels past the 32-pixel picture, at 52, and its y is half of 32 plus 5
    // below the top, at 31.
    EXPECT_EQ(c->label->x, 10 + 32 + 10);
    EXPECT_EQ(c->label->y, 10 + 16 + 5);
    // Both are static because the hook below is a plain function pointer: its lambda can use
    // static locals without capturing them.
    static CheckButtonWnd* seen;
    static std::string fileAtCommand;
    seen = c;
    // Reads the file at the moment the command arrives, so the new value must already be on disk
    // by then and not just after the press.
    screen->onLog = [] { fileAtCommand = readFile("c.ini"); };
    press(*c, 1, 20, 20);
    EXPECT_EQ(screen->log, std::vector<std::string>{"opt"});
    EXPECT_NE(fileAtCommand.find("check=0"), std::string::npos);
    EXPECT_EQ(seen->box->hidden, 0);
    // Read back by a new screen built from the same file.
    iniFreeAll();
    // The old screen goes here together with its widgets, so c and seen must not be used from this
    // point on.
    screen = std::make_unique<Screen>();
    CheckButtonWnd* again = child<CheckButtonWnd>("c.ini", "opt", 2);
    EXPECT_EQ(again->checked, 0);
    // Enter toggles the button too, with no point inside it needed.
    press(*again, 13);
    // Drops the data in memory so that the next line has to read the file again.
    iniFreeAll();
    EXPECT_EQ(iniGetInt("c.ini", "opt", "check"), 1);
}

// A font whose every character is 10 pixels wide; like ours, it has no glyphs for the codes 127..159.
struct FixedFont : Font {
    FixedFont() {
        // The space needs a width of its own because it has no glyph in the table below.
        spaceAdvance = 10;
        lineHeight = 20;
        for (uint8_t& width : glyphWidth) width = 10;
        // Codes 33 to 126 and 160 to 255 have glyphs. The no-break space, 160, is thus drawable
        // here, so its refusal by the edit field does not come from the font.
        for (int c = 0; c < 256; ++c) hasGlyph[c] = c > 32 && (c < 127 || c > 159);
    }
};

TEST(TextWnd, LinesTakeWholeWordsUntilTooWide) {
    FixedFont font;
    // With 10 pixels a character, width is in pixels while a line may still end up wider: a word
    // is measured after it has been taken. A line that reaches the width exactly goes on, as "ab"
    // does at 20.
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"abcd efgh ijkl", 100, {"abcd efgh ijkl"}},  // 40, 90, then 140 ends the line after the third word
        {"abcd efgh ijkl mnop", 100, {"abcd efgh ijkl", "mnop"}},
        {"abcdefghijklmnop ab", 50, {"abcdefghijklmnop", "ab"}},  // a long word gets a line of its own
        {"ab  cd", 20, {"ab ", "cd"}},                            // two spaces make no empty line
        {"a", 5, {"a"}},
        {"", 100, {}},
    };
    for (const Case& c : cases) {
        // The copy includes the terminator, and each character stays one unit, so an index into
        // text is also an index into c.text.
        std::vector<uint16_t> text(c.text, c.text + strlen(c.text) + 1);
        std::vector<std::string> lines;
        for (int start = 0; text[start];) {
            // The end is the index of the space that closes the line, or of the terminator.
            int end = TextWnd::lineEnd(&font, text.data(), start, c.width);
            lines.emplace_back(c.text + start, c.text + end);
            // Steps over that one space but not over the terminator, which ends the loop. In "ab
            // cd" the first line ends at index 3, the second space, and the next starts at 4.
            start = text[end] ? end + 1 : end;
        }
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(EditWnd, CaretKeysAndLimits) {
    FixedFont font;
    EditWnd e;
    e.setFont(&font);
    e.w = 60;  // five characters fit: the sixth makes the text as wide as the field
    // A space is swallowed, and so is the no-break space and a character the font cannot draw.
    for (int refused : {0x20, 0xA0, 0x85, 0x7F, 0x2019}) {
        EXPECT_EQ(e.charInput(refused, 0), 1) << refused;
        EXPECT_EQ(narrow(e.text), "") << refused;
    }
    EXPECT_EQ(e.charInput(0xE9, 0), 1);  // a letter the font has
    EXPECT_EQ(narrow(e.text), "\xE9");
    e.keyDown(8, 0);
    // The cast keeps the codes from turning negative where char is signed.
    for (char ch : std::string("abcdefg")) e.charInput(uint8_t(ch), 0);
    EXPECT_EQ(narrow(e.text), "abcde");
    EXPECT_EQ(e.caret, 5);
    // A full field returns 0, unlike the refused characters above, and the caret stays where it
    // was.
    EXPECT_EQ(e.charInput('z', 0), 0);
    EXPECT_EQ(e.caret, 5);

    // Keys 37 and 39 move the caret, 36 and 35 send it to the start and the end, 8 deletes before
    // it and 46 after it. An arrow at the edge still counts as handled, but a deletion with
    // nothing to delete returns 0. Backspace at caret 4 of "abcde" removes the d and leaves the
    // caret at 3.
    struct Step {
        int key;
        int handled;
        const char* text;
        int caret;
    } steps[] = {
        {39, 1, "abcde", 5}, {37, 1, "abcde", 4}, {8, 1, "abce", 3}, {36, 1, "abce", 0}, {8, 0, "abce", 0},
        {37, 1, "abce", 0},  {46, 1, "bce", 0},   {35, 1, "bce", 3}, {46, 0, "bce", 3},  {65, 0, "bce", 3},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(e.keyDown(s.key, 0), s.handled) << s.key;
        EXPECT_EQ(narrow(e.text), s.text) << s.key;
        EXPECT_EQ(e.caret, s.caret) << s.key;
    }
    // A caret set past the text inserts at the end instead of behind a gap.
    e.setValue(200.6f);
    // The value of an edit field is its caret, rounded to the nearest whole number and not limited
    // to the text's length at this point.
    EXPECT_EQ(e.caret, 201);
    e.charInput('x', 0);
    EXPECT_EQ(narrow(e.text), "bcex");
    e.setFont(nullptr);
}

TEST(EditWnd, AnyInputLengthStaysInsideTheField) {
    EditWnd e;  // no font: every text measures 0, so only the length limit holds
    e.w = 10;
    for (int i = 0; i < 1000; ++i) e.charInput('a' + i % 26, 0);
    // The thousand characters stop at 255, whatever the width of the field.
    EXPECT_EQ(narrow(e.text).size(), 255u);
    EXPECT_EQ(e.charInput(300, 0), 1);  // beyond 8 bits: ignored
    EXPECT_EQ(narrow(e.text).size(), 255u);
}

TEST_F(WidgetTest, SliderClicksSnapAndArrowsRepeat) {
    writeFile("s.ini",
              "[vol]\r\ntype=progress\r\nx=100\r\ny=10\r\nxs=200\r\nys=20\r\n0=e\r\n1=f\r\n2=k\r\n"
              "[e]\r\n[f]\r\n[k]\r\nxs=16\r\nys=16\r\n");
    SliderWnd* s = child<SliderWnd>("s.ini", "vol", 2);
    ASSERT_NE(s, nullptr);
    // The value is the distance from the left edge over the width: (150 - 100) / 200 = 0.25. Near
    // the ends it snaps: 102 would give 0.01 and 298 would give 0.99, but they come out as 0 and
    // 1.
    struct Click {
        int px;
        float value;
    } clicks[] = {{150, 0.25f}, {102, 0.0f}, {298, 1.0f}, {200, 0.5f}};
    for (const Click& c : clicks) {
        // Each click starts from the active state, whatever the click before it left behind.
        s->state = 2;
        EXPECT_EQ(s->keyDown(1, MAKELPARAM(c.px, 15)), 1);
        EXPECT_FLOAT_EQ(s->getValue(), c.value) << c.px;
        s->keyUp(1, MAKELPARAM(c.px, 15));
    }
    EXPECT_EQ(s->keyDown(1, MAKELPARAM(50, 15)), 0);  // a click beside it changes nothing
    EXPECT_FLOAT_EQ(s->getValue(), 0.5f);
    // Dragging with the button held follows the mouse, clamped.
    s->mouseMove(1, MAKELPARAM(400, 15));
    // The point would give (400 - 100) / 200 = 1.5, which is cut to 1.
    EXPECT_FLOAT_EQ(s->getValue(), 1.0f);
    // Without the button held the pointer does not move the value.
    s->mouseMove(0, MAKELPARAM(150, 15));
    EXPECT_FLOAT_EQ(s->getValue(), 1.0f);

    s->setValue(0.5f);
    s->state = 2;
    s->update(25);
    // The press itself makes the first step of 0.1 at once; holding the key then adds another for
    // each full 200 ms.
    s->keyDown(39, 0);
    EXPECT_NEAR(s->getValue(), 0.6f, 1e-5);
    float at[] = {0.6f, 0.6f, 0.7f, 0.7f, 0.8f};  // after 100, 175, 200, 375, 400 ms ...
    int times[] = {100, 175, 200, 375, 400};
    int t = 0;
    for (int i = 0; i < 5; ++i) {
        while (t < times[i]) {
            s->update(25);
            t += 25;
        }
        // A step of no length lets the slider act on the time already reached without adding to
        // it.
        s->update(0);
        EXPECT_NEAR(s->getValue(), at[i], 1e-5) << times[i];
    }
    s->keyUp(39, 0);
    // Another 500 ms would have brought two more steps if the release had not ended the repeat.
    for (int i = 0; i < 20; ++i) s->update(25);
    EXPECT_NEAR(s->getValue(), 0.8f, 1e-5);
    EXPECT_EQ(s->state, 2);
}

TEST(GaugeWnd, AcceleratesAndStopsExactlyOnTarget) {
    GaugeWnd g;
    // Targets above 1 are cut to 1. getValue gives the target at once, while shown is the level
    // that climbs towards it.
    g.setTarget(1.5f);
    EXPECT_FLOAT_EQ(g.getValue(), 1.0f);
    EXPECT_EQ(g.update(25), 25);
    // Each update adds 0.0001 more than the one before: 0.001, then 0.0011, then 0.0012, which
    // makes 0.0033 after three.
    EXPECT_NEAR(g.shown, 0.001f, 1e-6);
    g.update(25);
    EXPECT_NEAR(g.shown, 0.0021f, 1e-6);
    g.update(25);
    EXPECT_NEAR(g.shown, 0.0033f, 1e-6);
    int updates = 3;
    // The limit of 1000 keeps a gauge that fails to stop from hanging the test. At the growth seen
    // above, the target is passed at update 133.
    while (g.moving && updates < 1000) {
        g.update(25);
        ++updates;
    }
    EXPECT_FALSE(g.moving);
    // An exact comparison: the last step would overshoot, so the level has to be set to the target
    // itself.
    EXPECT_EQ(g.shown, 1.0f);
    // A gauge at rest returns 0 instead of the time it was given.
    EXPECT_EQ(g.update(25), 0);
    EXPECT_LT(updates, 200);
}

TEST_F(WidgetTest, ScrollBarCountPositionArrowsAndPaging) {
    solid("arrow.tga", 20, 20, 0xFFFFFFFF);
    solid("thumb.tga", 16, 30, 0xFFFFFFFF);
    // The values begin and finish are screen rows between the arrows, not offsets from the bar's
    // y.
    writeFile("s.ini",
              "[bar]\r\ntype=scrollbar\r\nx=300\r\ny=100\r\nxs=20\r\nys=200\r\nbegin=120\r\nfinish=283\r\n"
              "[up]\r\nnormal=arrow.tga\r\nactive=arrow.tga\r\n[down]\r\nnormal=arrow.tga\r\n"
              "[center]\r\nnormal=thumb.tga\r\n");
    ScrollBarWnd* bar = child<ScrollBarWnd>("s.ini", "bar", 2);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->up->y, 100);
    // The lower arrow is set against the bottom edge: 100 + 200 - 20 = 280.
    EXPECT_EQ(bar->down->y, 280);
    EXPECT_EQ(bar->thumb->x, 300 + (20 - 16) / 2 - 1);
    EXPECT_EQ(bar->thumb->y, 120);

    bar->setPosition(3);  // no count yet: the position moves, the thumb does not
    EXPECT_EQ(bar->position, 3);
    EXPECT_EQ(bar->thumb->y, 120);
    bar->setCount(4);
    bar->setPosition(4);
    // The division comes first, in whole pixels: 130 / 4 = 32, and 32 * 4 + 120 = 248. Multiplying
    // first would give 250.
    EXPECT_EQ(bar->thumb->y, (283 - 30 - 120 - 3) / 4 * 4 + 120);  // at the bottom
    bar->setCount(4);
    // setPosition accepts a position equal to the count, but setCount pulls it back to the last
    // entry, 4 - 1 = 3.
    EXPECT_EQ(bar->position, 3);
    bar->setCount(-2);
    // A negative count is ignored, while a count of 0 is raised to 1 below and takes the position
    // back to 0.
    EXPECT_EQ(bar->count, 4);
    bar->setCount(0);
    EXPECT_EQ(bar->count, 1);
    EXPECT_EQ(bar->position, 0);

    bar->setCount(10);
    bar->setPosition(0);
    // With ten entries the thumb moves 130 / 10 = 13 pixels a step, so at position 2 it starts at
    // row 146 and at 3 at row 159. Row 270 is therefore below it and row 125 above it, and both
    // lie between the arrows.
    struct Step {
        int code, px, py;
        int position;
    } steps[] = {
        {40, 0, 0, 1},                                      // Down arrow key
        {40, 0, 0, 2},    {38, 0, 0, 1}, {1, 310, 290, 2},  // a click on the down arrow
        {1, 310, 270, 3},                                   // below the thumb: one step down
        {1, 310, 125, 2},                                   // above it: one step up
        {1, 310, 105, 1},                                   // the up arrow
        {1, 500, 105, 1},                                   // beside the bar: nothing
    };
    for (const Step& s : steps) {
        // The pointer goes there first, as an arrow reports its own command when it was hovered
        // before the click.
        bar->mouseMove(0, MAKELPARAM(s.px, s.py));
        press(*bar, s.code, s.px, s.py);
        EXPECT_EQ(bar->position, s.position) << s.code << " " << s.py;
    }
    // The up arrow was hovered and clicked, so it reported its own command too.
    EXPECT_EQ(screen->log.back(), "bar");
    EXPECT_EQ(std::count(screen->log.begin(), screen->log.end(), "up"), 1);
    // The two Down keys moved the bar as well, but just the click made the arrow report.
    EXPECT_EQ(std::count(screen->log.begin(), screen->log.end(), "down"), 1);
    bar->mouseMove(0, MAKELPARAM(310, 200));
    // At position 1 the thumb covers rows 133 to 162, so row 200 is not over it: the pointer
    // anywhere on the track between the arrows lights it.
    EXPECT_EQ(bar->thumb->state, 2);
    bar->setState(0);
    EXPECT_EQ(bar->up->state, 0);
    EXPECT_EQ(bar->thumb->state, 0);
}

TEST_F(WidgetTest, AnimWndFollowsItsKeysAndLoops) {
    // Three keys form a loop of 2000 ms, with x going to 100 and back. Key 4 lies behind the one
    // that ends the list and is not read.
    writeFile("keys.ini",
              "[0]\r\ntime=0\r\nx=0\r\ny=10\r\nvisible=1\r\n[1]\r\ntime=1000\r\nx=100\r\ny=10\r\n"
              "visible=0\r\n[2]\r\ntime=2000\r\nx=0\r\ny=10\r\nvisible=1\r\n"
              "[3]\r\ntime=0\r\n[4]\r\ntime=3000\r\n");
    writeFile("one.ini", "[0]\r\ntime=0\r\nx=7\r\n[1]\r\ntime=0\r\nx=9\r\n");
    writeFile("s.ini",
              "[fish]\r\ntype=AnimWnd\r\nx=-5\r\nanimkey=keys.ini\r\n"
              "[still]\r\ntype=animwnd\r\nx=-5\r\nanimkey=one.ini\r\n");
    AnimWnd* a = child<AnimWnd>("s.ini", "fish");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->count, 3);  // the time 0 of key 3 ends the list
    // Times count from the start, since t carries over from row to row. Halfway between keys x is
    // halfway too: 50 at 500 ms. A key's visibility holds once its time has passed, so the fish
    // still shows at 1000 and is hidden at 1500. At 2000 the loop starts over, and 2500 matches
    // 500.
    struct At {
        int ms, x;
        int hidden;
    } at[] = {{500, 50, 0}, {1000, 100, 0}, {1500, 50, 1}, {2000, 0, 0}, {2500, 50, 0}};
    int t = 0;
    for (const At& p : at) {
        while (t < p.ms) t += 25, a->update(25);
        a->update(0);  // the position of the time reached
        EXPECT_EQ(a->x, p.x) << p.ms;
        EXPECT_EQ(a->hidden, p.hidden) << p.ms;
        EXPECT_EQ(a->y, 10);
    }
    AnimWnd* still = child<AnimWnd>("s.ini", "still");
    EXPECT_EQ(still->count, 1);
    for (int i = 0; i < 10; ++i) still->update(25);
    // A single key leaves nothing to move between, so the widget keeps the x of its own section,
    // not the 7 of the key.
    EXPECT_EQ(still->x, -5);
}

TEST_F(WidgetTest, AnimSpriteShowsANewFrameEvery100Ms) {
    solid("strip.tga", 16, 64, 0xFFFFFFFF);
    writeFile("s.ini", "[a]\r\ntype=anim\r\nnormal=strip.tga\r\nlength=4\r\ntime=400\r\n");
    AnimSpriteWnd* a = child<AnimSpriteWnd>("s.ini", "a");
    ASSERT_NE(a, nullptr);
    Sprite* strip = a->sprites[1];
    // The length key cuts the 64-pixel strip into four frames of 16 rows, and the height becomes
    // that of one frame.
    EXPECT_EQ(strip->frames, 4);
    EXPECT_EQ(strip->height, 16);
    int frames[8];
    for (int i = 0; i < 8; ++i) {
        // The frame is read before the clock moves, so the first entry belongs to clock 0. Four
        // updates make 100 ms, a quarter of the 400 ms cycle.
        frames[i] = grSpriteFrame(strip, a->clock);
        for (int k = 0; k < 4; ++k) a->update(0);  // the clock moves 25 a step whatever dt is
    }
    EXPECT_EQ(std::vector<int>(frames, frames + 8), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
}

// The caps keep their 16 pixels: left in columns 10 to 25, right in 194 to 209. The middle picture
// is stretched over the 200 - 16 - 16 = 168 columns between them.
TEST_F(WidgetTest, ButtonMiddleStretchesBetweenItsCaps) {
    solid("mid.tga", 16, 20, 0xFF0000FF);
    solid("l.tga", 16, 20, 0xFFFF0000);
    solid("r.tga", 16, 20, 0xFF00FF00);
    writeFile("s.ini",
              "[b]\r\ntype=ieButton\r\nx=10\r\ny=10\r\nxs=200\r\nys=20\r\nnormal=mid.tga\r\n"
              "leftnormal=l.tga\r\nrightnormal=r.tga\r\n");
    Wnd* b = createChild(screen.get(), "s.ini", "b", 1, -1);
    ASSERT_NE(b, nullptr);
    grBeginFrame();
    b->draw();
    // The mask drops the alpha byte, so just the colour is compared.
    EXPECT_EQ(pixel(25, 15) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(pixel(26, 15) & 0xFFFFFF, 0x0000FFu);   // middle from x + 16 ...
    EXPECT_EQ(pixel(193, 15) & 0xFFFFFF, 0x0000FFu);  // ... over 168 pixels
    EXPECT_EQ(pixel(194, 15) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(pixel(209, 15) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(WidgetTest, FrameCornersStandOutByDxDy) {
    solid("c.tga", 8, 8, 0xFFFF0000);
    writeFile("s.ini",
              "[f]\r\ntype=spriteResize\r\nx=100\r\ny=100\r\nxs=50\r\nys=40\r\ndx=4\r\ndy=3\r\n"
              "cor_top_left=c.tga\r\ncor_bot_right=c.tga\r\n");
    Wnd* f = createChild(screen.get(), "s.ini", "f", 0, -1);
    ASSERT_NE(f, nullptr);
    grBeginFrame();
    f->draw();
    // The top left corner starts at 100 - 4 and 100 - 3, so (96, 97) is its first pixel and column
    // 95 is outside.
    EXPECT_EQ(pixel(96, 97) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(pixel(95, 97) & 0xFFFFFF, 0xFF0000u);
    // The opposite corner ends at 100 + 50 + 4 - 1 = 153 and 100 + 40 + 3 - 1 = 142.
    EXPECT_EQ(pixel(153, 142) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(pixel(154, 142) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(WidgetTest, PromptShowsOnlyWhileItsButtonIsActive) {
    writeFile("s.ini",
              "[ok]\r\ntype=ieButton\r\nxs=50\r\nys=20\r\nprompt=hint\r\n[other]\r\ntype=sprite\r\n"
              "xs=10\r\nys=10\r\n[hint]\r\nname=Press Enter\r\n");
    ButtonWnd* ok = child<ButtonWnd>("s.ini", "ok");
    // The second widget is there to take the focus away from the button; its pointer is not
    // needed.
    child<Widget>("s.ini", "other");
    ASSERT_NE(ok->prompt, nullptr);
    EXPECT_EQ(ok->prompt->hidden, 0);  // shown from loading until the first focus change
    EXPECT_EQ(ok->prompt->state, 0);
    screen->moveFocus(0, 1);
    EXPECT_EQ(ok->prompt->hidden, 0);
    // Index 1 is "other": the prompt belongs to the button and takes no place among the screen's
    // children.
    screen->moveFocus(1, 1);
    EXPECT_EQ(ok->prompt->hidden, 1);
}

}  // namespace
