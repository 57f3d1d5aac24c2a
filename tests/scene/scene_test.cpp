// The game scene headless: its HUD, the timeline, the win and the defeat, and the floating messages.
#include "scene/gamescene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/ini.h"
#include "gfx/gfx_support.h"
#include "gfx/renderer.h"
#include "gfx/sprite.h"
#include "platform/win32.h"
#include "rules/level_fixture.h"
#include "sound/sound.h"
#include "ui/padstate.h"
#include "ui/screenstack.h"
#include "ui/slider.h"

using namespace gameplaytest;

namespace {

std::string text8(const Wnd* w) {
    char out[256];
    w->getText(out);
    return out;
}

class SceneTest : public gfxtest::GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        iniFreeAll();
        const std::string src = SPINDREL_SOURCE_DIR "/data/";
        ::mkdir("data", 0755);
        testsupport::writeFile("data/interface.ini", testsupport::readFile(src + "interface.ini"));
        testsupport::writeFile("data/translation.ini", testsupport::readFile(src + "translation.ini"));
        std::memset(&profile, 0, sizeof profile);
        profile.sensitivity = 1.0f;
        profile.difficulty = 1;
        profile.lives[0] = 3;
        upgradesReset();
        sndInit(nullptr);
        Desktop = new Wnd;
        gameSceneSetFlow(nullptr);
        padState = PadState{};
    }
    void TearDown() override {
        showOnly(nullptr);
        Desktop->destroy(1);
        Desktop = nullptr;
        sndDone();
        iniFreeAll();
        GfxTest::TearDown();
    }
    // Writes the level (a straight track of 800 units) and puts a scene for it on the Desktop.
    GameScene* start(int mode, int level,
                     const std::string& keys =
                         "nElem=30\nVelocityStartMin=2\nVelocityStartMax=2\n"
                         "vMinStart=0.5\nvMaxStart=0.5\nvMinFinish=0.5\nvMaxFinish=0.5\n") {
        FixtureLevel fl;
        fl.modeKeys = keys;
        LevelRunner unused;
        fx.load(unused, fl, mode);
        // The fixture writes section 0; the level index only shows in the HUD and the end phase.
        profile.mode = mode;
        profile.levelReached[mode] = 0;
        root = fx.root();
        auto* s = new GameScene(0, root.c_str());
        s->rules.cfg.levelIndex = level;
        s->rules.cfg.lastLevel = kLastLevelIndex;  // one section stands for a mode of 40 levels
        showOnly(s);
        return s;
    }
    void ticks(int n) {
        for (int i = 0; i < n && Desktop->childCount(); ++i) Desktop->update(25);
    }
    GameScene* top() const {
        return Desktop->childCount() ? dynamic_cast<GameScene*>(Desktop->children[Desktop->childCount() - 1])
                                     : nullptr;
    }
    Fixture fx;
    std::string root;
};

}  // namespace

TEST_F(SceneTest, HudShowsLevelOneForIndexZeroAndHidesByMode) {
    GameScene* s = start(0, 0);
    ASSERT_NE(s->findChild("level"), nullptr);
    EXPECT_EQ(text8(s->findChild("level")), "1");
    EXPECT_FALSE(s->findChild("lives")->hidden);
    EXPECT_TRUE(s->findChild("getready_table")->hidden);
    EXPECT_TRUE(s->findChild("get")->hidden);
    for (const char* name : {"aqwaSmall", "lives", "livesname"})
        EXPECT_FALSE(s->findChild(name)->hidden) << name;
    EXPECT_FALSE(s->findChild("starssprite")->hidden);
    EXPECT_TRUE(s->findChild("shotssprite")->hidden);
    // Puzzle's plate counts shots under their own icon; lives and their icon show only in adventure.
    GameScene* p = start(1, 0);
    for (const char* name : {"starssprite", "lives", "livesname", "aqwaSmall"})
        EXPECT_TRUE(p->findChild(name)->hidden) << name;
    EXPECT_FALSE(p->findChild("shotssprite")->hidden);
    EXPECT_FALSE(p->findChild("stars")->hidden);
    for (int mode : {2, 3}) {
        GameScene* e = start(mode, 0);
        for (const char* name :
             {"stars", "level_podr", "starssprite", "shotssprite", "bar", "lives", "livesname", "aqwaSmall"})
            EXPECT_TRUE(e->findChild(name)->hidden) << mode << " " << name;
    }
}

TEST_F(SceneTest, TheProgressTubeFillsAsTheLevelsPearlsAreDestroyed) {
    GameScene* s = start(0, 0);
    auto* bar = dynamic_cast<GaugeWnd*>(s->findChild("bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getValue(), 0.9f);
    ticks(9000 / 25);
    GameRules& r = s->rules;
    ASSERT_GT(r.pearlsOnTracks, 4);
    // Four pearls of the chain gone: the gauge heads for 1 - 4/30 (its picture is drawn from the bottom up
    // to 1 - value, so the tube fills).
    int gone = 0;
    for (Pearl& p : r.pearls)
        if (p.state() == PEARL_CHAIN && gone < 4) p.setState(PEARL_POPPING), ++gone;
    ticks(1);
    EXPECT_NEAR(bar->getValue(), 1.0f - 4.0f / 30.0f, 1e-5);
}

TEST_F(SceneTest, MissingHudSectionsAreLeftOut) {
    testsupport::writeFile("data/interface.ini", "[main]\nx=0\ny=0\nxs=640\nys=480\n[level]\ntype=sprite\n");
    iniFreeAll();
    GameScene* s = start(0, 0);
    EXPECT_EQ(s->findChild("scores"), nullptr);
    EXPECT_EQ(text8(s->findChild("level")), "1");
    ticks(400);  // the timed texts find no words and go on
    EXPECT_EQ(top(), s);
}

// Every pair of sliding words a mode uses is there whole, with the full HUD beside it: strategy's "Save the
// fish!" lost its second word once the HUD had grown past what a window holds.
TEST_F(SceneTest, EachModeSlidesInBothWordsOfItsPairs) {
    const std::string chain = "nElem=30\nvMinStart=0.5\nvMaxStart=0.5\nvMinFinish=0.5\nvMaxFinish=0.5\n";
    fx.write("data/s.pts", "1\n300 300 0 40\n");
    struct Case {
        int mode;
        std::string keys;  // what keeps the level going through its opening
        const char* opening[2];
        std::vector<const char*> others;
    } cases[] = {
        {0,
         "",
         {"get", "ready"},
         {"g", "o", "game", "over", "you_have", "left_life", "last", "life_left", "congr", "you_win"}},
        {1, "nShot=30\n", {"get", "ready"}, {"g", "o", "game", "over", "congr", "you_win"}},
        {2,
         "puzzlepoint=data/s.pts\n",
         {"save", "fish"},
         {"g", "o", "game", "over", "leve", "lup", "congr", "you_win"}},
        {3, "", {"get", "ready"}, {"g", "o", "game", "over", "congr", "you_win"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        GameScene* s = start(c.mode, 0, chain + c.keys);
        for (const char* word : c.others) EXPECT_NE(s->findChild(word), nullptr) << word;
        ticks(2000 / 25);
        for (const char* word : c.opening) {
            Wnd* w = s->findChild(word);
            ASSERT_NE(w, nullptr) << word;
            EXPECT_FALSE(w->hidden) << word;
        }
    }
}

TEST_F(SceneTest, EnterDuringThePreviewSkipsToSixSecondsWithGetReadyStillShown) {
    GameScene* s = start(0, 0);
    ticks(2000 / 25);
    ASSERT_FALSE(s->findChild("get")->hidden);
    s->keyDown(VK_RETURN, 0);
    EXPECT_EQ(s->rules.time, kPreviewMs);
    EXPECT_FALSE(s->findChild("get")->hidden);
    EXPECT_FALSE(s->findChild("ready")->hidden);
    ticks(1);
    EXPECT_FALSE(s->findChild("g")->hidden);  // "g" "o" come in as the chain starts
    ticks(2);
    bool rolling = false;
    for (const Pearl& p : s->rules.pearls) rolling |= p.state() == PEARL_CHAIN;
    EXPECT_TRUE(rolling);
}

TEST_F(SceneTest, TheDefeatsPanelTakesThePlaceOfTheGetReadyBoxAndItsWords) {
    struct Case {
        int defeatAt;  // ms into the level
        bool tableShownBefore;
    } cases[] = {{7000, true}, {500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defeatAt);
        GameScene* s = start(0, 0);
        ticks(c.defeatAt / 25);
        s->rules.defeat();
        ticks(1000 / 25 - 1);
        EXPECT_EQ(s->findChild("getready_table")->hidden, c.tableShownBefore ? 0 : 1);
        ticks(1 + 200 / 25);  // the panel is shown 1 s into the defeat; the old words slide out in 100 ms
        EXPECT_FALSE(s->findChild("bonus")->hidden);
        EXPECT_TRUE(s->findChild("getready_table")->hidden);
        for (const char* word : {"get", "ready"}) EXPECT_TRUE(s->findChild(word)->hidden) << word;
        for (const char* word : {"you_have", "left_life"}) EXPECT_FALSE(s->findChild(word)->hidden) << word;
    }
}

TEST_F(SceneTest, WinningRunsTheBonusThenAdvancesTheLevel) {
    GameScene* s = start(0, 0);
    ticks(9000 / 25);
    s->debugWord("pwin");
    ticks((2000 + 600) / 25);
    EXPECT_FALSE(s->findChild("bonusNumber")->hidden);
    EXPECT_GT(s->rules.levelBonus, 0);
    const int32_t score = profile.score[0];
    ticks(5000 / 25);
    GameScene* next = top();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, s);
    EXPECT_EQ(profile.levelReached[0], 1);
    EXPECT_GT(profile.score[0], score);  // the bonus joined the score
}

TEST_F(SceneTest, WinningTheLastLevelShowsCongratulationsAndNoBonus) {
    GameScene* s = start(0, kLastLevelIndex);
    ticks(9000 / 25);
    s->debugWord("pwin");
    ticks((2000 + 1000) / 25);
    EXPECT_FALSE(s->findChild("congr")->hidden);
    EXPECT_FALSE(s->findChild("you_win")->hidden);
    EXPECT_TRUE(s->findChild("bonusNumber")->hidden);
    const int32_t score = profile.score[0];
    ticks(5000 / 25);
    EXPECT_EQ(profile.score[0], score);
    EXPECT_NE(top(), s);
}

TEST_F(SceneTest, DuringTheDefeatTheChainStandsAndVanishesFromTheFront) {
    GameScene* s =
        start(0, 0, "nElem=30\nVelocityStartMin=2\nVelocityStartMax=2\nvMinStart=0.5\nvMaxStart=0.5\n");
    ticks(9000 / 25);
    s->debugWord("pdefeat");
    Fixed12 before[kPearlCount];
    for (int i = 0; i < kPearlCount; ++i) before[i] = s->rules.pearls[i].pos;
    ticks(3000 / 25);
    int left = 0, popped = 0;
    for (int i = 0; i < kPearlCount; ++i) {
        const Pearl& p = s->rules.pearls[i];
        if (p.state() == PEARL_CHAIN) {
            ++left;
            EXPECT_EQ(p.pos, before[i]);
        }
        popped += p.state() == PEARL_POPPING;
    }
    EXPECT_GT(popped, 0);
    EXPECT_GT(left, 0);  // the rear of the chain is still there
    ticks(2100 / 25);
    EXPECT_NE(top(), s);  // replayed
    EXPECT_EQ(profile.lives[0], 2);
}

TEST_F(SceneTest, PuzzleLastShotLeavingTheScreenIsADefeatOnTheNextTick) {
    GameScene* s = start(1, 0,
                         "nElem=30\nnShot=2\nVelocityStartMin=2\nVelocityStartMax=2\nvMinStart=0.5\n"
                         "vMaxStart=0.5\n");
    GameRules& r = s->rules;
    ticks(8100 / 25);
    ASSERT_FALSE(r.lost());
    ASSERT_EQ(r.cfg.nShot, 1);  // loading the gun took one
    r.setAngle(0x200000);       // straight up, past the chain's front
    s->keyDown(VK_RETURN, 0);
    ticks(2);
    ASSERT_TRUE(r.shotPending);
    int flying = 0;
    while (r.shotPending && flying < 100) ticks(1), ++flying;
    EXPECT_LT(flying, 100);
    ticks(1);
    EXPECT_TRUE(r.lost());
    EXPECT_EQ(top(), s);
}

// A picture whose left half is red and right half blue shows which way a pearl was turned.
void registerHalves(const char* name) {
    std::vector<uint32_t> px(32 * 32);
    for (int i = 0; i < 32 * 32; ++i) px[size_t(i)] = (i % 32) < 16 ? 0xFFFF0000u : 0xFF0000FFu;
    const std::string file = std::string(name) + ".tga";
    gfxtest::writeTga(file, 32, 32, px);
    auto* sprite = new Sprite;
    ASSERT_TRUE(spriteRegister(sprite, name, file.c_str(), ""));
    sprite->load();
}

TEST_F(SceneTest, ScorePearlsKeepTheirLabelUprightWhicheverWayTheyRoll) {
    for (const char* name : {"green_x2", "green_x3"}) registerHalves(name);
    GameScene* s = start(0, 0);
    GameRules& r = s->rules;
    for (int kind : {KIND_X2, KIND_X3}) {
        for (FxPoint dir : {FxPoint{4096, 0}, FxPoint{0, 4096}, FxPoint{-4096, 0}, FxPoint{0, -4096}}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " dir " << dir.x << "," << dir.y);
            for (Pearl& p : r.pearls) p.setState(PEARL_FREE);
            Pearl& p = r.pearls[r.allocPearl()];
            p.setState(PEARL_CHAIN);
            p.setColour(2);
            p.setKind(kind);
            p.setVisible(true);
            p.time = r.time - 5000;  // past its first blinking seconds
            p.point = {fxFromInt(100), fxFromInt(100)};
            p.dir = dir;
            grBeginFrame();
            s->draw();
            EXPECT_EQ(gfxtest::pixel(92, 100), 0xFFFF0000u);
            EXPECT_EQ(gfxtest::pixel(108, 100), 0xFF0000FFu);
        }
    }
}

TEST_F(SceneTest, APadAimsFiresSwapsAndOpensTheMenu) {
    GameScene* s = start(0, 0);
    struct MenuFlow : SceneFlow {
        Wnd* levelWon(int32_t, int32_t, int) override { return nullptr; }
        void defeat() override {}
        void gameMenu(GameScene*) override { opened = true; }
        bool opened = false;
    } flow;
    gameSceneSetFlow(&flow);
    GameRules& r = s->rules;
    ticks(8100 / 25);
    // The right stick points the gun at once, the left one turns it every tick.
    padState.rightX = 0;
    padState.rightY = -32768;
    ticks(1);
    EXPECT_EQ(r.angle, 0x200001);
    padState = PadState{};
    padState.leftX = -32768;
    ticks(2);
    EXPECT_EQ(r.angle, 0x200001 + 2 * GameRules::stickTurnStep(-1, profile.sensitivity));
    padState = PadState{};
    // A fires, X and B swap; what B means on a menu screen has no say here.
    r.current.setColour(0);
    r.next.setColour(1);
    s->keyDown(VK_PAD_X, 1);
    s->keyUp(VK_PAD_X, 1);
    EXPECT_EQ(r.current.colour(), 1);
    s->keyDown(VK_PAD_B, 1);
    s->keyUp(VK_PAD_B, 1);
    EXPECT_EQ(r.current.colour(), 0);
    EXPECT_FALSE(flow.opened);
    s->keyDown(VK_PAD_A, 1);
    EXPECT_TRUE(r.fireWindow.active(r.time));
    ticks(600 / 25);
    s->keyDown(VK_PAD_RTRIGGER, 1);
    EXPECT_TRUE(r.fireWindow.active(r.time)) << "the right trigger fires too";
    // The D-pad turns as the arrow keys do, its repeats leave the hold alone.
    s->keyDown(VK_PAD_DPAD_LEFT, 1);
    ticks(1);
    s->keyDown(VK_PAD_DPAD_LEFT, 1 | (intptr_t(1) << 30));
    EXPECT_EQ(r.rotLeft, 1);
    EXPECT_LT(r.rotStart, r.time);
    s->keyUp(VK_PAD_DPAD_LEFT, 1);
    EXPECT_EQ(r.rotLeft, 0);
    // Start opens the menu on its release, as Escape does.
    s->keyDown(VK_PAD_START, 1);
    EXPECT_FALSE(flow.opened);
    s->keyUp(VK_PAD_START, 1);
    EXPECT_TRUE(flow.opened);
    // The player's pad pulled out mid-level: the level waits in its menu.
    flow.opened = false;
    s->keyDown(VK_PAD_LOST, 1);
    s->keyUp(VK_PAD_LOST, 1);
    EXPECT_TRUE(flow.opened);
    gameSceneSetFlow(nullptr);
}

// The messages play their sounds: the sound table must stand.
class FloatMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override { sndInit(nullptr); }
    void TearDown() override { sndDone(); }
};

TEST_F(FloatMessagesTest, ARequestWithTenBusySlotsIsDropped) {
    FloatMessages m;
    const uint16_t text[] = {'h', 'i', 0};
    for (int i = 0; i < FloatMessages::kSlots; ++i)
        EXPECT_TRUE(
            m.show(0, text, nullptr, nullptr, nullptr, {640, 440}, {400, 440}, {640, 440}, 250, 1500, 100));
    EXPECT_FALSE(
        m.show(0, text, nullptr, nullptr, nullptr, {640, 440}, {400, 440}, {640, 440}, 250, 1500, 100));
    m.update(250 + 1500 + 100);
    EXPECT_EQ(m.busy(), 0);
}

TEST_F(FloatMessagesTest, LabelsSlideInHoldAndReturnHidden) {
    Wnd word;
    word.x = 160, word.y = 204, word.hidden = 1;
    FloatMessages m;
    ASSERT_TRUE(m.showLabel(0, &word, {-50, 224}, 150, 1000, 100));
    EXPECT_FALSE(word.hidden);
    EXPECT_EQ(word.x, -50);
    m.update(75);
    EXPECT_EQ(word.x, 55);
    m.update(150);
    EXPECT_EQ(word.x, 160);
    m.hideAll();
    m.update(200);
    m.update(300);
    EXPECT_TRUE(word.hidden);
    EXPECT_EQ(word.x, 160);
    EXPECT_EQ(word.y, 204);
}
