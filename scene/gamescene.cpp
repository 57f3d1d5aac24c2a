/*
 * Runs one level from load to hand-over. The constructor loads the HUD, the rules and the art,
 * then publishes the scene in gameScene. After that, update() carries the level on tick by tick:
 * timed words, messages, the rules' tick, then the defeat or win sequence. The rules call back
 * through the GameEvents methods for sounds, messages and HUD numbers, while the key and mouse
 * handlers turn input into calls on the rules. Both endings set `leaving` and then hand over to
 * the flow or to a new GameScene, so code that follows a hand-over must return without using the
 * scene.
 */
#include "scene/gamescene.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/log.h"
#include "base/picture.h"
#include "base/trig.h"
#include "base/typedwords.h"
#include "config/ini.h"
#include "config/text.h"
#include "gfx/art.h"
#include "gfx/font.h"
#include "gfx/sprite.h"
#include "platform/win32.h"
#include "rules/levelend.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "ui/padstate.h"
#include "ui/screenstack.h"
#include "ui/slider.h"

GameScene* gameScene = nullptr;

namespace {

// Set through gameSceneSetFlow and not deleted here, so the flow has to outlive the scenes that
// use it. While it is null, finishWonLevel and defeatRouting choose the next scene themselves and
// onCommand opens no menu.
SceneFlow* sceneFlow = nullptr;

constexpr const char* kHud = "data/interface.ini";
// The position is the pearl colour, 0 to 7, and the same number picks the row of pearlSprites and
// glowSprites, so reordering the words would recolour the pearls.
constexpr const char* kColourWords[8] = {"red", "blue", "green", "yellow", "pink", "purp", "white", "black"};
// The sprite name part of each kind (empty: drawn as the plain pearl).
constexpr const char* kKindParts[16] = {"",     "x2",   "x3",     "help",      "pause",      "",
                                        "back", "bomb", "rocket", "colorbomb", "earthquake", "star",
                                        "",     "",     "rocket", ""};

const uint16_t* gameText(const char* key) {
    return translateIn("game", key);
}

}  // namespace

void gameSceneSetFlow(SceneFlow* flow) {
    sceneFlow = flow;
}

// The rules receive `this` as their event receiver before effects, messages and the other members
// are built, so their constructor must not call back. The order in the body matters too: the HUD
// has to exist before its icon is looked up, and rules.load must fill cfg before the background,
// the effects and refreshHud read it.
GameScene::GameScene(int restart, const char* root) : rules(profile, this) {
    setName("game");
    loadLayout(kHud);
    buildHud();
    rules.load(root, restart);
    // The level has music of its own; the menus' plays on only until here.
    musicPlay("gameplay");
    // The score the level starts with. Masking the mode with 3 keeps the index between 0 and 3, as
    // elsewhere in this file.
    rules.starMark = profile.score[rules.cfg.mode & 3];
    background = grLoadSprite(rules.cfg.back, nullptr, 0);
    effects.load(rules);
    // The creature's target is the centre of its icon: an icon at x 100 that is 32 wide gives 116.
    if (Wnd* icon = hud("aqwaSmall")) {
        rules.creature.iconX = icon->x + icon->w / 2;
        rules.creature.iconY = icon->y + icon->h / 2;
    }
    struct Load {
        const ArtImage& image;
        int period;
    };
    // The rows stand in the order of ArtSlot, because the loop below stores row i in art[i]. A new
    // slot needs its row at the same place. The period counts only for images of more than one
    // frame.
    const Load loads[ArtCount] = {{art::kGunStop, 1016},  {art::kGunShot, 19 * 20}, {art::kGunWin, 1016},
                                  {art::kGunLose, 1000},  {art::kShell, 1800},      {art::kMob, 1},
                                  {art::kMobLastic, 1},   {art::kCaustic, 3200},    {art::kBonusGlow, 1},
                                  {art::kPearlShadow, 1}, {art::kRainAdd, 1},       {art::kAimLine, 1},
                                  {art::kMenuFlare, 1}};
    for (int i = 0; i < ArtCount; ++i) {
        art[i] = grLoadArt(loads[i].image);
        if (art[i] && loads[i].image.frames > 1)
            grSetSpriteAnim(art[i], loads[i].period, loads[i].image.frames);
    }
    // Builds the sprite name for each colour and kind. Red with the "x2" part gives "red_x2"; a
    // kind with an empty part gives the plain pearl in the player's style, so style 4 gives
    // "red_pearl1", as 4 % 3 is 1. Colour, wild and aquabomb pearls look the same in all eight
    // rows.
    for (int c = 0; c < 8; ++c) {
        char name[48];
        for (int k = 0; k < 16; ++k) {
            if (k == KIND_COLOR || k == KIND_WILD)
                std::snprintf(name, sizeof name, "color");
            else if (k == KIND_AQUABOMB)
                std::snprintf(name, sizeof name, "aquabomb");
            else if (*kKindParts[k])
                std::snprintf(name, sizeof name, "%s_%s", kColourWords[c], kKindParts[k]);
            else
                std::snprintf(name, sizeof name, "%s_pearl%d", kColourWords[c], profile.pearlStyle % 3);
            // Shared names are asked for again in each row, and the destructor frees each table
            // entry separately, so keep and free stay paired per entry.
            pearlSprites[c][k] = grKeepSprite(name);
        }
        // If the chosen style has no plain sprite for this colour, style 0 stands in. The other
        // kinds get no such second try and may stay null.
        if (!pearlSprites[c][KIND_PLAIN]) {
            std::snprintf(name, sizeof name, "%s_pearl0", kColourWords[c]);
            pearlSprites[c][KIND_PLAIN] = grKeepSprite(name);
        }
        std::snprintf(name, sizeof name, "%s_bfon", kColourWords[c]);
        glowSprites[c] = grKeepSprite(name);
    }
    rollSound = sndGet("move", SNDTYPE_SOUND);
    bonusSound = sndGet("bonus_score", SNDTYPE_SOUND);
    messageFont = grLoadFont("data/fontgame.tga", "data/_fontgame.tga");
    refreshHud();
    // The hero is set to state 0 here once it exists.
    gameScene = this;
    drawingEnabled = true;
}

// The two held sounds are played as endless loops, so they are stopped before they are freed.
GameScene::~GameScene() {
    if (rollSound) sndStop(rollSound);
    if (bonusSound) sndStop(bonusSound);
    sndFree(rollSound);
    sndFree(bonusSound);
    grFreeFont(messageFont);
    grFreeSprite(background);
    for (Sprite*& a : art) grFreeSprite(a);
    for (auto& kinds : pearlSprites)
        for (Sprite* s : kinds) grFreeSprite(s);
    for (Sprite* s : glowSprites) grFreeSprite(s);
    // A following GameScene is constructed, and has already put itself in gameScene, before
    // showOnly lets go of this one. Clearing the pointer without the check would wipe out the new
    // scene's entry.
    if (gameScene == this) gameScene = nullptr;
}

// Runs before rules.load, so it takes the mode from the profile and not from rules.cfg. Widgets
// are found again by name through hud(), and a name that yields no widget is simply skipped by the
// null checks.
void GameScene::buildHud() {
    static const char* const kFrame[] = {"top_left", "top_center", "top_right", "bottom_left",
                                         "bottom_right"};
    for (const char* s : kFrame) addWidget(s, 0);
    addWidget("menu", 1);
    static const char* const kShown[] = {"scores",     "level_podl", "level",       "lev",
                                         "level_podr", "stars",      "starssprite", "shotssprite",
                                         "aqwaSmall",  "businki",    "bar"};
    for (const char* s : kShown) addWidget(s, 0);
    // The gauge has no value of its own to set: it is given a target and glides there.
    if (auto* bar = dynamic_cast<GaugeWnd*>(hud("bar"))) bar->setTarget(0.9f);
    // The panels and the bonus number start hidden; timedTexts and endPhase show them when their
    // moment comes.
    static const char* const kHidden[] = {"getready_table", "bonus", "bonusNumber", "bonustitle"};
    for (const char* s : kHidden)
        if (Wnd* w = addWidget(s, 0)) w->hidden = 1;
    addWidget("lives", 0);
    addWidget("livesname", 0);
    // Only the words this mode slides in: with all of them and the HUD above, a scene would pass the 39
    // children a window holds, and the last word asked for would be refused.
    const int mode = profile.mode & 3;
    auto addWords = [this](std::initializer_list<const char*> words) {
        for (const char* s : words)
            if (Wnd* w = addWidget(s, 0)) w->hidden = 1;
    };
    addWords({"g", "o", "game", "over", "congr", "you_win"});
    if (mode == MODE_ADVENTURE)
        addWords({"get", "ready", "you_have", "left_life", "last", "life_left"});
    else if (mode == MODE_STRATEGY)
        addWords({"save", "fish", "leve", "lup"});
    else
        addWords({"get", "ready"});
    // These two modes show no stars plate and no gauge, and update() moves the gauge's target only
    // in the other two.
    const bool scored = mode == MODE_STRATEGY || mode == MODE_ENDLESS;
    for (const char* s : {"stars", "level_podr", "starssprite", "bar"})
        if (Wnd* w = hud(s); w && scored) w->hidden = 1;
    // The plate counts puzzle's shots, not stars: its icon says so.
    if (Wnd* w = hud(mode == MODE_PUZZLE ? "starssprite" : "shotssprite")) w->hidden = 1;
    // Lives count only in adventure: without the number its icon would promise some.
    for (const char* s : {"lives", "livesname", "aqwaSmall"})
        if (Wnd* w = hud(s); w && mode != MODE_ADVENTURE) w->hidden = 1;
}

void GameScene::refreshHud() {
    const int mode = rules.cfg.mode & 3;
    if (Wnd* w = hud("scores")) w->setTextF("%d", profile.score[mode]);
    // levelIndex counts from 0 and the player sees it from 1: index 0 reads "1".
    if (Wnd* w = hud("level")) w->setTextF("%d", rules.cfg.levelIndex + 1);
    if (Wnd* w = hud("lives")) w->setTextF("%d", profile.lives[mode]);
    starsTextChanged();
}

void GameScene::scoreChanged(int32_t score) {
    if (Wnd* w = hud("scores")) w->setTextF("%d", score);
}

void GameScene::starsTextChanged() {
    Wnd* w = hud("stars");
    if (!w) return;
    w->setTextF("%d", rules.cfg.mode == MODE_PUZZLE ? rules.cfg.nShot : profileStars());
}

void GameScene::playSound(const char* name, float pan) {
    if (Sound* s = sndPlay(name, SNDTYPE_SOUND)) sndSetPan(s, pan);
}

void GameScene::playSoundOnce(const char* name, float) {
    sndPlayOnce(name);
}

// A negative volume stops the loop; zero only silences it. The loop is started only when it isn't
// already playing, so the rules can call this repeatedly to change the volume without restarting
// the sound.
void GameScene::rolling(float volume) {
    if (!rollSound) return;
    if (volume < 0) {
        sndStop(rollSound);
        return;
    }
    sndSetVolume(rollSound, volume);
    if (!sndIsPlaying(rollSound)) sndStart(rollSound, -1);
}

void GameScene::stopMusic() {
    musicStop();
}

// The old messages are sent off first, since hideAll after show would dismiss the new one as well.
// The box takes 250 ms to slide from x 640 to 400, rests for 1500 ms and leaves in 100 ms, 1850 ms
// in all.
void GameScene::showText(const uint16_t* text) {
    messages.hideAll();
    messages.show(rules.time, text, art[Mob], art[MobLastic], messageFont, {640, 440}, {kMessageRestX, 440},
                  {640, 440}, 250, 1500, 100);
}

// Turns an event into a text key of the "game" section and shows its translation: Combo with n 3
// looks up "Combo3". InARow is the exception, as its number is joined to the translated words
// here.
void GameScene::showMessage(GameMessage kind, int n) {
    char key[24];
    uint16_t text[64] = {};
    switch (kind) {
        case GameMessage::InARow: {
            const uint16_t* base = gameText("In_a_row");
            int i = 0;
            // At most 40 characters of the translation are copied, and the tail adds no more than
            // 15, so the number always fits. The stop at 63 leaves the last element of the zeroed
            // array as the terminator.
            for (; base[i] && i < 40; ++i) text[i] = base[i];
            char tail[16];
            std::snprintf(tail, sizeof tail, " - %d", n);
            for (int j = 0; tail[j] && i < 63; ++j) text[i++] = uint16_t(uint8_t(tail[j]));
            showText(text);
            return;
        }
        case GameMessage::Combo:
            std::snprintf(key, sizeof key, "Combo%d", n);
            break;
        case GameMessage::BestShot:
            std::snprintf(key, sizeof key, "BestShot");
            break;
        case GameMessage::Bonus:
            std::snprintf(key, sizeof key, "Bonus%d", n);
            break;
    }
    showText(gameText(key));
}

void GameScene::effect(GameEffect kind, FxPoint at) {
    effects.effect(kind, at);
    if (kind == GameEffect::CreatureCaught) refreshHud();  // one more life to show
}

// Starts a star flying from where it was caught to the stars icon. The slots are used in a ring,
// so a sixth star caught while five are in flight takes over the oldest one's slot.
void GameScene::starCaught(FxPoint from) {
    Wnd* target = hud("starssprite");
    StarFlight& f = flights[flightRing];
    flightRing = (flightRing + 1) % kStarFlights;
    f.x = f.x0 = fxToFloat(from.x);
    f.y = f.y0 = fxToFloat(from.y);
    const double tx = target ? target->x : 460, ty = target ? target->y : 16;
    // The arguments are x first, so the angle is measured from the downward y axis and sine gives
    // x, cosine y. A full turn is 1024 table steps: a target straight above gives pi, step 512,
    // and a velocity of (0, -16). The mask brings negative angles into range, so -256 becomes 768.
    const double a = std::atan2(tx - f.x, ty - f.y);
    const int k = int(a * 1024 / (2 * M_PI)) & 1023;
    f.vx = 16.0f * fxToFloat(SinTable[k]);
    f.vy = 16.0f * fxToFloat(CosTable[k]);
    f.active = true;
}

void GameScene::starFlightsTick() {
    Wnd* target = hud("starssprite");
    const int tx = target ? target->x : 460, ty = target ? target->y : 16;
    bool anyWasActive = false, anyActive = false;
    for (StarFlight& f : flights) {
        if (!f.active) continue;
        anyWasActive = true;
        f.x0 = f.x, f.y0 = f.y;
        f.x += f.vx;
        f.y += f.vy;
        // A star moves 16 pixels a tick and the arrival zone is almost 20 wide on each axis, so it
        // doesn't jump over the icon. Going off the left or top edge also ends the flight, and
        // counts as an arrival.
        if ((std::fabs(f.x - tx) < 10 && std::fabs(f.y - ty) < 10) || f.x < 0 || f.y < 0) {
            f.active = false;
            starPulseStep = 1;
            starsTextChanged();
        } else {
            anyActive = true;
        }
    }
    // Sounds once, on the tick in which the last star still flying lands.
    if (anyWasActive && !anyActive) sndPlayOnce("finish_star");
    // The icon's pulse climbs by 1 a tick to 10, then falls back to 0 and stops, 20 ticks in all.
    // Another star landing during the fall turns it upwards again from where it is.
    if (starPulseStep) {
        starPulse += starPulseStep;
        if (starPulse >= 10) starPulseStep = -1;
        if (starPulse <= 0) starPulse = 0, starPulseStep = 0;
    }
}

// The two words come in from opposite sides at the same height and keep the same times, so they
// meet and part together.
void GameScene::labelPair(const char* left, const char* right, int32_t holdMs) {
    messages.showLabel(rules.time, hud(left), {-50, 224}, 150, holdMs, 100);
    messages.showLabel(rules.time, hud(right), {690, 224}, 150, holdMs, 100);
}

// One box at a time: the defeat's or the bonus's panel takes the place of the get-ready table, and the
// words still in it slide out before the panel's own come in.
void GameScene::clearReadyBox() {
    messages.hideAll();
    if (Wnd* w = hud("getready_table")) w->hidden = 1;
}

// The moments are tested with ==, so each acts once and only if rules.time lands exactly on it. A
// change to the time step that passed over one of these values would silently lose its words or
// leave a table on screen.
void GameScene::timedTexts(int32_t t) {
    const int32_t t0 = rules.startWindow.start, t2 = rules.defeatWindow.start;
    if (t == t2 + 1000) {
        clearReadyBox();
        if (Wnd* w = hud("bonus")) w->hidden = 0;
        // The life for this defeat hasn't been taken yet; defeatRouting does that later. So 2 or
        // more shows the number, 1 announces the last life, and 0 means game over.
        const int lives = profile.lives[MODE_ADVENTURE];
        if (rules.cfg.mode == MODE_ADVENTURE && lives >= 2) {
            // Its own caption is the format: "%d" stands for the lives.
            if (Wnd* w = hud("you_have")) {
                const uint16_t* f = iniGetText(kHud, "you_have", "name");
                char out[96];
                int o = 0;
                // Copies the caption and puts the number in place of "%d": "x%d" with 3 lives
                // becomes "x3". Stopping at 80 leaves room in the 96 bytes for the longest int, 11
                // characters, and the terminator.
                for (int i = 0; f[i] && o < 80; ++i) {
                    if (f[i] == '%' && f[i + 1] == 'd') {
                        o += std::snprintf(out + o, sizeof out - o, "%d", lives);
                        ++i;
                    } else {
                        out[o++] = char(f[i]);
                    }
                }
                out[o] = 0;
                w->setText(out);
            }
            labelPair("you_have", "left_life", 5600);
        } else if (rules.cfg.mode == MODE_ADVENTURE && lives == 1) {
            labelPair("last", "life_left", 5600);
        } else {
            labelPair("game", "over", 5600);
        }
    }
    // A level already over keeps its own box: no get-ready words come in over it.
    if (t == t0 + 1000 && t < t2 && !rules.wonWindow.begun(t)) {
        if (Wnd* w = hud("getready_table")) w->hidden = 0;
        if (rules.cfg.mode == MODE_STRATEGY)
            labelPair("save", "fish", 5600);
        else
            labelPair("get", "ready", 5600);
    }
    if (t == t0 + kPreviewMs) {
        // hideAll must come before labelPair, or the new words would be sent off with the
        // get-ready ones.
        messages.hideAll();
        labelPair("g", "o", 2000);
    }
    // The table is a widget and not a message, so hideAll above doesn't remove it and it needs its
    // own end.
    if (t == t0 + 8500)
        if (Wnd* w = hud("getready_table")) w->hidden = 1;
}

// One game tick. motion takes its note of the rules before anything moves and again at the end, so
// that drawing can show positions in between. `t` is the time before rules.tick(), and the
// timeline checks below all use this same value.
int GameScene::update(int dt) {
    elapsed += dt;
    if (leaving) return 1;
    motion.noteBefore(rules);
    const int32_t t = rules.time;
    glowBefore = glowAlpha;
    // The glow swings between 0 and 255 in steps of 15, 17 ticks each way. glowBefore keeps the
    // previous value beside the new one.
    glowAlpha += glowStep;
    if (glowAlpha >= 255) glowAlpha = 255, glowStep = -15;
    if (glowAlpha <= 0) glowAlpha = 0, glowStep = 15;
    starFlightsTick();

    const Pearl& gunPearl = rules.current;
    const int k = gunPearl.kind();
    // Pearls of these kinds have no single colour to show, so the cursor gets 8, one past the
    // colours 0 to 7.
    cursorColour =
        (k == KIND_COLOR || k == KIND_ROCKET || k == KIND_AQUABOMB || k == KIND_WILD) ? 8 : gunPearl.colour();
    timedTexts(t);
    messages.update(t);

    // The pad's sticks aim as the keys and the mouse do, before the tick turns the gun.
    rules.setStickTurn(stickPush(padState.leftX));
    rules.aimByStick(padState.rightX, padState.rightY);
    // The creature, the target bubbles and the boss step inside the rules' tick.
    rules.tick();
    effects.tick(rules);
    if (!rules.playable() && t == rules.startWindow.start + kPlayStartMs && !rules.won()) {
        // Broken level data is not the player's fault: the level is passed over as won.
        logPrintf("level %d of mode %d has no usable track; passed over\n", rules.cfg.levelIndex,
                  rules.cfg.mode);
        rules.win();
    }
    if (rules.cfg.mode == MODE_ADVENTURE || rules.cfg.mode == MODE_PUZZLE) {
        // The gauge shows how much of the level is still to be dealt with: pearls released but no
        // longer in the chain count as gone. With nElem 50, pearlsOnTracks 30 and 20 in the chain,
        // the target is 1 - 10/50, or 0.8.
        int present = 0;
        for (const Pearl& p : rules.pearls) present += p.state() == PEARL_CHAIN;
        if (auto* bar = dynamic_cast<GaugeWnd*>(hud("bar"));
            bar && rules.cfg.nElem > 0 && t < rules.endWindow.start)
            bar->setTarget(1.0f - float(rules.pearlsOnTracks - present) / float(rules.cfg.nElem));
    }
    if (t >= rules.defeatWindow.start) {
        // The defeat's words come in at 1000 ms and are held for 5600, so this limit is reached
        // while they are still resting.
        if (t >= rules.defeatWindow.start + 5000) {
            defeatRouting();
            return 1;
        }
        defeatStep(rules);
    }
    // A finished level replaces this scene: nothing of it may be touched afterwards.
    if (t >= rules.endWindow.start + 500 && endPhase(t)) return 1;
    rules.updateShells();
    Widget::update(0);
    motion.noteAfter(rules);
    return 1;
}

// Called on each tick from 500 ms after the end window opens. The == tests start the words once,
// while the panel is simply shown again each time. The last level and strategy return early with
// words of their own and count no bonus on screen.
bool GameScene::endPhase(int32_t t) {
    if (t >= rules.endWindow.start + rules.endWindow.duration) {
        finishWonLevel();
        return true;
    }
    if (t == rules.endWindow.start + 500) clearReadyBox();
    if (Wnd* w = hud("bonus")) w->hidden = 0;
    if (rules.cfg.levelIndex >= rules.cfg.lastLevel) {
        if (t == rules.endWindow.start + 500) labelPair("congr", "you_win", 5600);
        return false;
    }
    if (rules.cfg.mode == MODE_STRATEGY) {
        if (t == rules.endWindow.start + 500) labelPair("leve", "lup", 5600);
        return false;
    }
    if (Wnd* w = hud("bonustitle")) w->hidden = 0;
    Wnd* number = hud("bonusNumber");
    if (number) number->hidden = 0;
    // The number is rewritten when a counting step reports a change. The sound started here loops,
    // and finishWonLevel stops it.
    if (endBonusStep(rules, false)) {
        if (number) number->setTextF("+%d", rules.levelBonus);
        if (bonusSound) sndStart(bonusSound, -1);
    }
    return false;
}

// Reached from endPhase when the window runs out, or earlier through enterOrClick. The profile is
// advanced and saved before the flow is asked for the next screen, because SceneFlow::levelWon
// counts on that.
void GameScene::finishWonLevel() {
    if (bonusSound) sndStop(bonusSound);
    const int mode = rules.cfg.mode & 3;
    if (mode != MODE_STRATEGY) endBonusStep(rules, true);
    // The last level shows no bonus panel, and its bonus isn't added to the score either.
    if (rules.cfg.levelIndex < rules.cfg.lastLevel) profile.score[mode] += rules.levelBonus;
    profile.levelReached[mode] += 1;
    profilesSave();
    finished = 1;
    leaving = true;
    if (sceneFlow) {
        // A level with a boss ends its stage: the flow shows the stage picture.
        showOnly(sceneFlow->levelWon(rules.time, rules.bestShot, rules.cfg.boss[0] != 0));
        return;
    }
    // Until the screen flow exists: on to the next level, and after the last one start again at the first.
    if (profile.levelReached[mode] > rules.cfg.lastLevel) profile.levelReached[mode] = 0;
    showOnly(new GameScene(0));
}

// Takes the life, saves, then hands over. Without a flow, adventure replays the level while the
// count is 0 or more: 1 life becomes 0 and there is one more try, 0 becomes -1 and the game starts
// afresh. levelReached isn't touched, so the level stays the same.
void GameScene::defeatRouting() {
    const int mode = rules.cfg.mode & 3;
    profile.lives[mode] -= 1;
    profilesSave();
    finished = -1;
    leaving = true;
    if (sceneFlow) {
        sceneFlow->defeat();
        return;
    }
    if (mode == MODE_ADVENTURE && profile.lives[mode] >= 0) {
        showOnly(new GameScene(1));
        return;
    }
    // Until the game-over screens exist: a fresh game of the same level.
    musicPlay("gameover");
    profile.lives[mode] = 3;
    profile.score[mode] = 0;
    showOnly(new GameScene(0));
}

// The rules decide what the press means, and firing is left to them. Two of the answers replace
// this scene, so callers must return straight afterwards without touching its members.
void GameScene::enterOrClick() {
    switch (rules.pressEnter()) {
        case EnterAction::NextLevel:
            finishWonLevel();
            break;
        case EnterAction::LoseLife:
            defeatRouting();
            break;
        default:
            break;
    }
}

int GameScene::keyDown(int code, intptr_t lParam) {
    // Keys are ignored until the first update has passed some time, so the press that opened the
    // scene doesn't act in it, and again once the scene is leaving.
    if (elapsed == 0 || leaving) return 1;
    Wnd* menu = hud("menu");
    // While the pointer rests on the menu button, any key or click presses it and does nothing
    // else.
    if (menu && menu->state == 2) {
        menu->setState(3);
        return 1;
    }
    // A key pressed before play starts also sends off the words of the introduction.
    if (rules.time < rules.startWindow.start + kPlayStartMs) messages.hideAll();
    switch (code) {
        case VK_LBUTTON:
            if (menu && menu->contains(lParamX(lParam), lParamY(lParam)))
                return DialogScreen::keyDown(code, lParam);
            // A click outside the picture is swallowed, so it neither fires nor skips ahead.
            if (lParamX(lParam) < 0 || lParamY(lParam) < 0 || lParamX(lParam) >= kPictureWidth ||
                lParamY(lParam) >= kPictureHeight)
                return 1;
            enterOrClick();
            return 1;
        case VK_RETURN:
            enterOrClick();
            return 1;
        case VK_RBUTTON:
        case 'A':
            rules.pressSwap();
            return 1;
        case VK_LEFT:
        case VK_RIGHT:
            rules.arrowDown(code == VK_LEFT);
            return 1;
        case VK_UP:
        case VK_DOWN:
        case VK_TAB:
            return 1;
        case VK_PAD_LOST:
            // The player's pad went: the level waits in its menu, as Escape would have it.
            return DialogScreen::keyDown(VK_ESCAPE, lParam);
        default:
            return isPadKey(code) ? padButtonDown(code, lParam) : DialogScreen::keyDown(code, lParam);
    }
}

// A to fire (or the right trigger), X or B to swap, Start or Back for the menu, the D-pad as the arrow keys.
// The sticks are read every tick instead; every other pad key does nothing here.
int GameScene::padButtonDown(int code, intptr_t lParam) {
    // Bit 30 is the previous key state in Windows key messages, set when a held key repeats. It
    // keeps a held D-pad from calling arrowDown again, while padButtonUp ends the turn.
    const bool repeat = (lParam >> 30) & 1;
    switch (code) {
        case VK_PAD_A:
        case VK_PAD_RTRIGGER:
            enterOrClick();
            break;
        case VK_PAD_X:
        case VK_PAD_B:
            rules.pressSwap();
            break;
        case VK_PAD_START:
        case VK_PAD_BACK:
            return DialogScreen::keyDown(VK_ESCAPE, lParam);
        case VK_PAD_DPAD_LEFT:
        case VK_PAD_DPAD_RIGHT:
            if (!repeat) rules.arrowDown(code == VK_PAD_DPAD_LEFT);
            break;
        default:
            break;
    }
    return 1;
}

int GameScene::padButtonUp(int code, intptr_t lParam) {
    switch (code) {
        case VK_PAD_START:
        case VK_PAD_BACK:
            return DialogScreen::keyUp(VK_ESCAPE, lParam);  // may open the menu over this scene
        case VK_PAD_DPAD_LEFT:
        case VK_PAD_DPAD_RIGHT:
            rules.arrowUp(code == VK_PAD_DPAD_LEFT);
            break;
        default:
            break;
    }
    return 1;
}

int GameScene::keyUp(int code, intptr_t lParam) {
    if (elapsed == 0 || leaving) return 1;
    switch (code) {
        case VK_LEFT:
        case VK_RIGHT:
            rules.arrowUp(code == VK_LEFT);
            return 1;
        case VK_UP:
        case VK_DOWN:
        case VK_TAB:
            return 1;
        // The Escape that keyDown passed on for the lost pad gets its matching release here, so
        // the dialog sees both halves of the key.
        case VK_PAD_LOST:
            return DialogScreen::keyUp(VK_ESCAPE, lParam);
        default:
            return isPadKey(code) ? padButtonUp(code, lParam) : DialogScreen::keyUp(code, lParam);
    }
}

int GameScene::mouseMove(uintptr_t wParam, intptr_t lParam) {
    DialogScreen::mouseMove(wParam, lParam);
    // The menu button is active only under the pointer, so a fire key never presses it from afar.
    Wnd* menu = hud("menu");
    if (menu && menu->state == 2 && !menu->contains(lParamX(lParam), lParamY(lParam))) {
        menu->setState(1);
        focus = -1;
    }
    if (!leaving) rules.aimAt(lParamX(lParam), lParamY(lParam));
    return 0;
}

int GameScene::onCommand(Wnd* child) {
    if (!child) return 0;
    if (std::strcmp(child->name, "escape") == 0 || std::strcmp(child->name, "menu") == 0) {
        // The rolling loop has to be stopped by hand, or it would go on sounding under the menu.
        rolling(-1);
        cursorColour = 1;
        if (sceneFlow) sceneFlow->gameMenu(this);
        return 1;
    }
    return 0;
}

int GameScene::charInput(int ch, intptr_t lParam) {
    if (elapsed == 0) return 1;
    // In this order: the first word the typed characters end with acts.
    static const char* const kWords[] = {"pwin",       "pdefeat", "pscore", "paquabomb", "pback", "phelp",
                                         "pcolorbomb", "debug",   "rock",   "x2",        "x3",    "help",
                                         "pause",      "color",   "back",   "bomb",      "bcol",  "quake",
                                         "star",       "aqwab",   "sts10",  "lastlev"};
    // Longer words stand before the shorter ones they end with: "pback" also ends with "back",
    // which would act in its place if it came first.
    if (!leaving)
        for (const char* w : kWords)
            if (typedWordIs(w)) {
                debugWord(w);
                return 1;
            }
    return DialogScreen::charInput(ch, lParam);
}

// Carries out one word and returns false if it is unknown. The words in kForced share one path: a
// mask with a single kind's bit replaces forcedKinds, so a new word cancels the one before, and
// the debug display and debug bonuses go on.
bool GameScene::debugWord(const char* word) {
    const int32_t t = rules.time;
    auto forced = [&](int kind) {
        rules.forcedKinds = uint16_t(1u << kind);
        debugDisplay = true;
        rules.debugBonuses = true;
    };
    struct Forced {
        const char* word;
        int kind;
    };
    static const Forced kForced[] = {{"rock", KIND_ROCKET}, {"x2", KIND_X2},       {"x3", KIND_X3},
                                     {"help", KIND_HELP},   {"pause", KIND_PAUSE}, {"color", KIND_COLOR},
                                     {"back", KIND_BACK},   {"bomb", KIND_BOMB},   {"bcol", KIND_COLORBOMB},
                                     {"quake", KIND_QUAKE}, {"star", KIND_STAR}};
    if (std::strcmp(word, "pwin") == 0) {
        rules.win();
    } else if (std::strcmp(word, "pdefeat") == 0) {
        rules.defeat();
    } else if (std::strcmp(word, "pscore") == 0) {
        rules.addScore(1000);
    } else if (std::strcmp(word, "paquabomb") == 0) {
        sndPlay("aquabomb", 0);
        rules.current.setKind(KIND_AQUABOMB);
    } else if (std::strcmp(word, "pback") == 0) {
        rules.backWindow.set(t, rules.upgrade(KIND_BACK));
    } else if (std::strcmp(word, "phelp") == 0) {
        rules.help = 1;
        rules.helpTicks = 1000;
    } else if (std::strcmp(word, "pcolorbomb") == 0) {
        rules.addScore(rules.colourBomb(0));
    } else if (std::strcmp(word, "debug") == 0) {
        debugDisplay = !debugDisplay;
        rules.debugBonuses = debugDisplay;
    } else if (std::strcmp(word, "aqwab") == 0) {
        debugDisplay = rules.debugBonuses = true;
        rules.current.setKind(KIND_AQUABOMB);
    } else if (std::strcmp(word, "sts10") == 0) {
        profileStars() += 15;
        starsTextChanged();
    } else if (std::strcmp(word, "lastlev") == 0) {
        profile.levelReached[rules.cfg.mode & 3] = 38;
    } else {
        for (const Forced& f : kForced)
            if (std::strcmp(word, f.word) == 0) {
                forced(f.kind);
                return true;
            }
        return false;
    }
    return true;
}
