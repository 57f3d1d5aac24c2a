#pragma once
// The octopus who sits in the menus and comments on what the player points at. A screen calls heroSay with
// a state number when one of its buttons takes the focus; the hero plays a matching animation, shows a
// short text in its speech cloud and goes back to idling by itself. Stroking it with the mouse for a
// second makes it laugh. There is one hero for the whole program.
#include <cstdint>

#include "config/herolines.h"

class Font;
class Sprite;
struct SoundEntry;

// What the hero does, set by the screens with heroSay. Most states comment on the button that took the
// focus (named after it); each returns to Idle by itself.
enum HeroState : int32_t {
    kHeroHidden = 0,
    kHeroIdle = 1,
    kHeroGreeting = 2,
    kHeroStart = 3,
    kHeroStartNew = 4,
    kHeroMode = 5,
    kHeroOptions = 6,
    kHeroScores = 7,
    kHeroExit = 8,
    kHeroResume = 10,
    kHeroAbort = 11,
    kHeroStrategy = 12,
    kHeroPuzzle = 13,
    kHeroEndless = 14,
    kHeroAdventure = 15,
    kHeroHelp = 16,
    kHeroDifficulty = 17,
    kHeroClear = 18,
    kHeroBack = 21,
    kHeroPearlStyle = 22,
    kHeroDisplay = 23,
    kHeroMusic = 24,
    kHeroSound = 25,
    kHeroAimingSpeed = 26,
    kHeroUpdate = 27,
    kHeroOptionsBack = 28,
    // An entrance animation, then the comment: start, options, help, scores, exit.
    kHeroStartIn = 29,
    kHeroOptionsIn = 30,
    kHeroHelpIn = 31,
    kHeroScoresIn = 32,
    kHeroExitIn = 33,
    // The matching exit animations.
    kHeroStartOut = 34,
    kHeroOptionsOut = 35,
    kHeroHelpOut = 36,
    kHeroScoresOut = 37,
    kHeroExitOut = 38,
    kHeroGames = 39,
    kHeroLoading = 40,
    kHeroChangeName = 41,
    kHeroOtherMode = 42,
    kHeroUpgrade = 43,
    kHeroSaveNextLevel = 44,
    kHeroCancelUpgrade = 45,
    kHeroClearUpgrades = 46,
    kHeroDeletePlayer = 47,
    kHeroCreatePlayer = 48,
    kHeroSelectLevel = 49,
    kHeroLaugh = 50,
    kHeroLanguage = 51,
    kHeroStates
};

class Hero {
  public:
    static constexpr int kMessages = kHeroMessageCount;
    static constexpr int kLineChars = 32;  // 31 characters and the terminator
    static constexpr int kAnimations = 45;

    struct Animation {
        int16_t x = 0, y = 0;
        SoundEntry* sound = nullptr;
        Sprite* sprite = nullptr;  // null: the entry is empty
    };
    struct Timer {
        int32_t start = 0, duration = 0;
    };

    Hero();
    ~Hero();
    Hero(const Hero&) = delete;
    Hero& operator=(const Hero&) = delete;

    // Font, cloud, texts and animations, adding the last tenth of the loading progress in steps.
    void load(void (*loadingStep)(float amount));
    // The messages in the language the texts speak now; the greeting keeps the player's name.
    void loadTexts();
    void release();
    void say(int newState);
    void update(int dt);
    void draw();
    void mouseMove(intptr_t lParam);

    // Stores a line (1..3) of a message, cut to 31 characters.
    void setLine(int message, int line, const char* text);
    void setLine(int message, int line, const uint16_t* text);
    // The animation entry `index` plays `sprite` (owned by the caller when set this way) at (x, y).
    void setAnimation(int index, Sprite* sprite, int x, int y);
    int nextRandom();
    bool timerOver(const Timer& t) const;
    // 100 ms per character of lines 1 and 2, at least a second.
    int32_t speechDuration(int message) const;
    // The key of a message's lines in the "hero" section of the texts (null for none).
    static const char* messageKey(int message);
    // The text sits in the cloud's top four fifths: its middle, from the cloud's top.
    static int textCentreY(int cloudHeight);
    // Where line `index` (from 0) of a message of `lines` lines is centred, for a text middle y0.
    static int lineCentreY(int lines, int index, int y0, int lineHeight);

    int32_t clock = 0;
    int32_t state = 0;
    int32_t offsetX = 0, offsetY = 0;
    Font* font = nullptr;
    Sprite* cloud = nullptr;
    uint16_t messages[kMessages][3][kLineChars] = {};
    Animation animations[kAnimations] = {};
    uint32_t randomState = 0;
    int32_t message = 0;
    int32_t animation = 0;
    Timer messageTimer, animationTimer, stateTimer;
    int32_t lastMove = 0, strokeStart = 0;
    char greetingName[kLineChars] = {};
    uint32_t steppedAt = ~0u;  // the step of the latest update

  private:
    int32_t period(int a) const;
    void startAnimation(int a);
    void speak(int m);
    void play(int a);
    void playWithText(int m, int a);
    void talk(int m, int a);
    void idle();
    void loopRule(int a, int next);
    bool owned = false;
};

// The program's hero (null before start-up has made it and after shut-down).
extern Hero* hero;

// What start-up and the frame call; each does nothing while there is no hero.
void heroLoad(void (*loadingStep)(float amount));
void heroFree();
void heroUpdate(int dt);
void heroDraw();
void heroMouseMove(intptr_t lParam);
int heroState();

// What the screens call: a HeroState.
void heroSay(int state);
// The main menu moves the hero further left while it draws; every other screen leaves it at (0, 0).
void heroSetOffset(int x, int y);
// The greeting's second line: the player's name.
void heroSetGreetingName(const char* name);
// After a change of language.
void heroReloadTexts();
// 1 while the hero greets (the main menu holds its focus comments until it is done).
int heroGreeting();
