/*
 * Drives dialog screens, built from small ini layouts, with key, mouse and game pad events sent to
 * a plain desktop window. The checks look at which child has the focus, the state of the children,
 * and a log that the screens' onCommand handlers append to. One fixture owns that log and every
 * screen it pushes writes to it, so its order shows which screen answered. The layout file has to
 * exist before a screen is constructed, and a screen ignores keys until the desktop has been
 * updated once. The pad tests build on the same fixture with a second layout and screens that can
 * remove themselves while handling a key.
 */
#include "ui/dialogscreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/clock.h"
#include "config/ini.h"
#include "platform/win32.h"
#include "support/test_support.h"
#include "ui/decorrandom.h"
#include "ui/screenstack.h"
#include "ui/shiftkey.h"

using testsupport::ScratchDir;
using testsupport::writeFile;

namespace {

// Four buttons a, b (ignored), c, d stacked 40 pixels apart; "help" is named in code but not in the file.
const char kLayout[] =
    "[main]\r\nx=0\r\ny=0\r\nxs=640\r\nys=480\r\n"
    "[a]\r\ntype=ieButton\r\nx=10\r\ny=10\r\nxs=100\r\nys=30\r\n"
    "[b]\r\ntype=ieButton\r\nx=10\r\ny=50\r\nxs=100\r\nys=30\r\n"
    "[c]\r\ntype=ieButton\r\nx=10\r\ny=90\r\nxs=100\r\nys=30\r\n"
    "[d]\r\ntype=ieButton\r\nx=10\r\ny=130\r\nxs=100\r\nys=30\r\n"
    "[deco]\r\nx=300\r\ny=10\r\n";

// The layout is loaded first because addWidget builds each child from the section of that name.
// The second argument of addWidget decides whether the child can take the focus: b gets 0, stays
// in state 0 and is passed over.
struct TestScreen : DialogScreen {
    explicit TestScreen(std::vector<std::string>* log) : log(log) {
        loadLayout("test.ini");
        addWidget("a", 1);
        addWidget("b", 0);
        addWidget("c", 1);
        addWidget("help", 1);
        addWidget("deco", 0);  // no type: left out
        addWidget("d", 1);
        focusChild("c");
        focusChild("help");  // missing: the focus stays on c
    }
    int onCommand(Wnd* child) override {
        log->push_back(child ? child->name : "(null)");
        return 1;
    }
    std::string focused() const { return focusedChild() ? focusedChild()->name : ""; }
    std::vector<std::string>* log;
};

// Packs a point as mouse messages do, x in the low 16 bits and y in the high 16: at(20, 60) is 60
// * 65536 + 20 = 3932180. The uint16_t casts keep a negative x from spreading its sign bits into
// y.
intptr_t at(int x, int y) {
    return intptr_t(uint32_t(uint16_t(x)) | (uint32_t(uint16_t(y)) << 16));
}

class DialogScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        iniFreeAll();
        writeFile("test.ini", kLayout);
        // With the virtual clock the pause in a screen's construction can be measured as exactly
        // 10 ms.
        plat::clockUseVirtual(true);
        desktop = new Wnd;
    }
    void TearDown() override {
        // The screens hold a pointer to the log, which outlives them because members are destroyed
        // after TearDown.
        desktop->destroy(1);
        plat::clockUseVirtual(false);
        iniFreeAll();
    }
    // Does not update the desktop, so the new screen still swallows keys; tests call update
    // themselves when they want it to respond.
    TestScreen* push() {
        auto* s = new TestScreen(&log);
        desktop->addChild(s);
        return s;
    }
    void press(int vk) {
        desktop->keyDown(vk, 0);
        desktop->keyUp(vk, 0);
    }

    ScratchDir dir;
    Wnd* desktop = nullptr;
    std::vector<std::string> log;
};

TEST_F(DialogScreenTest, BuiltFromItsLayoutWithTheEscapeChildFirst) {
    uint32_t before = plat::tickCount();
    TestScreen* s = push();
    EXPECT_EQ(plat::tickCount() - before, 10u) << "every screen's construction pauses 10 ms";
    ASSERT_EQ(s->childCount(), 5) << "escape, a, b, c, d: the sections without a usable type are left out";
    EXPECT_STREQ(s->children[0]->name, "escape");
    // The escape child exists to be named in onCommand; with state and select at 0 it takes no
    // part in moving the focus.
    EXPECT_EQ(s->children[0]->state, 0);
    EXPECT_EQ(s->children[0]->select, 0);
    EXPECT_STREQ(s->children[2]->name, "b");
    EXPECT_EQ(s->children[2]->state, 0);
    EXPECT_EQ(s->findChild("help"), nullptr);
    EXPECT_EQ(s->findChild("deco"), nullptr);
    EXPECT_EQ(s->focused(), "c");
    EXPECT_EQ(s->w, 640);
}

TEST_F(DialogScreenTest, KeysAreSwallowedUntilTheFirstUpdate) {
    TestScreen* s = push();
    press(VK_RETURN);
    press(VK_DOWN);
    // An Escape that goes down before the first update is not remembered either, so its release
    // gives no command.
    desktop->keyDown(VK_ESCAPE, 0);
    EXPECT_EQ(s->escapePending, 0);
    desktop->keyUp(VK_ESCAPE, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(s->focused(), "c");

    desktop->update(25);
    press(VK_RETURN);
    EXPECT_EQ(log, std::vector<std::string>{"c"});
}

TEST_F(DialogScreenTest, EscapeAnswersOnlyWhereItWentDown) {
    TestScreen* first = push();
    desktop->update(25);
    desktop->keyDown(VK_ESCAPE, 0);
    EXPECT_EQ(first->escapePending, 1);
    TestScreen* second = push();
    // Updating the second screen first makes sure that the release is ignored for lack of its own
    // key-down, and not because the screen is still swallowing keys.
    desktop->update(25);
    desktop->keyUp(VK_ESCAPE, 0);
    EXPECT_TRUE(log.empty()) << "released on the new screen: nothing";
    EXPECT_EQ(second->escapePending, 0);

    press(VK_ESCAPE);
    EXPECT_EQ(log, std::vector<std::string>{"escape"});
    EXPECT_EQ(second->escapePending, 0);
    // Its own single update of 25 is all it has counted; the later one reached just the screen on
    // top.
    EXPECT_EQ(first->elapsed, 25) << "the screen beneath waits unchanged";
}

TEST_F(DialogScreenTest, FocusKeysWrapAndSkipIgnoredChildren) {
    TestScreen* s = push();
    desktop->update(25);
    struct Step {
        int key;
        const char* focus;
        // The order is a, c, d, starting from c. Down goes to d and then wraps to a; with Shift,
        // Tab runs backwards, from a to d and on to c.
        bool shift = false;
    } steps[] = {
        {VK_DOWN, "d"}, {VK_DOWN, "a"}, {VK_DOWN, "c"},      {VK_UP, "a"},        {VK_UP, "d"},
        {VK_HOME, "a"}, {VK_END, "d"},  {VK_UP, "c"},        {VK_UP, "a"},        {VK_TAB, "c"},
        {VK_TAB, "d"},  {VK_TAB, "a"},  {VK_TAB, "d", true}, {VK_TAB, "c", true},
    };
    for (const Step& step : steps) {
        // Shift is noted apart from the key events, so it is set before each press and cleared
        // after the loop to keep it from leaking into later tests.
        shiftKeyNote(step.shift);
        press(step.key);
        EXPECT_EQ(s->focused(), step.focus) << "after key " << step.key << (step.shift ? " with Shift" : "");
        EXPECT_EQ(s->focusedChild()->state, 2);
    }
    shiftKeyNote(false);
    EXPECT_EQ(s->findChild("b")->state, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(DialogScreenTest, MouseFocusesWhatItHoversButNotIgnoredChildren) {
    TestScreen* s = push();
    desktop->update(25);
    desktop->mouseMove(0, at(20, 20));
    EXPECT_EQ(s->focused(), "a");
    // The buttons are 30 high at y = 10, 50, 90 and 130, so y = 60 lies in b and y = 140 in d.
    desktop->mouseMove(0, at(20, 60));
    EXPECT_EQ(s->focused(), "a") << "b is ignored";
    desktop->mouseMove(0, at(20, 140));
    EXPECT_EQ(s->focused(), "d");
    // Code 1 is the left mouse button, and the second argument carries the point instead of key
    // flags.
    desktop->keyDown(1, at(20, 140));
    desktop->keyUp(1, at(20, 140));
    EXPECT_EQ(log, std::vector<std::string>{"d"});
}

TEST_F(DialogScreenTest, DecorationRandomStartsAtZero) {
    decorRandomReset();
    // States 2531011, 505908858, 3539360597 (negative as int32), 159719620.
    EXPECT_EQ(decorRandomSigned(), 38);
    EXPECT_EQ(decorRandomSigned(), 7719);
    // The result is the upper 16 bits of the state, sign included: 3539360597 is -755606699 as
    // int32, and shifting that right by 16 rounds down to -11530.
    EXPECT_EQ(decorRandomSigned(), -11530);
    EXPECT_EQ(decorRandom(), 2437);
    decorRandomReset();
    std::vector<int> masked;
    for (int i = 0; i < 3; ++i) masked.push_back(decorRandom());
    // The unsigned variant keeps 15 bits of the same state: the third one shifted right by 16 is
    // 54006, and without its top bit that is 21238. Both functions advance one shared state, hence
    // the reset before this loop.
    EXPECT_EQ(masked, (std::vector<int>{38, 7719, 21238}));
}

// A game pad on a screen: a button, a switch of three options, a list that is a screen of its own, and
// a "no" button.
const char kPadLayout[] =
    "[main]\r\nx=0\r\ny=0\r\nxs=640\r\nys=480\r\n"
    "[a]\r\ntype=ieButton\r\nx=10\r\ny=10\r\nxs=100\r\nys=30\r\n"
    "[sw]\r\ntype=switch\r\nx=10\r\ny=50\r\nxs=100\r\nys=30\r\n0=o0\r\n1=o1\r\n2=o2\r\n"
    "[o0]\r\n[o1]\r\n[o2]\r\n"
    "[no]\r\ntype=ieButton\r\nx=10\r\ny=130\r\nxs=100\r\nys=30\r\n";

// Logs the keys that reach it and leaves them to its screen, as a list at its last row does: the screen it
// lies on turns the pad's keys into these.
struct KeyList : DialogScreen {
    explicit KeyList(std::vector<std::string>* log) : log(log) {}
    // Returning 0 leaves the key unhandled, which lets the screen around the list move the focus
    // on.
    int keyUp(int code, intptr_t) override {
        log->push_back("list " + std::to_string(code));
        return 0;
    }
    std::vector<std::string>* log;
};

// The two flags make the screen remove itself from inside a handler, on the escape command or on
// the right arrow. Both handlers finish with the log and the child's name before calling
// removeChild and touch no member afterwards.
struct PadScreen : DialogScreen {
    PadScreen(std::vector<std::string>* log, bool escapeLeaves, bool rightLeaves)
        : log(log), escapeLeaves(escapeLeaves), rightLeaves(rightLeaves) {
        loadLayout("pad.ini");
        addWidget("a", 1);
        sw = addWidget("sw", 1);
        // The list is created here and handed over, as the layout has no section for it. Its place
        // between sw and no makes the focus order a, sw, list, no.
        list = adoptWidget(new KeyList(log), "list", 1);
        addWidget("no", 1);
        focusChild("a");
    }
    int keyDown(int code, intptr_t lParam) override {
        // Leaves at once, as a screen whose key opens the next one does.
        if (code == VK_RIGHT && rightLeaves) {
            log->push_back("left the screen");
            parent->removeChild(this);
            return 1;
        }
        return DialogScreen::keyDown(code, lParam);
    }
    int onCommand(Wnd* child) override {
        log->push_back(child ? child->name : "(null)");
        if (child && escapeLeaves && std::string(child->name) == "escape") parent->removeChild(this);
        return 1;
    }
    std::string focused() const { return focusedChild() ? focusedChild()->name : ""; }
    std::vector<std::string>* log;
    bool escapeLeaves, rightLeaves;
    Wnd* sw = nullptr;
    Wnd* list = nullptr;
};

// Key flags in the Win32 layout: the low bits hold a repeat count of 1, bit 30 says the key was
// already down and bit 31 that it is being released. A release sets both bits, a repeat just bit
// 30.
constexpr intptr_t kPadUp = 1 | (intptr_t(3) << 30), kPadRepeat = 1 | (intptr_t(1) << 30);

class PadOnScreens : public DialogScreenTest {
  protected:
    void SetUp() override {
        DialogScreenTest::SetUp();
        writeFile("pad.ini", kPadLayout);
    }
    PadScreen* pushPad(bool escapeLeaves = false, bool rightLeaves = false) {
        auto* s = new PadScreen(&log, escapeLeaves, rightLeaves);
        desktop->addChild(s);
        // Updated at once, so unlike push() this returns a screen that already takes keys.
        desktop->update(25);
        return s;
    }
    void pad(int vk) {
        desktop->keyDown(vk, 1);
        desktop->keyUp(vk, kPadUp);
    }
};

}  // namespace

TEST_F(PadOnScreens, DirectionsMoveTheFocusAsTheArrowsDoAndRepeatWhenHeld) {
    PadScreen* s = pushPad();
    struct Step {
        int key;
        intptr_t lParam;  // 0: pressed and released
        const char* focus;
    } steps[] = {
        {VK_PAD_DPAD_DOWN, 0, "sw"},
        {VK_PAD_LSTICK_DOWN, 0, "list"},
        {VK_PAD_LSTICK_UP, 0, "sw"},
        {VK_PAD_DPAD_UP, 1, "a"},            // the press moves it ...
        {VK_PAD_DPAD_UP, kPadRepeat, "no"},  // ... each repeat again, wrapping round
        {VK_PAD_DPAD_UP, kPadRepeat, "list"},
        {VK_PAD_DPAD_UP, kPadUp, "list"},  // ... and the release does nothing
    };
    for (const Step& step : steps) {
        // An lParam of 0 marks a full tap, since a real pad press carries 1. The other steps send
        // a single event, which lets a press, its repeats and its release be checked one at a
        // time.
        if (step.lParam == 0)
            pad(step.key);
        else if (step.lParam == kPadUp)
            desktop->keyUp(step.key, step.lParam);
        else
            desktop->keyDown(step.key, step.lParam);
        EXPECT_EQ(s->focused(), step.focus) << "after pad key " << step.key << " " << step.lParam;
    }
    // The list beneath got the arrow keys, never a pad key of its own to turn into keys.
    for (const std::string& l : log) EXPECT_TRUE(l == "list 38" || l == "list 40") << l;
}

TEST_F(PadOnScreens, APressesShouldersSwitchAndBIsEscapeOrNo) {
    PadScreen* s = pushPad();
    desktop->keyDown(VK_PAD_A, 1);
    EXPECT_EQ(s->findChild("a")->state, 3) << "held down, as Enter holds a button";
    desktop->keyUp(VK_PAD_A, kPadUp);
    pad(VK_PAD_START);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));

    log.clear();
    pad(VK_PAD_DPAD_DOWN);
    // Checked relative to the starting option. From option 0, the right shoulder gives 1, then the
    // left one gives 0 and wraps to 2. Each change also reports the switch once in the log.
    const int option = s->sw->focus;
    pad(VK_PAD_RSHOULDER);
    EXPECT_EQ(s->sw->focus, (option + 1) % 3);
    pad(VK_PAD_LSHOULDER);
    pad(VK_PAD_LSHOULDER);
    EXPECT_EQ(s->sw->focus, (option + 2) % 3);
    EXPECT_EQ(log, (std::vector<std::string>{"sw", "sw", "sw"}));

    // Escape does nothing on this screen, so B presses its "no" as well.
    log.clear();
    pad(VK_PAD_B);
    EXPECT_EQ(log, (std::vector<std::string>{"escape", "no"}));
    log.clear();
    pad(VK_PAD_BACK);
    EXPECT_EQ(log, (std::vector<std::string>{"escape", "no"}));
    // B released on a screen it did not go down on does nothing there.
    log.clear();
    // The earlier presses are complete, so this release has no key-down on the screen to belong
    // to.
    desktop->keyUp(VK_PAD_B, kPadUp);
    EXPECT_TRUE(log.empty());
    pad(VK_PAD_X);
    pad(VK_PAD_RTRIGGER);
    EXPECT_TRUE(log.empty()) << "X and the triggers have no use on a screen";
}

TEST_F(PadOnScreens, AScreenThatLeavesOnTheKeyIsLeftAlone) {
    // A screen beneath, which must neither receive the rest of a key nor be removed; the child
    // count of 1 afterwards is this one.
    pushPad();
    PadScreen* top = pushPad(true, true);
    // The pad handling sends Escape first and would then press "no", so it has to notice that the
    // escape command has already taken the screen away.
    pad(VK_PAD_B);
    EXPECT_EQ(log, (std::vector<std::string>{"escape"})) << "Escape acted: no \"no\" pressed after it";
    EXPECT_EQ(desktop->childCount(), 1);
    top = pushPad(false, true);
    log.clear();
    pad(VK_PAD_DPAD_RIGHT);  // the tap's key-up must not reach the screen that went away
    EXPECT_EQ(log, (std::vector<std::string>{"left the screen"}));
    EXPECT_EQ(desktop->childCount(), 1);
    (void)top;
}
