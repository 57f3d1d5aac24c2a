/*
 * Checks how a tree of windows passes focus, clicks, updates and drawing between parents and
 * children, and how screens are added to and removed from Desktop. A Probe writes its callbacks to
 * a log held by the test, so the number and order of events can be compared as well as the
 * resulting state. Children are made with new and handed to addChild or the screen functions.
 * Desktop and the blend fraction are shared by the whole program and outlive a single test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/stepblend.h"
#include "platform/win32.h"
#include "ui/screenstack.h"
#include "ui/wnd.h"

namespace {

// Records what the tree tells it.
struct Probe : Widget {
    explicit Probe(std::vector<std::string>* log, const char* n, int s = 1) : log(log) {
        setName(n);
        state = int8_t(s);
    }
    // Writes to the log from the destructor, so each test declares its log before the tree that
    // uses it: locals die in reverse order.
    ~Probe() override {
        if (log) log->push_back(std::string("destroyed ") + name);
    }
    void onFocusChanged() override {
        if (log) log->push_back(std::string("focus ") + name);
        Widget::onFocusChanged();
    }
    // Does not pass the command on to the base class, so the log entry is its whole effect.
    int onCommand(Wnd* child) override {
        if (log) log->push_back(std::string("command ") + child->name);
        return 1;
    }
    std::vector<std::string>* log;
};

// Traced from the rows: index 5 of three children starts at 5 mod 3 = 2, and -1 starts at 2 as
// well. From 1 in {1, 0, 0, 1} the search steps over the zeros to 3. A child already in state 2 is
// passed over too, so {0, 2, 0} leaves the focus at -1.
TEST(Wnd, MoveFocusCases) {
    struct Case {
        const char* name;
        std::vector<int> states;
        int focusBefore;
        int index, dir;
        int focusAfter;
        int focusCalls;
    } cases[] = {
        {"wraps modulo the count", {1, 0, 1}, -1, 5, 1, 2, 1},
        {"negative index wraps", {1, 1, 1}, -1, -1, 0, 2, 1},
        {"skips ignored children", {1, 0, 0, 1}, 0, 1, 1, 3, 1},
        {"nothing focusable", {0, 2, 0}, -1, 0, 1, -1, 0},
        {"backwards search", {1, 0, 1, 0}, 2, 1, -1, 0, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        Probe root(&log, "root");
        // The children get no log, so focusCalls counts the root's callbacks alone.
        for (size_t i = 0; i < c.states.size(); ++i) root.addChild(new Probe(nullptr, "c", c.states[i]));
        // Must follow the loop, because addChild moves the focus to each new child.
        root.focus = int8_t(c.focusBefore);
        root.moveFocus(c.index, c.dir);
        EXPECT_EQ(root.focus, c.focusAfter) << c.name;
        if (c.focusAfter >= 0) {
            EXPECT_EQ(root.children[c.focusAfter]->state, 2) << c.name;
        }
        EXPECT_EQ(int(log.size()), c.focusCalls) << c.name;
    }
}

TEST(Wnd, MoveFocusToTheFocusedActiveChildChangesNothing) {
    std::vector<std::string> log;
    Probe root(&log, "root");
    root.addChild(new Probe(nullptr, "a"));
    root.addChild(new Probe(nullptr, "b"));
    root.moveFocus(0, 1);
    log.clear();
    // Child 0 now has the focus and state 2, so the repeat must neither call onFocusChanged nor
    // step on to child 1, although dir is 1.
    root.moveFocus(0, 1);
    EXPECT_EQ(root.focus, 0);
    EXPECT_EQ(root.children[0]->state, 2);
    EXPECT_TRUE(log.empty());
    root.moveFocus(1, 0);  // the old one goes back to normal
    EXPECT_EQ(root.children[0]->state, 1);
    EXPECT_EQ(root.children[1]->state, 2);
}

TEST(Wnd, SetStateZeroClearsTheParentsFocus) {
    Probe root(nullptr, "root");
    Wnd* a = root.addChild(new Probe(nullptr, "a"));
    EXPECT_EQ(root.focus, 0);  // the newest child takes the focus without a state change
    a->setState(0);
    EXPECT_EQ(root.focus, -1);
}

TEST(Wnd, ClickIsAReleaseOverTheWidgetThatWentDownOverIt) {
    std::vector<std::string> log;
    Probe screen(&log, "screen");
    Widget* button = static_cast<Widget*>(screen.addChild(new Widget));
    button->setName("ok");
    button->x = 100;
    button->y = 100;
    button->w = 50;
    button->h = 20;
    // Written directly rather than through setState; the press below takes 2 to 3, and a completed
    // click brings it back.
    button->state = 2;
    // The button covers x 100 to 149 and y 100 to 119.
    LPARAM inside = MAKELPARAM(110, 105), outside = MAKELPARAM(300, 300);
    EXPECT_EQ(screen.keyDown(1, inside), 1);
    EXPECT_EQ(button->state, 3);
    EXPECT_EQ(screen.keyUp(1, outside), 0);
    EXPECT_EQ(button->state, 3);  // released elsewhere: still pressed
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(screen.keyUp(1, inside), 1);
    EXPECT_EQ(button->state, 2);
    // ASSERT leaves the test here if the log is empty, before log[0] is read.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "command ok");
    // Enter presses and releases the focused widget wherever the mouse is.
    log.clear();
    screen.keyDown(13, outside);
    screen.keyUp(13, outside);
    EXPECT_EQ(log, std::vector<std::string>{"command ok"});
}

TEST(Wnd, MirroredWidgetsHitTestOverTheirAbsoluteSize) {
    Widget w;
    w.x = 10;
    w.y = 10;
    w.w = -64;
    w.h = 32;
    EXPECT_TRUE(w.contains(10, 10));
    // The last pixel inside: 10 + 64 - 1 = 73 across and 10 + 32 - 1 = 41 down. The right edge
    // itself, 74, is already outside.
    EXPECT_TRUE(w.contains(73, 41));
    EXPECT_FALSE(w.contains(74, 20));
    EXPECT_FALSE(w.contains(9, 20));
}

TEST(Wnd, RemovingTheNewestScreenGivesFocusBackAndTellsEveryScreen) {
    std::vector<std::string> log;
    Desktop = new Wnd;
    pushScreen(new Probe(&log, "first"));
    pushScreen(new Probe(&log, "second"));
    Wnd* third = new Probe(&log, "third");
    pushScreen(third);
    EXPECT_EQ(Desktop->focus, 2);
    // A null successor just removes the screen. It is destroyed here, so third must not be used
    // afterwards.
    replaceScreen(third, nullptr);
    EXPECT_EQ(Desktop->focus, 1);
    // The log was not cleared after the pushes, so these three entries cover the pushes and the
    // removal together, with the destruction last.
    EXPECT_EQ(log, (std::vector<std::string>{"focus first", "focus second", "destroyed third"}));

    log.clear();
    Wnd* only = new Probe(&log, "only");
    showOnly(only);
    EXPECT_EQ(Desktop->childCount(), 1);
    EXPECT_EQ(Desktop->children[0], only);
    showOnly(nullptr);
    EXPECT_EQ(Desktop->childCount(), 0);
    delete Desktop;
    // Cleared so that no later code follows a pointer to the deleted tree.
    Desktop = nullptr;
    EXPECT_EQ(showOnly(nullptr), 1);  // no Desktop: nothing happens
}

TEST(Wnd, LimitsAreEnforced) {
    Wnd root;
    std::vector<Wnd*> extra;
    for (int i = 0; i < 39; ++i) EXPECT_NE(root.addChild(new Wnd), nullptr);
    Wnd* refused = new Wnd;
    EXPECT_EQ(root.addChild(refused), nullptr);  // the 40th stays with the caller
    EXPECT_EQ(root.childCount(), 39);
    delete refused;
    EXPECT_EQ(root.addChild(nullptr), nullptr);

    root.setName("a-name-longer-than-fifteen");
    // Fifteen characters are kept, and the rest is cut off.
    EXPECT_STREQ(root.name, "a-name-longer-t");
    root.setSounds("sixteen-chars-xx", "ok");
    EXPECT_STREQ(root.sndNormalActive, "sixteen-chars-x");
    root.setText("caf\xE9");
    // Holds only if text's elements can represent 233; in a signed char the byte would read back
    // as -23 and the comparison would fail.
    EXPECT_EQ(root.text[3], 0xE9);
    char back[256];
    root.getText(back);
    EXPECT_STREQ(back, "caf\xE9");
    EXPECT_EQ(root.findChild("A-NAME"), nullptr);
}

TEST(Wnd, UpdateAndDrawStopAtTheFirstScreenThatAnswers) {
    struct Screen : Wnd {
        int updates = 0;
        int update(int dt) override {
            Wnd::update(dt);
            ++updates;
            return 1;
        }
    };
    Wnd desk;
    Screen* below = new Screen;
    Screen* top = new Screen;
    desk.addChild(below);
    desk.addChild(top);
    desk.update(25);
    // The newest child is asked first, and its 1 ends the walk before below is reached.
    EXPECT_EQ(top->updates, 1);
    EXPECT_EQ(below->updates, 0);
    EXPECT_EQ(desk.elapsed, 25);
}

// Draws nothing; remembers where it was drawn and what its clock said.
struct Seen : Wnd {
    // Returns 0 so the parent goes on to the siblings: one root.draw() has to reach all four
    // windows.
    int draw() override {
        seenX = x, seenY = y, seenElapsed = elapsed;
        return 0;
    }
    // Starts at -1, a value no check expects, so a window that was never drawn fails.
    int seenX = -1, seenY = -1;
    int32_t seenElapsed = -1;
};

// What slides over a step is drawn the frame's part of the way and put back for everything else; a window
// made during the step (a new screen), one that was hidden and one moved farther than any slide are drawn
// where they are.
TEST(Wnd, WindowsAreDrawnBetweenTheStepsUnlessTheyJumped) {
    Wnd root;
    auto* sliding = static_cast<Seen*>(root.addChild(new Seen));
    auto* thrown = static_cast<Seen*>(root.addChild(new Seen));
    auto* hidden = static_cast<Seen*>(root.addChild(new Seen));
    sliding->x = 100, thrown->x = 100, hidden->x = 100;
    hidden->hidden = 1;
    stepBlendNextStep();
    // Notes the positions before the update and the moves, giving the blend its starting point;
    // made is added later and has none.
    root.noteStep();
    root.update(kStepMs);
    auto* made = static_cast<Seen*>(root.addChild(new Seen));
    sliding->x = 140, sliding->y = 20;
    thrown->x = 400;
    // Moves the same 40 pixels as sliding, so only having been hidden can explain the different
    // result.
    hidden->x = 140, hidden->hidden = 0;
    made->x = 140;
    // Halfway, sliding is at 100 + 40 / 2 = 120 and 0 + 20 / 2 = 10, and its clock at 12.5,
    // rounded to 13.
    stepBlendSetFraction(0.5f);
    root.draw();
    EXPECT_EQ(sliding->seenX, 120);
    EXPECT_EQ(sliding->seenY, 10);
    EXPECT_EQ(sliding->seenElapsed, 13);  // its clock too, half of the 25 ms step
    EXPECT_EQ(thrown->seenX, 400);
    EXPECT_EQ(hidden->seenX, 140);
    EXPECT_EQ(made->seenX, 140);
    EXPECT_EQ(made->seenElapsed, 0);
    // Outside the drawing each stands where it is: input and layout see no blend.
    EXPECT_EQ(sliding->x, 140);
    EXPECT_EQ(sliding->elapsed, kStepMs);
    // A fraction of 1 is the end of the step, where the drawn and real positions agree.
    stepBlendSetFraction(1);
    root.draw();
    EXPECT_EQ(sliding->seenX, 140);
}

}  // namespace
