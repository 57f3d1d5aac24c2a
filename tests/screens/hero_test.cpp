/*
 * Drives a Hero through its states on a hand-fed clock and checks what it says, what it plays and
 * where it goes next. say() enters a state and picks its message and animation; update() advances
 * the clock and moves on once the state's time is up. The fixture gives animations and messages
 * known lengths, so end times can be worked out by hand, and tests drop or replace single
 * animations to reach the fallbacks. The heroXxx functions act on the global hero pointer, which a
 * test must point at its own object and clear again before that object goes.
 */
#include "screens/hero.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ini.h"
#include "config/text.h"
#include "gfx/sprite.h"
#include "platform/win32.h"
#include "support/test_support.h"

namespace {

// A hero with every animation present, each lasting its index x 100 ms, and all messages filled.
class HeroTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Index 0 stays empty: it stands for no animation and, in the next loop, for no message.
        for (int a = 1; a < Hero::kAnimations; ++a) give(a, a * 100);
        for (int m = 1; m < Hero::kMessages; ++m) h.setLine(m, 1, "abcde");  // 5 chars: a 1000 ms text
    }
    // The hero gets a bare pointer, so the vector owns the sprite and keeps it for the whole test,
    // even after drop() or a second give(). Placed at 500, 350 with a size of 100 x 120, it covers
    // the point 520, 400 used for stroking.
    void give(int a, int period) {
        auto s = std::make_unique<Sprite>();
        s->period = period;
        s->width = 100;
        s->height = 120;
        h.setAnimation(a, s.get(), 500, 350);
        sprites.push_back(std::move(s));
    }
    void drop(int a) { h.setAnimation(a, nullptr, 0, 0); }
    // Runs the clock on in 25 ms steps.
    void run(int ms) {
        // A time that is no multiple of 25 is rounded up: run(30) takes two steps, 50 ms.
        for (int t = 0; t < ms; t += 25) h.update(25);
    }
    Hero h;
    std::vector<std::unique_ptr<Sprite>> sprites;
};

TEST_F(HeroTest, EachStateStartsItsMessageAndAnimation) {
    struct Case {
        int state, message;
        int animation;  // -1: one of the speak loops (14..16)
    };
    const Case cases[] = {
        {kHeroHidden, 0, 0},         {kHeroIdle, 0, 3},           {kHeroGreeting, 1, 2},
        {kHeroStart, 2, 28},         {kHeroStartNew, 3, 28},      {kHeroMode, 4, -1},
        {kHeroOptions, 5, 31},       {kHeroScores, 6, 37},        {kHeroExit, 7, 40},
        {kHeroResume, 9, -1},        {kHeroAbort, 10, -1},        {kHeroStrategy, 12, -1},
        {kHeroPuzzle, 13, -1},       {kHeroEndless, 14, -1},      {kHeroAdventure, 11, -1},
        {kHeroHelp, 15, 34},         {kHeroDifficulty, 16, -1},   {kHeroClear, 17, -1},
        {kHeroBack, 18, -1},         {kHeroOptionsBack, 25, -1},  {kHeroStartIn, 0, 27},
        {kHeroOptionsIn, 0, 30},     {kHeroHelpIn, 0, 33},        {kHeroScoresIn, 0, 36},
        {kHeroExitIn, 0, 39},        {kHeroStartOut, 0, 29},      {kHeroExitOut, 0, 41},
        {kHeroGames, 26, -1},        {kHeroLoading, 27, -1},      {kHeroChangeName, 28, 42},
        {kHeroOtherMode, 29, 43},    {kHeroUpgrade, 30, -1},      {kHeroClearUpgrades, 33, -1},
        {kHeroDeletePlayer, 35, -1}, {kHeroCreatePlayer, 34, -1}, {kHeroSelectLevel, 36, -1},
        {kHeroLaugh, 0, 44},         {kHeroLanguage, 37, -1},
    };
    for (const Case& c : cases) {
        // Saying the current state again does nothing, so each row has to come from a different
        // one.
        h.say(c.state == kHeroHidden ? kHeroIdle : kHeroHidden);  // from another state, without a message
        // From 0, a nonzero message number can only come from the say() below.
        h.message = 0;
        h.say(c.state);
        SCOPED_TRACE("state " + std::to_string(c.state));
        EXPECT_EQ(h.state, c.state);
        EXPECT_EQ(h.message, c.message);
        if (c.animation < 0) {
            EXPECT_GE(h.animation, 14);
            EXPECT_LE(h.animation, 16);
        } else {
            EXPECT_EQ(h.animation, c.animation);
        }
    }
}

TEST_F(HeroTest, EachStateEndsWhereItShould) {
    struct Case {
        int state, next;
    };
    // Texts last 1000 ms; the animations last index x 100 ms.
    const Case cases[] = {
        {kHeroGreeting, kHeroIdle},      {kHeroStart, kHeroIdle},         {kHeroStartNew, kHeroIdle},
        {kHeroMode, kHeroIdle},          {kHeroOptions, kHeroOptionsOut}, {kHeroScores, kHeroScoresOut},
        {kHeroExit, kHeroExitOut},       {kHeroStrategy, kHeroIdle},      {kHeroHelp, kHeroHelpOut},
        {kHeroStartIn, kHeroStart},      {kHeroOptionsIn, kHeroOptions},  {kHeroHelpIn, kHeroHelp},
        {kHeroScoresIn, kHeroScores},    {kHeroExitIn, kHeroExit},        {kHeroStartOut, kHeroIdle},
        {kHeroGames, kHeroIdle},         {kHeroChangeName, kHeroIdle},    {kHeroOtherMode, kHeroIdle},
        {kHeroClearUpgrades, kHeroIdle}, {kHeroSelectLevel, kHeroIdle},   {kHeroLaugh, kHeroIdle},
    };
    for (const Case& c : cases) {
        h.say(kHeroHidden);
        h.say(c.state);
        SCOPED_TRACE("state " + std::to_string(c.state));
        // At most 2000 steps, or 50 s, so a state that never ends fails the check instead of
        // hanging the test. The loop stops at the first change, so only the direct successor is
        // seen: kHeroStartIn stops at kHeroStart and does not run on to idle.
        int guard = 0;
        while (h.state == c.state && guard++ < 2000) h.update(25);
        EXPECT_EQ(h.state, c.next);
    }
}

TEST_F(HeroTest, StatesZeroAndOneNeverEnd) {
    h.say(kHeroIdle);
    run(60000);
    EXPECT_EQ(h.state, 1);
    h.say(kHeroHidden);
    run(60000);
    EXPECT_EQ(h.state, 0);
    EXPECT_EQ(h.animation, 0);
}

TEST_F(HeroTest, TheLoopRestartsItsAnimationWhileTheTextShows) {
    h.setLine(5, 1, "a long text to be read slowly");  // 29 chars: 2900 ms; "option" lasts 3100 ms
    // At 500 ms the animation is now far shorter than the 2900 ms text, so it has to start over
    // several times.
    drop(31);
    give(31, 500);
    h.say(kHeroOptions);
    run(600);
    EXPECT_EQ(h.state, 6);
    EXPECT_EQ(h.animation, 31);
    EXPECT_GE(h.animationTimer.start, 500);  // restarted after the first run
    // The clock is now at 3600 ms, past the text's 2900, so the state has moved on.
    run(3000);
    EXPECT_EQ(h.state, 35);
}

TEST_F(HeroTest, TheSameStateTwiceRestartsNothing) {
    h.say(kHeroGreeting);
    // The clock has to move first, or a restarted timer would have the same start as the old one.
    run(500);
    Hero::Timer before = h.animationTimer;
    // An unchanged generator state shows that the second call made no new draw.
    uint32_t random = h.randomState;
    h.say(kHeroGreeting);
    EXPECT_EQ(h.animationTimer.start, before.start);
    EXPECT_EQ(h.randomState, random);
}

TEST_F(HeroTest, SpeechLastsATenthOfASecondPerCharacterOfTheFirstTwoLines) {
    h.setLine(4, 1, "abc");
    h.setLine(4, 2, "defg");
    h.setLine(4, 3, "a third line that does not count");
    // Seven characters alone would give 700 ms; 1000 ms is the shortest a text lasts. The 32
    // characters of the third line would have pushed it well past that.
    EXPECT_EQ(h.speechDuration(4), 1000);  // 7 characters
    h.setLine(4, 1, "twelve chars");
    h.setLine(4, 2, "thirteen char");
    EXPECT_EQ(h.speechDuration(4), 2500);  // 25 characters
    h.say(kHeroMode);
    // Both timers get the same length, so the words and the state end together.
    EXPECT_EQ(h.messageTimer.duration, 2500);
    EXPECT_EQ(h.stateTimer.duration, 2500);
}

TEST_F(HeroTest, LinesAreCutAtThirtyOneCharacters) {
    h.setLine(7, 2, "0123456789012345678901234567890123456789");
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(h.messages[7][1])),
              u"0123456789012345678901234567890");
}

TEST_F(HeroTest, TheScreensCallsReachTheProgramsHero) {
    heroSay(kHeroGreeting);  // no hero yet: nothing happens
    EXPECT_EQ(heroGreeting(), 0);
    hero = &h;
    heroSetGreetingName("Marina");
    heroSay(kHeroGreeting);
    EXPECT_EQ(heroGreeting(), 1);
    // The name takes the second line of message 1, the greeting.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(h.messages[1][1])), u"Marina");
    heroSetOffset(-204, -4);
    EXPECT_EQ(h.offsetX, -204);
    heroSay(kHeroHidden);
    EXPECT_EQ(heroGreeting(), 0);
    // The hero belongs to this test, so the global pointer must not outlive it.
    hero = nullptr;
}

TEST_F(HeroTest, ANewLanguageKeepsTheNameInTheGreeting) {
    testsupport::ScratchDir dir;
    // Drops ini data loaded earlier, so that the files written next are the ones read.
    iniFreeAll();
    testsupport::writeFile("data/translation.ini",
                           "[hero]\r\nMenuHello1=Hello\r\nMenuHello2=friend\r\n"
                           "OptionsLanguage1=Which language?\r\n");
    // The French file has neither MenuHello2 nor OptionsLanguage1. The first would fall back to
    // "friend", but the player's name must win; the second falls back to the English text.
    testsupport::writeFile("data/lang/fr/translation.ini", "[hero]\r\nMenuHello1=Coucou\r\n");
    hero = &h;
    heroSetGreetingName("Marina");
    textSetLanguage("fr");
    heroReloadTexts();
    auto line = [&](int m, int l) {
        return std::u16string(reinterpret_cast<const char16_t*>(h.messages[m][l]));
    };
    EXPECT_EQ(line(1, 0), u"Coucou");
    EXPECT_EQ(line(1, 1), u"Marina");
    EXPECT_EQ(line(37, 0), u"Which language?");  // not translated yet: English
    // The language is shared by the whole program, so it is put back for later tests.
    textSetLanguage("en");
    hero = nullptr;
    iniFreeAll();
}

TEST_F(HeroTest, IdleChoosesFromTheRandomValue) {
    // The draw r x 200 / 32768 picks: below 4 stop1, 8 stop2, 12 stop3, 24 stop6, 28 stop8, 36 stop10.
    struct Case {
        int bucket, animation, withoutIt;  // without it, the next rule that applies
    };
    // A missing animation passes the draw to the next higher limit: 0 is below 4 but also below 8,
    // so without animation 4 it gives 5. Past the last limit, 36, only animation 3 is left.
    const Case cases[] = {{0, 4, 5},    {5, 5, 6},   {10, 6, 9}, {20, 9, 11},
                          {26, 11, 13}, {30, 13, 3}, {100, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("bucket " + std::to_string(c.bucket));
        for (bool present : {true, false}) {
            if (!present && c.animation != 3) drop(c.animation);
            // Find a generator state whose next draw falls in the bucket.
            uint32_t seed = 0;
            // Repeats the hero's own generator step to look ahead one draw. Seed 0 gives 2531011,
            // whose upper bits are 38, and 38 x 200 / 32768 is 0, so it serves bucket 0.
            for (;; ++seed) {
                uint32_t next = seed * 214013u + 2531011u;
                if (int((next >> 16) & 0x7FFF) * 200 / 32768 == c.bucket) break;
            }
            h.say(kHeroHidden);
            h.say(kHeroIdle);
            // A timer of length 0 is over at once, so update(0) chooses again without moving the
            // clock.
            h.animationTimer = {h.clock, 0};  // the last idle animation is over
            // Set after both say() calls, so that no draw made there can use up the seed.
            h.randomState = seed;
            h.update(0);
            EXPECT_EQ(h.animation, present ? c.animation : c.withoutIt);
            if (!present && c.animation != 3) give(c.animation, c.animation * 100);
        }
    }
}

TEST_F(HeroTest, OnlyStopZeroMeansTheIdleHeroRepeatsIt) {
    // These are all the alternatives to animation 3. That one lasts 300 ms, so each run below
    // covers one play and the loop gives about 200 choices.
    for (int a : {4, 5, 6, 9, 11, 13}) drop(a);
    h.say(kHeroIdle);
    for (int i = 0; i < 200; ++i) {
        run(300);
        EXPECT_EQ(h.animation, 3);
    }
}

TEST_F(HeroTest, StrokingForASecondMakesItLaugh) {
    h.say(kHeroIdle);
    LPARAM inside = MAKELPARAM(520, 400), outside = MAKELPARAM(10, 10);
    // Continuous moves 50 ms apart for a second: the laugh.
    for (int t = 0; t < 1000; t += 50) {
        h.mouseMove(inside);
        run(50);
        EXPECT_EQ(h.state, 1);
    }
    // The loop's last move came at 950 ms; this one, at 1000 ms, completes the second.
    h.mouseMove(inside);
    EXPECT_EQ(h.state, 50);

    // A pause longer than 100 ms starts the count again; leaving the hero does too.
    run(5000);
    ASSERT_EQ(h.state, 1);
    for (int t = 0; t < 900; t += 50) {
        h.mouseMove(inside);
        run(50);
    }
    // The last move was at 850 ms and the next comes at 1050, a gap of 200 ms. If the count went
    // on across it, that move would bring a laugh that is still running at the check below.
    run(150);
    for (int t = 0; t < 900; t += 50) {
        h.mouseMove(inside);
        run(50);
    }
    h.mouseMove(outside);
    run(50);
    h.mouseMove(inside);
    EXPECT_EQ(h.state, 1);

    // In state 0 the hero takes no notice.
    h.say(kHeroHidden);
    for (int t = 0; t < 2000; t += 50) {
        h.mouseMove(inside);
        run(50);
    }
    EXPECT_EQ(h.state, 0);
}

TEST_F(HeroTest, EmptyEntriesPlayNothingAndEndTheirState) {
    drop(36);
    drop(28);
    h.say(kHeroScoresIn);  // scores_in is missing
    EXPECT_EQ(h.state, 32);
    // With no animation to wait for, the first update already ends the state.
    h.update(25);
    EXPECT_EQ(h.state, 7);  // on to the scores comment at once
    drop(2);
    h.say(kHeroGreeting);  // no wave: the greeting still shows, for as long as its words take
    EXPECT_EQ(h.message, 1);
    // The five-character text lasts 1000 ms, so 1100 ms is enough to reach idle.
    run(1100);
    EXPECT_EQ(h.state, 1);
}

}  // namespace
