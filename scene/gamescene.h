#pragma once
// The screen a level is played on: it owns the level's rules, feeds them 25 ms ticks and the player's
// input, shows what they ask for (messages, sounds, the HUD), runs the timeline around them (preview,
// get-ready, the win and the defeat) and draws the playfield.
#include <cstdint>

#include "rules/gamerules.h"
#include "scene/floatmessages.h"
#include "scene/sceneeffects.h"
#include "scene/scenemotion.h"
#include "ui/dialogscreen.h"

class Sprite;
class Font;
class GameScene;
struct SoundEntry;

// Where a level hands control on: the screen flow above the scene implements it and the start-up hands it
// over once. Without one, a won level goes on to the next one and a lost one is played again, so a level
// can be played on and on.
class SceneFlow {
  public:
    virtual ~SceneFlow() = default;
    // After a won level (profile already advanced and saved): the next screen, or null.
    virtual Wnd* levelWon(int32_t playMs, int32_t bestShot, int boss) = 0;
    // After the defeat sequence (lives already taken and saved); shows the next screen itself.
    virtual void defeat() = 0;
    // The in-game menu over the scene.
    virtual void gameMenu(GameScene* scene) = 0;
};
void gameSceneSetFlow(SceneFlow* flow);

// The scene on screen, null when none.
extern GameScene* gameScene;

class GameScene : public DialogScreen, public GameEvents {
  public:
    static constexpr int kStarFlights = 5;
    // Where the boxed messages (combos, bonuses) come to rest; they slide in from the right edge.
    static constexpr int kMessageRestX = 400;

    // restart 1: a replay after a lost life. `root`: the game folder ("" = working directory).
    explicit GameScene(int restart, const char* root = "");
    ~GameScene() override;

    int keyDown(int code, intptr_t lParam) override;
    int keyUp(int code, intptr_t lParam) override;
    int charInput(int ch, intptr_t lParam) override;
    int mouseMove(uintptr_t wParam, intptr_t lParam) override;
    int onCommand(Wnd* child) override;
    int update(int dt) override;
    int draw() override;
    const char* layoutFile() const override { return "data/interface.ini"; }

    // GameEvents
    void playSound(const char* name, float pan) override;
    void playSoundOnce(const char* name, float pan) override;
    void showMessage(GameMessage kind, int n) override;
    void scoreChanged(int32_t score) override;
    void starsTextChanged() override;
    void rolling(float volume) override;
    void stopMusic() override;
    void starCaught(FxPoint from) override;
    void effect(GameEffect kind, FxPoint at) override;

    // A boxed message in the standard layout; the messages on screen leave first.
    void showText(const uint16_t* text);
    // A debug word as typed (the typed-word matcher of the frame calls this).
    bool debugWord(const char* word);

    GameRules rules;
    SceneEffects effects;
    FloatMessages messages;
    SceneMotion motion;
    int32_t cursorColour = 1;
    bool drawingEnabled = false;
    bool debugDisplay = false;
    // What a finished level did, for tests and tools: 1 won, -1 lost, 0 still playing.
    int finished = 0;

  private:
    struct StarFlight {
        float x = 0, y = 0, vx = 0, vy = 0;
        float x0 = 0, y0 = 0;  // before the latest step
        bool active = false;
    };

    void buildHud();
    void clearReadyBox();
    void timedTexts(int32_t t);
    void labelPair(const char* left, const char* right, int32_t holdMs);
    void starFlightsTick();
    // True when the level was finished and this scene replaced.
    bool endPhase(int32_t t);
    void finishWonLevel();
    void defeatRouting();
    void enterOrClick();
    int padButtonDown(int code, intptr_t lParam);
    int padButtonUp(int code, intptr_t lParam);
    void refreshHud();
    void drawPlayfield();
    void drawPearl(const Pearl& p, bool upright);
    void drawGun();
    void drawAimGuide();
    Sprite* pearlSprite(int colour, int kind) const;

    bool wordShown(const char* name) const;
    Wnd* hud(const char* name) const { return findChild(name); }

    // The art the scene draws by file name, held for its lifetime.
    enum ArtSlot {
        GunStop,
        GunShot,
        GunWin,
        GunLose,
        Shell,
        Mob,
        MobLastic,
        Caustic,
        Glow,
        Shadow,
        RainAdd,
        AimLine,
        Flare,
        ArtCount
    };
    Sprite* art[ArtCount] = {};
    Sprite* background = nullptr;
    Sprite* pearlSprites[8][16] = {};
    Sprite* glowSprites[8] = {};
    SoundEntry* rollSound = nullptr;
    SoundEntry* bonusSound = nullptr;
    Font* messageFont = nullptr;
    int glowAlpha = 0, glowStep = 15, glowBefore = 0;
    // The game time and the aim the frame being drawn shows.
    int32_t shownTime = 0, shownAngle = 0;
    int starPulse = 0, starPulseStep = 0;
    StarFlight flights[kStarFlights];
    int flightRing = 0;
    bool leaving = false;
};
