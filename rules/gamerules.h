#pragma once
// The rules of one level, headless and deterministic: the tracks and their chains, the pearl table, the
// gun and its shots, matching and scoring. The game scene owns one, feeds it 25 ms ticks and input, and
// draws what it holds; tools copy and step it for look-ahead (a copy shares the player record and the
// events: point them elsewhere with setPlayer and setEvents first). Fields are public: the scene and the
// tools read them to draw and to plan; the scene also sets where its HUD icons sit and what the debug words
// force, and tests lay out situations directly. Play itself changes them only through the operations below.
#include <cstdint>

#include "base/fixed.h"
#include "base/gamestep.h"
#include "base/picture.h"
#include "rules/boss.h"
#include "rules/creature.h"
#include "rules/gameevents.h"
#include "rules/levelconfig.h"
#include "rules/pearl.h"
#include "rules/profile.h"
#include "rules/targets.h"
#include "rules/timerwindow.h"
#include "rules/track.h"

// A level's opening, in ms after it starts: the marker runs along each track until the preview ends, then
// the chains rush in, and then play begins and the gun may fire.
constexpr int32_t kPreviewMs = 6000;
constexpr int32_t kPlayStartMs = 8000;
constexpr int32_t kFullTurn = 0x400000;
constexpr uint8_t kNoColour = 0xFF;

// What the Enter key (or the left button) did.
enum class EnterAction { None, NextLevel, LoseLife, SkipPreview, Fire };

class GameRules {
  public:
    GameRules(Profile& profile, GameEvents* events);

    // Reads the profile's mode, level and difficulty, loads the level from the game folder `root`
    // ("" or a path ending in '/') and loads the gun. restart 1: a replay after a lost life.
    void load(const char* root, int restart, int shellWidth = 80, int shellHeight = 80);
    // One 25 ms step of the game clock.
    void tick();

    // Input.
    void aimAt(int mouseX, int mouseY);
    void setAngle(int32_t a);
    EnterAction pressEnter();
    bool canFire() const;
    bool canSwap() const;
    void pressSwap();
    void arrowDown(bool left);
    void arrowUp(bool left);
    // A game pad: the left stick's sideways push (-1..1, left negative, 0 at rest) turns the gun every tick,
    // faster the further it is pushed and scaled by the aiming speed; the right stick (-32768..32767 each
    // way, y down) points the gun where it points, once pushed past kStickAimZone (false, and the aim
    // unchanged, nearer its centre).
    void setStickTurn(double push) { stickTurn = push; }
    bool aimByStick(int x, int y);
    // How far one tick turns the gun with the left stick pushed so far, in angle units.
    static int32_t stickTurnStep(double push, double sensitivity);
    // The aim angle that points the way a stick at (x, y) points; false near the centre.
    static bool stickAimAngle(int x, int y, int32_t* angle);
    static constexpr int kStickAimZone = 16384;

    // Once per drawn frame: the finish shells open with the chain (or the marker) and say so.
    void updateShells();
    // How far the current pearl has grown back into the gun after a shot, 0..1; 1 before any reload.
    double gunPearlGrowth() const;

    void setEvents(GameEvents* e) { events = e; }
    void setPlayer(Profile* p) { player = p; }
    bool won() const { return wonWindow.start != kWindowInactive; }
    bool lost() const { return defeatWindow.start != kWindowInactive; }
    // A level without a usable track cannot run; the scene ends it.
    bool playable() const { return trackCount > 0; }
    // FNV-1a over the whole rule state (clock, generator, tracks, pearls, gun, counters).
    uint64_t stateHash() const;

    // --- chain (pearl table and tracks) ---
    int allocPearl();
    int newChainPearl(int track, Fixed12 pos);
    void unlinkPearl(int i);
    int groupEnd(int i, bool forward) const;
    void moveGroup(int p, bool forward, Fixed12 distance, Fixed12 speed);
    int randomBelow(int n);
    int newChainColour();
    bool touching(int a, int b) const {
        Fixed12 d = pearls[a].pos - pearls[b].pos;
        return (d < 0 ? -d : d) <= kPearlSpacing;
    }

    // --- gun and shots ---
    static int32_t normalisedAngle(int32_t a);
    void normaliseAngle();
    void placeGunPearls();
    void fireShot();
    void swapGunPearls();
    int nextGunColour();
    void fixGunColours();
    float gunPan() const { return panAt(gunX); }

    // --- matching and scoring ---
    int checkMatch(int x, int level);
    int sameColourRun(int p, bool forward, int* last) const;
    void collapseRange(int a, int b);
    void popPearl(int x);
    void addScore(int32_t points);

    // --- bonuses, boss, creature and targets: their rules fill these in ---
    int fireBonus(int pearl);
    int32_t explode(FxPoint centre, int radius);
    int32_t rocketBlast(FxPoint centre, int radius);
    int32_t upgrade(int kind) const;
    int32_t colourBomb(int colour);
    void catchStar(int pearl);
    void bonusTick();
    void bonusForChainPearl(int pearl, int chainIndex);
    bool shotCatchesCreature(int shot);
    void targetsNearPop(FxPoint point);
    void targetsNearMarker(const Track& track);
    int targetsLeft() const;
    void bossTick();
    int bossShotColour();
    void creatureStart();
    void creaturePickPoint();
    void creatureTick();
    void targetsStart();
    void targetArrives(TargetBubble& b);
    void targetsTick();

    // --- state ---
    Profile* player;  // read: mode, level, difficulty, sensitivity; written: the mode's score
    GameEvents* events;
    LevelConfig cfg;
    Track tracks[kMaxTracks];
    int trackCount = 0;
    Pearl pearls[kPearlCount];

    int32_t time = 0;  // the game clock, ms
    GameRandom rng{125423};
    int32_t pearlsOnTracks = 0;
    int32_t starPearls = 0;
    uint8_t lastColour = kNoColour;
    int32_t flevelPos = 0;
    Fixed12 chainSpeed = 0;
    Fixed12 maxMoveSpeed = 0;
    int32_t chainPearlsCounted = 0;  // chain pearls seen by the last pass over the table

    // windows: T0 level start, T1 end of level, T2 defeat, T3 reload, T4 fire, T5 earthquake, T6 won
    TimerWindow startWindow, endWindow, defeatWindow, reloadWindow, fireWindow, quakeWindow, wonWindow;
    TimerWindow stopWindow, backWindow;

    // gun
    int16_t gunX = 0, gunY = 0;
    int32_t angle = 0;
    Pearl current, next;
    uint8_t rotLeft = 0, rotRight = 0;
    int32_t rotStart = 0;
    double stickTurn = 0;
    int32_t fgunPos = 0;
    int32_t wildShots = 0;
    uint8_t shotPending = 0;

    // matching and scoring
    uint8_t shotCollapses = 0;
    uint8_t inARow = 0;
    uint8_t collapseCount = 0;
    int32_t bestShot = 0;
    int32_t levelBonus = 0;

    // boss, creature, target bubbles
    Boss boss;
    Creature creature;
    TargetBubbles targets;

    // bonuses
    uint8_t help = 0;
    int32_t helpTicks = 0;
    int32_t starMark = 0;           // score at which the last star pearl was placed
    int32_t bonusPick = -1;         // the chain pearl (in pass order) that may get a kind this tick
    uint16_t forcedKinds = 0;       // debug: bit k forces kind k on new bonus pearls
    bool debugBonuses = false;      // the debug display is on: forced kinds apply
    int8_t shakeX = 0, shakeY = 0;  // earthquake offsets, pixels
    int32_t shakeStep = 50;

    void win();
    void defeat();

  private:
    void updateTrack(int k);
    void updateMarker(Track& track);
    void closeGaps(int k, Fixed12 rearValue);
    void pearlPass();
    void flyShot(int s);
    void hitChain(int s, int h);
    void insertionStep(int s);
    void turnByKeys();
    void turnByStick();
    void endTests(int chainPearls, int busyPearls);
    void pan(const char* name, Fixed12 x, bool once = false);
};
