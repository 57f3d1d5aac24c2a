#include "screens/hero.h"

#include <climits>
#include <cstdio>

#include "config/ini.h"
#include "config/text.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/sprite.h"
#include "sound/sound.h"
#include "ui/wnd.h"

Hero* hero = nullptr;

namespace {

const char* const kHeroPath = "data/hero.ini";

// Message index -> its key in the "hero" section of the translation table (8 has none).
const char* const kMessageKeys[Hero::kMessages] = {
    nullptr,        "MenuHello",     "MenuStart",     "MenuStartNew",  "MenuMode",     "MenuOptions",
    "MenuScores",   "MenuExit",      nullptr,         "MenuResume",    "MenuAbort",    "MenuAdventure",
    "MenuStrategy", "MenuPuzzle",    "MenuEndless",   "MenuHelp",      "MenuDiff",     "MenuClear",
    "BACK",         "OptionsBubble", "OptionsScreen", "OptionsMusic",  "OptionsSound", "OptionsSensitivity",
    "MenuUpdate",   "OptionsBack",   "MenuGames",     "MenuLoading",   "MenuChgName",  "OtherMode",
    "UpgradeBonus", "SaveNextLev",   "CancelUpgrade", "ClearlUpgrade", "CreatePlayer", "DeletePlayer",
    "SelectLevel",
};

struct Section {
    int index;
    const char* name;
};
// Animation index -> its section of data/hero.ini, in loading order; the others stay empty.
const Section kSections[] = {
    {2, "hello"},      {3, "stop0"},        {4, "stop1"},        {5, "stop2"},      {6, "stop3"},
    {9, "stop6"},      {11, "stop8"},       {13, "stop10"},      {14, "speak1"},    {15, "speak2"},
    {16, "speak3"},    {27, "start_in"},    {28, "start"},       {29, "start_out"}, {30, "option_in"},
    {31, "option"},    {32, "option_out"},  {33, "help_in"},     {34, "help"},      {35, "help_out"},
    {36, "scores_in"}, {37, "scores"},      {38, "scores_out"},  {39, "exit_in"},   {40, "exit"},
    {41, "exit_out"},  {42, "change_name"}, {43, "change_mode"}, {44, "laugh"},
};

// Where the progress steps fall: after the speak loops, after each group of three, after the last seven.
int loadingStepAfter(int sectionIndex) {
    switch (sectionIndex) {
        case 10:
            return 3;
        case 13:
        case 16:
        case 19:
        case 22:
        case 28:
            return 1;
        default:
            return 0;
    }
}

int textLength(const uint16_t* t) {
    int n = 0;
    while (t[n]) ++n;
    return n;
}

constexpr uint32_t kHeroColour = 0xDCFFFFFF;  // opacity 220
constexpr int kCloudX = 470, kCloudY = 154;

}  // namespace

Hero::Hero() = default;

Hero::~Hero() {
    release();
}

void Hero::setLine(int m, int line, const uint16_t* text) {
    if (m < 0 || m >= kMessages || line < 1 || line > 3) return;
    uint16_t* out = messages[m][line - 1];
    int n = 0;
    for (; text && text[n] && n < kLineChars - 1; ++n) out[n] = text[n];
    out[n] = 0;
}

void Hero::setLine(int m, int line, const char* text) {
    uint16_t wide[kLineChars];
    int n = 0;
    for (; text && text[n] && n < kLineChars - 1; ++n) wide[n] = uint8_t(text[n]);
    wide[n] = 0;
    setLine(m, line, wide);
}

void Hero::setAnimation(int index, Sprite* sprite, int x, int y) {
    if (index <= 0 || index >= kAnimations) return;
    animations[index].sprite = sprite;
    animations[index].x = int16_t(x);
    animations[index].y = int16_t(y);
}

void Hero::load(void (*loadingStep)(float)) {
    auto step = [&](float amount) {
        if (loadingStep) loadingStep(amount);
    };
    release();
    owned = true;
    font = grLoadFont("data/fonthero.tga", "data/_fonthero.tga");
    cloud = grLoadSprite("data/cloud.tga", nullptr, 0);
    step(0.01f);
    for (int m = 1; m < kMessages; ++m) {
        if (!kMessageKeys[m]) continue;
        for (int line = 1; line <= 3; ++line) {
            char key[32];
            std::snprintf(key, sizeof key, "%s%d", kMessageKeys[m], line);
            setLine(m, line, iniGetText(kTranslationPath, "hero", key));
        }
    }
    step(0.01f);
    int s = 0;
    for (const Section& section : kSections) {
        char name[kSpriteNameSize], alpha[kSpriteNameSize], sound[64];
        std::snprintf(name, sizeof name, "%s", iniGetString(kHeroPath, section.name, "name"));
        std::snprintf(alpha, sizeof alpha, "%s", iniGetString(kHeroPath, section.name, "alpha"));
        std::snprintf(sound, sizeof sound, "%s", iniGetString(kHeroPath, section.name, "snd"));
        Animation& a = animations[section.index];
        if (name[0]) {
            a.sprite = grLoadSprite(name, alpha[0] ? alpha : nullptr, 0);
            int frames = iniGetIntIn(kHeroPath, section.name, "length", 1, 1000, 1);
            int time = iniGetIntIn(kHeroPath, section.name, "time", 1, 600000, 1000);
            if (a.sprite) grSetSpriteAnim(a.sprite, time, frames);
            a.x = int16_t(iniGetIntIn(kHeroPath, section.name, "x", -2000, 2000, 0));
            a.y = int16_t(iniGetIntIn(kHeroPath, section.name, "y", -2000, 2000, 0));
            a.sound = sound[0] ? sndGet(sound, 0) : nullptr;
        }
        if (int n = loadingStepAfter(s++)) step(0.01f * float(n));
    }
}

void Hero::release() {
    if (!owned) {
        for (Animation& a : animations) a = Animation{};
        return;
    }
    grFreeFont(font);
    font = nullptr;
    grFreeSprite(cloud);
    cloud = nullptr;
    for (Animation& a : animations) {
        grFreeSprite(a.sprite);
        if (a.sound) sndFree(a.sound);
        a = Animation{};
    }
    owned = false;
}

int Hero::nextRandom() {
    randomState = randomState * 214013u + 2531011u;
    return int((randomState >> 16) & 0x7FFF);
}

bool Hero::timerOver(const Timer& t) const {
    return int64_t(clock) - t.start >= t.duration;
}

int32_t Hero::period(int a) const {
    Sprite* s = animations[a].sprite;
    return s ? s->period : 0;
}

int32_t Hero::speechDuration(int m) const {
    int32_t d = 100 * (textLength(messages[m][0]) + textLength(messages[m][1]));
    return d < 1000 ? 1000 : d;
}

void Hero::startAnimation(int a) {
    animation = a;
    animationTimer = {clock, period(a)};
    if (animations[a].sound) sndStart(animations[a].sound, 0);
}

void Hero::speak(int m) {
    message = m;
    int32_t d = speechDuration(m);
    messageTimer = stateTimer = {clock, d};
    int r = nextRandom();
    int kinds = animations[16].sprite ? 3 : 2;
    startAnimation(14 + r * kinds / 32768);
}

void Hero::play(int a) {
    if (!animations[a].sprite) {
        // Nothing to show: the state is over at once instead of waiting on the last state's timers.
        stateTimer = animationTimer = {clock, 0};
        return;
    }
    startAnimation(a);
    stateTimer = animationTimer;
}

void Hero::playWithText(int m, int a) {
    if (!animations[a].sprite) {
        // Without its animation the text still shows, for as long as its words take to read.
        message = m;
        messageTimer = stateTimer = {clock, speechDuration(m)};
        return;
    }
    play(a);
    message = m;
    messageTimer = {clock, period(a)};
}

void Hero::talk(int m, int a) {
    if (!animations[a].sprite) return;
    message = m;
    messageTimer = {clock, speechDuration(m)};
    startAnimation(a);
    stateTimer = animationTimer;
}

void Hero::idle() {
    if (!timerOver(animationTimer)) return;
    int r = nextRandom() * 200 / 32768;
    auto has = [&](int a) { return animations[a].sprite != nullptr; };
    int a = 3;
    if (r < 4 && has(4))
        a = 4;
    else if (r < 8 && has(5))
        a = 5;
    else if (r < 12 && has(6))
        a = 6;
    else if (r < 24 && has(9))
        a = 9;
    else if (r < 28 && has(11))
        a = 11;
    else if (r < 36 && has(13))
        a = 13;
    startAnimation(a);
}

void Hero::say(int s) {
    if (s == state) return;
    state = s;
    switch (s) {
        case 0:
            message = 0;
            animation = 0;
            break;
        case 1:
            message = 0;
            animation = 3;
            stateTimer = {clock, INT32_MAX};
            animationTimer = {clock, period(3)};
            break;
        case 2:
            playWithText(1, 2);
            break;
        case 3:
        case 4:
            speak(s - 1);
            talk(s - 1, 28);
            break;
        case 5:
            speak(4);
            break;
        case 6:
            speak(5);
            talk(5, 31);
            break;
        case 7:
            speak(6);
            talk(6, 37);
            break;
        case 8:
            speak(7);
            talk(7, 40);
            break;
        case 10:
        case 11:
            speak(s - 1);
            break;
        case 12:
        case 13:
        case 14:
            speak(s);
            break;
        case 15:
            speak(11);
            break;
        case 16:
            speak(15);
            talk(15, 34);
            break;
        case 17:
        case 18:
            speak(s - 1);
            break;
        case 29:
        case 30:
        case 31:
        case 32:
        case 33:
            play(27 + (s - 29) * 3);
            break;
        case 34:
        case 35:
        case 36:
        case 37:
        case 38:
            play(29 + (s - 34) * 3);
            break;
        case 41:
            speak(28);
            playWithText(28, 42);
            break;
        case 42:
            speak(29);
            playWithText(29, 43);
            break;
        case 47:
            speak(35);
            break;
        case 48:
            speak(34);
            break;
        case 50:
            play(44);
            break;
        default:
            if (s >= 21 && s <= 28) speak(s - 3);
            if (s == 39 || s == 40) speak(s - 13);
            if (s >= 43 && s <= 46) speak(s - 13);
            if (s == 49) speak(36);
            break;
    }
}

void Hero::loopRule(int a, int next) {
    if (!timerOver(messageTimer)) {
        if (timerOver(animationTimer)) play(a);
    } else if (timerOver(animationTimer)) {
        say(next);
    }
}

void Hero::update(int dt) {
    clock += dt;
    switch (state) {
        case 0:
            return;
        case 1:
            idle();
            return;
        case 6:
            loopRule(31, 35);
            return;
        case 7:
            loopRule(37, 37);
            return;
        case 8:
            loopRule(40, 38);
            return;
        case 16:
            loopRule(34, 36);
            return;
        case 3:
        case 4:
            if (timerOver(animationTimer)) say(1);
            return;
        case 29:
        case 30:
        case 31:
        case 32:
        case 33: {
            static const int kNext[] = {3, 6, 16, 7, 8};
            if (timerOver(animationTimer)) say(kNext[state - 29]);
            return;
        }
        default:
            break;
    }
    bool timerOnly = state == 2 || state == 19 || state == 20 || state == 39 || state == 46 || state > 48;
    if (timerOver(stateTimer)) {
        say(1);
    } else if (!timerOnly && timerOver(animationTimer)) {
        idle();
    }
}

void Hero::draw() {
    if (animation != 0) {
        const Animation& a = animations[animation];
        if (Sprite* s = a.sprite) {
            int32_t elapsed = clock - animationTimer.start;
            double t = animationTimer.duration > 0 ? double(elapsed) / animationTimer.duration : 1.0;
            t = t < 0 ? 0 : t > 1 ? 1 : t;
            int time = int(s->period * t + 0.5);
            grDrawSpritePartFx(kModeFaded, a.x + offsetX, a.y + offsetY, s->width, s->height - 3, s, 0, 3,
                               kHeroColour, time);
        }
    }
    if (message != 0 && cloud) {
        int cx = offsetX + kCloudX, cy = offsetY + kCloudY;
        grDrawSpriteFx(kModeAdd, cx, cy, cloud, 0xFFFFFFFF, 0);
        if (!font) return;
        const uint16_t(&lines)[3][kLineChars] = messages[message];
        int x = cx + cloud->width / 2;
        int y0 = cy + (cloud->height * 8 / 10) / 2;
        int f = grFontHeight(font);
        if (!lines[1][0]) {
            grDrawTextW(font, x, y0, lines[0], 2, 0, 0);
        } else if (!lines[2][0]) {
            grDrawTextW(font, x, y0 - f / 2 + 1, lines[0], 2, 0, 0);
            grDrawTextW(font, x, y0 + f / 2 + 1, lines[1], 2, 0, 0);
        } else {
            grDrawTextW(font, x, y0 + 7 - f, lines[0], 2, 0, 0);
            grDrawTextW(font, x, y0 + 4, lines[1], 2, 0, 0);
            grDrawTextW(font, x, y0 + 1 + f, lines[2], 2, 0, 0);
        }
    }
}

void Hero::mouseMove(intptr_t lParam) {
    if (state == 0) return;
    int mx = lParamX(lParam), my = lParamY(lParam);
    const Animation& laugh = animations[44];
    bool inside = false;
    if (laugh.sprite) {
        int x0 = laugh.x + offsetX, y0 = laugh.y + offsetY;
        inside = mx >= x0 && mx <= x0 + laugh.sprite->width && my >= y0 && my <= y0 + laugh.sprite->height;
    }
    if (!inside) {
        strokeStart = clock;
    } else if (clock - lastMove > 100) {
        strokeStart = clock;
    } else if (clock - strokeStart >= 1000) {
        say(50);
    }
    lastMove = clock;
}

void heroLoad(void (*loadingStep)(float)) {
    if (!hero) hero = new Hero;
    hero->load(loadingStep);
}

void heroFree() {
    delete hero;
    hero = nullptr;
}

void heroSay(int state) {
    if (hero) hero->say(state);
}

int heroState() {
    return hero ? hero->state : 0;
}

void heroUpdate(int dt) {
    if (hero) hero->update(dt);
}

void heroDraw() {
    if (hero) hero->draw();
}

void heroMouseMove(intptr_t lParam) {
    if (hero) hero->mouseMove(lParam);
}

void heroSetOffset(int x, int y) {
    if (!hero) return;
    hero->offsetX = x;
    hero->offsetY = y;
}

void heroSetGreetingName(const char* name) {
    if (hero) hero->setLine(1, 2, name);
}

int heroGreeting() {
    return hero && hero->state == 2 ? 1 : 0;
}
