// Level keys, mirroring, track files and their reading of positions and tunnels.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "rules/levelrunner.h"

using namespace gameplaytest;

TEST(LevelConfig, ClampsDefaultsAndDifficulty) {
    struct Case {
        const char* keys;
        int difficulty;
        Fixed12 vMinStart, vMinFinish, vMaxFinish, velMin, velMax;
        int timeGamePlay, bubbleFinish, bonusFinish, scoreStars;
    };
    const Case cases[] = {
        // finish values below the start are raised; missing entry speeds and ramp length take defaults
        {"vMinStart=0.5\nvMinFinish=0.25\nvMaxStart=1\nvMaxFinish=0.5\nBubbleStart=4\nBubbleFinish=2\n"
         "BonusStart=3\nBonusFinish=1\nscoreStars=100",
         1, 2048, 2048, 4096, 40960, 81920, 1200000, 4, 3, 100},
        // difficulty 2: 1.0 x 1.2 x 4096 truncated; the reward factor 1.5
        {"vMinStart=1\nvMinFinish=1\nvMaxFinish=1\nVelocityStartMin=3.5\nVelocityStartMax=4\nTimeGamePlay=0\n"
         "scoreStars=101",
         2, 4915, 4915, 4915, 14336, 16384, 1200000, 0, 0, 151},
        // difficulty 3 plays faster still and pays twice
        {"vMinStart=1\nTimeGamePlay=9000\nscoreStars=100", 3, 5734, 5734, 0, 40960, 81920, 9000, 0, 0, 200},
        // speeds and scaled scores that do not fit their fields read as missing
        {"vMinStart=1e300\nvMaxFinish=-1e300\nVelocityStartMin=1e30\nscoreStars=2000000000", 3, 0, 0, 0,
         40960, 81920, 1200000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Fixture fx;
        LevelRunner runner;
        FixtureLevel level;
        level.modeKeys = c.keys;
        ASSERT_TRUE(fx.load(runner, level, 0, c.difficulty));
        const LevelConfig& cfg = runner.rules().cfg;
        EXPECT_EQ(cfg.vMinStart, c.vMinStart);
        EXPECT_EQ(cfg.vMinFinish, c.vMinFinish);
        EXPECT_EQ(cfg.vMaxFinish, c.vMaxFinish);
        EXPECT_EQ(cfg.velocityStartMin, c.velMin);
        EXPECT_EQ(cfg.velocityStartMax, c.velMax);
        EXPECT_EQ(cfg.timeGamePlay, c.timeGamePlay);
        EXPECT_EQ(cfg.bubbleFinish, c.bubbleFinish);
        EXPECT_EQ(cfg.bonusFinish, c.bonusFinish);
        EXPECT_EQ(cfg.scoreStars, c.scoreStars);
    }
}

TEST(LevelConfig, RampsAreExactAndDoNotOverflow) {
    LevelConfig cfg;
    cfg.timeGamePlay = 1200000;
    cfg.bubbleStart = 3;
    cfg.bubbleFinish = 7;
    EXPECT_EQ(cfg.colourCount(0), 3);
    EXPECT_EQ(cfg.colourCount(299999), 3);
    EXPECT_EQ(cfg.colourCount(300000), 4);
    EXPECT_EQ(cfg.colourCount(5000000), 7);
    // a change of 2 units per tick over the default ramp would overflow a 32-bit product
    cfg.vMinStart = 4096;
    cfg.vMinFinish = fxFromInt(3);
    EXPECT_EQ(cfg.vMin(600000), fxFromInt(2));
    EXPECT_EQ(cfg.vMin(1200000), fxFromInt(3));
}

TEST(LevelConfig, MirroringMovesGunTracksAndShell) {
    Fixture fx;
    LevelRunner runner;
    FixtureLevel level;
    level.modeKeys = "xmul=-1\nymul=-1";
    level.trackFiles = {"3 10\n100 100\n110 100\n120 100\n"};
    level.trackKeys = {"xsFinish=1\nysFinish=1\nxFinish=200\nyFinish=50"};
    ASSERT_TRUE(fx.load(runner, level));
    const GameRules& r = runner.rules();
    EXPECT_EQ(r.gunX, 640 - 320);
    EXPECT_EQ(r.gunY, 480 - 400);
    // track x: 640 - x; track y: the file's upward y flipped back, so file y 100 is screen y 100
    EXPECT_EQ(r.tracks[0].points[0].x, (640 - 100) * 4096);
    EXPECT_EQ(r.tracks[0].points[0].y, fxFromInt(100));
    EXPECT_EQ(r.tracks[0].steps[1].x, -4096);
    // the shell: signed sizes flip, and the anchor moves by the full size on both axes
    EXPECT_EQ(r.tracks[0].finishW, -80);
    EXPECT_EQ(r.tracks[0].finishH, -80);
    EXPECT_EQ(r.tracks[0].finishX, 640 - 200 - 80);
    EXPECT_EQ(r.tracks[0].finishY, 480 - 50 - 80);
}

TEST(LevelConfig, TrackKeysStopAtTheFirstGap) {
    const struct {
        const char* geometry;
        int tracks;
    } cases[] = {
        {"track0=\ntrack1=a\n", 0},
        {"track0=a\ntrack2=a\n", 1},
        {"track0=a\ntrack1=a\ntrack2=a\n", 3},
        {"track0=a\ntrack1=missing\ntrack2=a\n", 2},  // an unreadable track file is left out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.geometry);
        Fixture fx;
        fx.write("data/adventure.ini", "[0]\nlevel=g\nxmul=1\nymul=1\n");
        fx.write("data/levels.ini", std::string("[g]\n") + c.geometry +
                                        "[a]\ntrack=data/a.trk\n[missing]\ntrack=data/none.trk\n");
        fx.write("data/a.trk", straightTrack(10, 8, 0, 100));
        LevelRunner runner;
        EXPECT_EQ(runner.load(fx.root().c_str(), 0, 0), c.tracks > 0);
        EXPECT_EQ(runner.rules().trackCount, c.tracks);
    }
}

TEST(Track, FilesAreCutOrRefused) {
    Fixture fx;
    std::string big = straightTrack(1200, 1, 0, 0);
    const struct {
        std::string text;
        int points, step;
    } cases[] = {
        {"3 10\n0 480\n10 480\n20 480\n", 3, 10},
        {big, 1000, 1},
        {"-3 10\n0 0\n1 1\n2 2\n", 0, 0},
        {"3 0\n0 0\n1 1\n2 2\n", 0, 0},
        {"3 600\n0 0\n1 1\n2 2\n", 0, 0},
        {"5 10\n0 0\n10 0\n20 0\n", 3, 10},  // the file ends early: the points it has
        {"1 10\n0 0\n", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        fx.write("t.trk", c.text);
        TrackPath path;
        EXPECT_EQ(loadTrackFile(path, (fx.root() + "t.trk").c_str(), 0, 0, 1, 1, 480), c.points > 0);
        EXPECT_EQ(path.pointCount, c.points);
        EXPECT_EQ(path.step, c.step);
    }
    TrackPath none;
    EXPECT_FALSE(loadTrackFile(none, (fx.root() + "absent.trk").c_str(), 0, 0, 1, 1, 480));
}

TEST(Track, PointsAtPositions) {
    Fixture fx;
    // the example of three points ten units apart, and a 300-pixel segment that needs a wide intermediate
    fx.write("t.trk", "3 10\n0 480\n10 480\n20 470\n");
    fx.write("long.trk", "2 1\n0 0\n300 0\n");
    TrackPath path, wide;
    ASSERT_TRUE(loadTrackFile(path, (fx.root() + "t.trk").c_str(), 0, 0, 1, 1, 480));
    ASSERT_TRUE(loadTrackFile(wide, (fx.root() + "long.trk").c_str(), 0, 0, 1, 1, 480));
    EXPECT_EQ(trackLength(path), 30);
    EXPECT_EQ(path.steps[0].x, 4096);
    EXPECT_EQ(path.steps[1].x, 4096);
    EXPECT_EQ(wide.steps[1].x, fxFromInt(300));

    const struct {
        Fixed12 pos;
        bool found;
        Fixed12 x, y;
    } cases[] = {
        {0, true, 0, 0},
        {fxFromInt(10), true, fxFromInt(10), 0},                        // frac 0 is the point itself
        {fxFromInt(20), false, 0, 0},                                   // (pointCount - 1) x step: no point
        {fxFromInt(20) - 1, true, fxFromInt(10) + 63 * 640, 63 * 640},  // one unit less: the last segment
        {fxFromInt(15), true, fxFromInt(15), fxFromInt(5)},
        {fxFromInt(-5), false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        FxPoint p{-1, -1}, d{-1, -1};
        EXPECT_EQ(trackPointAt(path, c.pos, &p, &d), c.found);
        if (c.found) {
            EXPECT_EQ(p.x, c.x);
            EXPECT_EQ(p.y, c.y);
        } else {
            EXPECT_EQ(p.x, -1);  // outputs untouched
        }
    }
}

TEST(Track, TunnelSizes) {
    Track track;
    track.tunnels[0] = {100, 200};
    track.tunnels[1] = {195, 300};  // overlaps the first near its exit
    const struct {
        int u;
        bool visible;
        int size;
    } cases[] = {
        {90, true, 32},   {93, true, 28},  {100, true, 0},   {101, false, 32},
        {199, false, 32}, {200, false, 0}, {204, false, 16}, {207, false, 28},
        {300, true, 0},   {305, true, 20}, {308, true, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.u);
        bool visible;
        uint8_t size;
        trackTunnelLook(track, c.u * 4096, &visible, &size);
        EXPECT_EQ(visible, c.visible);
        EXPECT_EQ(size, c.size);
    }
}

TEST(LevelConfig, SequencesAndPointFiles) {
    Fixture fx;
    LevelRunner runner;
    FixtureLevel level;
    level.geometryKeys = "flevel=data/f.lvl";
    level.modeKeys = "fgun=data/f.gun\npuzzlepoint=data/p.pts";
    fx.write("data/f.lvl", std::string(1500, '\x02'));
    fx.write("data/f.gun", std::string("\x01\x82\x0b", 3));
    fx.write("data/p.pts", "2\n100 400 5 -5\n200 300 0 1\n");
    ASSERT_TRUE(fx.load(runner, level, 2));
    const LevelConfig& cfg = runner.rules().cfg;
    EXPECT_EQ(cfg.flevel[1023], 2);
    EXPECT_EQ(cfg.fgun[2], 0x0b);
    EXPECT_EQ(cfg.fgun[3], 0xFF);
    ASSERT_EQ(cfg.targetCount, 2);
    EXPECT_EQ(cfg.targets[0].point.y, fxFromInt(80));
    EXPECT_EQ(cfg.targets[0].ey, -5);
    // the gun was loaded from the fixed sequence: byte 0, then a random colour at byte 1
    EXPECT_EQ(runner.gunColour(false), 1);
    EXPECT_EQ(runner.rules().fgunPos, 1);
}

TEST(LevelConfig, MissingOrBrokenFilesGiveALevelThatCannotCrash) {
    const struct {
        const char* name;
        const char* modeFile;
        const char* levels;
    } cases[] = {
        {"no files at all", nullptr, nullptr},
        {"no section for the level", "[7]\nlevel=g\n", "[g]\ntrack0=a\n[a]\ntrack=data/a.trk\n"},
        {"geometry missing", "[0]\nlevel=nowhere\nnElem=10\n", "[g]\n"},
        {"track file missing", "[0]\nlevel=g\nnElem=10\n", "[g]\ntrack0=a\n[a]\ntrack=data/none.trk\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture fx;
        if (c.modeFile) fx.write("data/adventure.ini", c.modeFile);
        if (c.levels) fx.write("data/levels.ini", c.levels);
        fx.write("data/a.trk", straightTrack(10, 8, 0, 100));
        LevelRunner runner;
        EXPECT_FALSE(runner.load(fx.root().c_str(), 0, 0));
        runner.tick(400);
        runner.fire();
        runner.tick(40);
        EXPECT_FALSE(runner.lost());
    }
}

TEST(LevelConfig, ALevelPackKeepsItsGeometryBesideItsLevelsAndMayBeShort) {
    const std::string own = "[own]\nxgun=100\nygun=400\ntrack0=own_t\n[own_t]\ntrack=data/a.trk\n";
    const std::string game = "[own]\nxgun=500\nygun=400\ntrack0=game_t\n[game_t]\ntrack=data/a.trk\n";
    const struct {
        const char* name;
        std::string modeGeometry, levelsIni;
        int gunX;  // 0: no usable level
    } cases[] = {
        {"in data/levels.ini", "", game, 500},
        {"in the mode file", own, "[other]\n", 100},
        {"in both: data/levels.ini holds", own, game, 500},
        {"in neither", "", "[other]\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture fx;
        fx.write("data/endless.ini",
                 "[0]\nlevel=own\nnElem=10\n[1]\nlevel=own\n[3]\nlevel=own\n" + c.modeGeometry);
        fx.write("data/levels.ini", c.levelsIni);
        fx.write("data/a.trk", straightTrack(100, 8, 0, 100));
        iniFreeAll();
        LevelRunner runner;
        EXPECT_EQ(runner.load(fx.root().c_str(), MODE_ENDLESS, 0), c.gunX != 0);
        if (c.gunX) {
            EXPECT_EQ(runner.rules().gunX, c.gunX);
        }
        // Level 2 is missing: the pack ends after level 1, and level 3 is never reached.
        EXPECT_EQ(levelCount(fx.root().c_str(), MODE_ENDLESS), 2);
    }
}

TEST(LevelConfig, AbsurdNumbersStayInRange) {
    Fixture fx;
    LevelRunner runner;
    FixtureLevel level;
    level.trackFiles = {"4 8\n999999999999 -999999999999\n99999999999 5\n-7 7\n-99999999999 -35\n"};
    // a mirror factor far beyond -1/1 times the gun's and shell's places would overflow 32 bits
    level.modeKeys = "nElem=20\npuzzlepoint=data/p.pts\nxmul=15555555";
    level.trackKeys = {"xsFinish=2147483647\nysFinish=1\nxFinish=320\nyFinish=50"};
    fx.write("data/p.pts", "2\n2147483647 -2147483648 1 1\n-2147483648 2147483647 1 1\n");
    ASSERT_TRUE(fx.load(runner, level, MODE_STRATEGY));
    const GameRules& r = runner.rules();
    EXPECT_EQ(r.tracks[0].points[0].x, fxFromInt(32767));
    EXPECT_EQ(r.tracks[0].points[3].x, fxFromInt(-32768));
    EXPECT_EQ(r.cfg.targets[0].point.x, fxFromInt(32767));
    EXPECT_EQ(r.gunX, 32767);
    EXPECT_EQ(r.tracks[0].finishX, 32767);
    EXPECT_EQ(r.tracks[0].finishW, 32767);
    // the chain runs on it, a shot flies and the pearls are hit-tested without overflow
    runner.tick(400);
    runner.aimAt(320, 0);
    runner.fire();
    runner.tick(200);
    SUCCEED();
}

TEST(Track, PreviewMarkerAndShell) {
    Fixture fx;
    LevelRunner runner;
    RecordingEvents rec;
    FixtureLevel level;
    level.modeKeys = "nElem=5";
    ASSERT_TRUE(fx.load(runner, level));
    runner.setEvents(&rec);
    GameRules& r = runner.rules();
    const Track& t = r.tracks[0];
    runner.tick(121);  // the last tick ran at 3000 ms: half the preview
    EXPECT_EQ(t.markerPos, fxFromInt(400));
    EXPECT_TRUE(t.markerFlags & (1u << 6));
    EXPECT_EQ(fxToPixel(t.markerPoint.x), 20 + 400);
    runner.tick(104);
    r.updateShells();  // at 5600 ms the marker is 93.3 % along: frame round(90 x 0.133) = 12
    EXPECT_EQ(t.shellFrame, 12);
    EXPECT_EQ(rec.count("open"), 1);
    r.updateShells();
    EXPECT_EQ(rec.count("open"), 1);  // only a change of frame sounds

    const struct {
        double f;
        int frame;
    } frames[] = {{0.0, 0}, {0.8, 0}, {0.806, 1}, {0.9, 9}, {0.99, 17}, {1.0, 17}};
    for (const auto& c : frames) EXPECT_EQ(trackShellFrame(c.f), c.frame) << c.f;

    Track glow;
    glow.shellFrame = 5;
    glow.shellGlowRising = 1;
    for (int i = 0; i < 17; ++i) trackShellGlowStep(glow);
    EXPECT_EQ(glow.shellGlow, 255);
    EXPECT_FALSE(glow.shellGlowRising);
    trackShellGlowStep(glow);
    EXPECT_EQ(glow.shellGlow, 240);
    glow.shellFrame = 1;  // a barely open shell holds a rising glow
    glow.shellGlow = 30;
    glow.shellGlowRising = 1;
    trackShellGlowStep(glow);
    EXPECT_EQ(glow.shellGlow, 30);
}
