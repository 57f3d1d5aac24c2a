/*
 * Runs one animated figure as a table-driven state machine. say() looks up the rule of the
 * requested state, starts its animation and text, and sets up to three timers: one for the
 * animation, one for the text, one for the state. update() then advances the clock and tests those
 * timers to choose the next state, while draw() only reads what the two have left behind. In
 * `animation` and `message` alike, 0 means nothing to show. The free functions at the end forward
 * to the single global object and do nothing while it is null.
 */
#include "screens/hero.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "base/stepblend.h"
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

// A row's position in kSections matters as well as its index: loadingStepAfter counts rows, so
// inserting or moving one shifts the progress steps.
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
    // The argument is the row in kSections, 0 to 28, not the animation index. The cases add up to
    // 3 + 5 * 1 = 8 steps, which with the two single steps in load() make 0.10 of progress. Keep
    // that sum when the table changes.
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

// Counts units before the terminator, so the text must be terminated; setLine makes sure of that
// for every stored line.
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

// Lines count from 1 here but from 0 in the array. A null text stores an empty line, and an index
// out of range is ignored.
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
    // The cast to uint8_t keeps bytes above 127 positive: where char is signed, 0xE9 would
    // otherwise widen to 0xFFE9 instead of 0x00E9.
    for (; text && text[n] && n < kLineChars - 1; ++n) wide[n] = uint8_t(text[n]);
    wide[n] = 0;
    setLine(m, line, wide);
}

// Entry 0 is refused because draw() takes animation 0 as none. The entry's sound is left as it
// was.
void Hero::setAnimation(int index, Sprite* sprite, int x, int y) {
    if (index <= 0 || index >= kAnimations) return;
    animations[index].sprite = sprite;
    animations[index].x = int16_t(x);
    animations[index].y = int16_t(y);
}

// Can be called again: release() first drops what an earlier load brought in. `owned` must be set
// after that call, since release() clears it, and it is what makes the next release() free the
// resources.
void Hero::load(void (*loadingStep)(float)) {
    auto step = [&](float amount) {
        if (loadingStep) loadingStep(amount);
    };
    release();
    owned = true;
    font = grLoadFont("data/fonthero.tga", "data/_fonthero.tga");
    cloud = grLoadSprite("data/cloud.tga", nullptr, 0);
    step(0.01f);
    loadTexts();
    step(0.01f);
    int s = 0;
    for (const Section& section : kSections) {
        char name[kSpriteNameSize], alpha[kSpriteNameSize], sound[64];
        std::snprintf(name, sizeof name, "%s", iniGetString(kHeroPath, section.name, "name"));
        std::snprintf(alpha, sizeof alpha, "%s", iniGetString(kHeroPath, section.name, "alpha"));
        std::snprintf(sound, sizeof sound, "%s", iniGetString(kHeroPath, section.name, "snd"));
        Animation& a = animations[section.index];
        // A section without a name leaves its entry empty, sound included. The play functions and
        // idle() check for the null sprite and fall back to something else.
        if (name[0]) {
            a.sprite = grLoadSprite(name, alpha[0] ? alpha : nullptr, 0);
            int frames = iniGetIntIn(kHeroPath, section.name, "length", 1, 1000, 1);
            int time = iniGetIntIn(kHeroPath, section.name, "time", 1, 600000, 1000);
            if (a.sprite) grSetSpriteAnim(a.sprite, time, frames);
            a.x = int16_t(iniGetIntIn(kHeroPath, section.name, "x", -2000, 2000, 0));
            a.y = int16_t(iniGetIntIn(kHeroPath, section.name, "y", -2000, 2000, 0));
            a.sound = sound[0] ? sndGet(sound, 0) : nullptr;
        }
        // The row is counted even when its entry stayed empty, so the progress total does not
        // depend on what the ini file holds.
        if (int n = loadingStepAfter(s++)) step(0.01f * float(n));
    }
}

// Starts at 1 because message 0 means no text. Each key is the message name followed by the line
// number, so a name "abc" would give abc1, abc2 and abc3.
void Hero::loadTexts() {
    for (int m = 1; m < kMessages; ++m) {
        if (!kHeroMessageNames[m]) continue;
        for (int line = 1; line <= 3; ++line) {
            char key[32];
            std::snprintf(key, sizeof key, "%s%d", kHeroMessageNames[m], line);
            setLine(m, line, translateIn("hero", key));
        }
    }
    // Must come after the loop, which has just overwritten the greeting's second line with the
    // translated one. Without a stored name the translated line stays.
    if (greetingName[0]) setLine(1, 2, greetingName);
}

const char* Hero::messageKey(int m) {
    return m > 0 && m < kMessages ? kHeroMessageNames[m] : nullptr;
}

int Hero::textCentreY(int cloudHeight) {
    return (cloudHeight * 8 / 10) / 2;
}

// The offsets keep the block around y0. With y0 = 50 and f = 20, two lines are centred at 41 and
// 61, a full font height apart; three lines at 37, 54 and 71, pulled 3 pixels closer together.
int Hero::lineCentreY(int lines, int index, int y0, int f) {
    if (lines <= 1) return y0;
    if (lines == 2) return index == 0 ? y0 - f / 2 + 1 : y0 + f / 2 + 1;
    return index == 0 ? y0 + 7 - f : index == 1 ? y0 + 4 : y0 + 1 + f;
}

void Hero::release() {
    // Sprites that came in through setAnimation without a load belong to the caller, so the
    // entries are only forgotten here, not freed.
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

// A linear congruential generator that relies on unsigned wrap-around. The result is 15 bits, 0 to
// 32767, which is why callers scale it by dividing by 32768. Starting from state 0 the first
// result is 38.
int Hero::nextRandom() {
    randomState = randomState * 214013u + 2531011u;
    return int((randomState >> 16) & 0x7FFF);
}

bool Hero::timerOver(const Timer& t) const {
    // Subtracting in 64 bits avoids overflow of the 32-bit clock values. A duration of 0 is over
    // at once.
    return int64_t(clock) - t.start >= t.duration;
}

int32_t Hero::period(int a) const {
    Sprite* s = animations[a].sprite;
    return s ? s->period : 0;
}

// Lines of 12 and 10 characters give 2200 ms; 5 characters in all would give 500 and are raised to
// 1000. The third line adds no time.
int32_t Hero::speechDuration(int m) const {
    int32_t d = 100 * (textLength(messages[m][0]) + textLength(messages[m][1]));
    return d < 1000 ? 1000 : d;
}

// Leaves the state and message timers alone, so idle() can change the animation under a running
// text. An entry without a sprite gets duration 0 and counts as finished at the next check.
void Hero::startAnimation(int a) {
    animation = a;
    animationTimer = {clock, period(a)};
    if (animations[a].sound) sndStart(animations[a].sound, 0);
}

// Picks a random speaking animation and lets the state last as long as the text, however short the
// animation is. With r = 20000 and three kinds, 60000 / 32768 is 1, which selects animation 15;
// the largest r gives 2 and so 16.
void Hero::speak(int m) {
    message = m;
    int32_t d = speechDuration(m);
    messageTimer = stateTimer = {clock, d};
    int r = nextRandom();
    int kinds = animations[16].sprite ? 3 : 2;
    startAnimation(14 + r * kinds / 32768);
}

// The state lasts exactly one run of the animation. The message is not touched, so a text already
// in the cloud stays there until a later state changes it.
void Hero::play(int a) {
    if (!animations[a].sprite) {
        // Nothing to show: the state is over at once instead of waiting on the last state's timers.
        stateTimer = animationTimer = {clock, 0};
        return;
    }
    startAnimation(a);
    stateTimer = animationTimer;
}

// Here the text lasts as long as the animation, unlike talk(), where it lasts as long as it takes
// to read.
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

// Called after speak(), whose animation and timers remain as the fallback when this sprite is
// missing. Otherwise the text keeps its reading time while the state timer follows the animation,
// and the two may end in either order.
void Hero::talk(int m, int a) {
    if (!animations[a].sprite) return;
    message = m;
    messageTimer = {clock, speechDuration(m)};
    startAnimation(a);
    stateTimer = animationTimer;
}

void Hero::idle() {
    if (!timerOver(animationTimer)) return;
    // Gives 0 to 199, so each step of r is half a percent: r < 4 is 2 %, the band from 12 to 23 is
    // 6 %, and 36 upwards, 82 %, keeps the plain animation 3. If a band's sprite is missing, r
    // falls to the next band whose sprite exists: r = 2 without animation 4 plays 5.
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

namespace {

// How each state begins and how it ends, indexed by the state.
struct StateRule {
    enum Begin : uint8_t {
        Nothing,
        Hide,
        Rest,          // the endless idle
        Speak,         // speak(message)
        SpeakAndTalk,  // speak(message), then talk(message, animation)
        Play,          // play(animation)
        PlayWithText,  // play with text(message, animation)
        SpeakAndPlay,  // speak(message), then play with text(message, animation)
    } begin;
    int8_t message, animation;
    enum End : uint8_t {
        Never,
        Usual,            // the state timer over: idle state; meanwhile idle under the text
        TimerOnly,        // the state timer over: idle state
        AnimationToIdle,  // the animation over: idle state
        AnimationToNext,  // the animation over: state `next`
        Loop,             // the animation repeats while the text shows, then state `next`
    } end;
    int8_t next;
};

using R = StateRule;
// The rows must stand in the order of HeroState, because say() and update() index by state.
// Message numbers are separate from state numbers: state 5 speaks message 4. An entrance chains
// through the table: state 30 plays animation 30, goes to 6, which loops until its text is over,
// then to 35 and finally to idle.
const StateRule kStateRules[kHeroStates] = {
    {R::Hide, 0, 0, R::Never, 0},                        // hidden
    {R::Rest, 0, 3, R::Never, 0},                        // idle
    {R::PlayWithText, 1, 2, R::TimerOnly, 0},            // greeting
    {R::SpeakAndTalk, 2, 28, R::AnimationToIdle, 0},     // start
    {R::SpeakAndTalk, 3, 28, R::AnimationToIdle, 0},     // start new
    {R::Speak, 4, 0, R::Usual, 0},                       // mode
    {R::SpeakAndTalk, 5, 31, R::Loop, kHeroOptionsOut},  // options
    {R::SpeakAndTalk, 6, 37, R::Loop, kHeroScoresOut},   // scores
    {R::SpeakAndTalk, 7, 40, R::Loop, kHeroExitOut},     // exit
    {R::Nothing, 0, 0, R::Usual, 0},                     // 9, unused
    {R::Speak, 9, 0, R::Usual, 0},                       // resume
    {R::Speak, 10, 0, R::Usual, 0},                      // abort
    {R::Speak, 12, 0, R::Usual, 0},                      // strategy
    {R::Speak, 13, 0, R::Usual, 0},                      // puzzle
    {R::Speak, 14, 0, R::Usual, 0},                      // endless
    {R::Speak, 11, 0, R::Usual, 0},                      // adventure
    {R::SpeakAndTalk, 15, 34, R::Loop, kHeroHelpOut},    // help
    {R::Speak, 16, 0, R::Usual, 0},                      // difficulty
    {R::Speak, 17, 0, R::Usual, 0},                      // clear
    {R::Nothing, 0, 0, R::TimerOnly, 0},                 // 19, unused
    {R::Nothing, 0, 0, R::TimerOnly, 0},                 // 20, unused
    {R::Speak, 18, 0, R::Usual, 0},                      // back
    {R::Speak, 19, 0, R::Usual, 0},                      // pearl style
    {R::Speak, 20, 0, R::Usual, 0},                      // display
    {R::Speak, 21, 0, R::Usual, 0},                      // music
    {R::Speak, 22, 0, R::Usual, 0},                      // sound
    {R::Speak, 23, 0, R::Usual, 0},                      // aiming speed
    {R::Speak, 24, 0, R::Usual, 0},                      // update
    {R::Speak, 25, 0, R::Usual, 0},                      // options' back
    {R::Play, 0, 27, R::AnimationToNext, kHeroStart},    // start, entrance
    {R::Play, 0, 30, R::AnimationToNext, kHeroOptions},  // options, entrance
    {R::Play, 0, 33, R::AnimationToNext, kHeroHelp},     // help, entrance
    {R::Play, 0, 36, R::AnimationToNext, kHeroScores},   // scores, entrance
    {R::Play, 0, 39, R::AnimationToNext, kHeroExit},     // exit, entrance
    {R::Play, 0, 29, R::Usual, 0},                       // start, exit animation
    {R::Play, 0, 32, R::Usual, 0},                       // options, exit animation
    {R::Play, 0, 35, R::Usual, 0},                       // help, exit animation
    {R::Play, 0, 38, R::Usual, 0},                       // scores, exit animation
    {R::Play, 0, 41, R::Usual, 0},                       // exit, exit animation
    {R::Speak, 26, 0, R::TimerOnly, 0},                  // games
    {R::Speak, 27, 0, R::Usual, 0},                      // loading
    {R::SpeakAndPlay, 28, 42, R::Usual, 0},              // change name
    {R::SpeakAndPlay, 29, 43, R::Usual, 0},              // other mode
    {R::Speak, 30, 0, R::Usual, 0},                      // upgrade
    {R::Speak, 31, 0, R::Usual, 0},                      // save for the next level
    {R::Speak, 32, 0, R::Usual, 0},                      // cancel the upgrades
    {R::Speak, 33, 0, R::TimerOnly, 0},                  // clear the upgrades
    {R::Speak, 35, 0, R::Usual, 0},                      // delete a player
    {R::Speak, 34, 0, R::Usual, 0},                      // create a player
    {R::Speak, 36, 0, R::TimerOnly, 0},                  // select a level
    {R::Play, 0, 44, R::TimerOnly, 0},                   // laugh
    {R::Speak, 37, 0, R::TimerOnly, 0},                  // language
};

// States past the table do nothing and end with their timer; those below it idle under nothing.
const StateRule kBeyondRule = {R::Nothing, 0, 0, R::TimerOnly, 0};
const StateRule kBelowRule = {R::Nothing, 0, 0, R::Usual, 0};

// Lets say() and update() accept any integer without indexing outside the table.
const StateRule& ruleOf(int state) {
    if (state < 0) return kBelowRule;
    return state < kHeroStates ? kStateRules[state] : kBeyondRule;
}

}  // namespace

void Hero::say(int s) {
    // Repeating the current state must not restart its animation, sound or text. Once the state
    // has ended by itself, the same request plays it again.
    if (s == state) return;
    state = s;
    const StateRule& r = ruleOf(s);
    switch (r.begin) {
        case R::Nothing:
            // The timers of the previous state keep running and decide when this one ends.
            break;
        case R::Hide:
            message = 0;
            animation = 0;
            break;
        case R::Rest:
            message = 0;
            animation = r.animation;
            stateTimer = {clock, INT32_MAX};
            // Sets the timer directly instead of calling startAnimation(), so entering idle starts
            // no sound; the sound can come with later rounds from idle().
            animationTimer = {clock, period(r.animation)};
            break;
        case R::Speak:
            speak(r.message);
            break;
        case R::SpeakAndTalk:
            // speak() must come first: talk() then overrides its animation and state timer, or
            // leaves them standing if the sprite is missing.
            speak(r.message);
            talk(r.message, r.animation);
            break;
        case R::Play:
            play(r.animation);
            break;
        case R::PlayWithText:
            playWithText(r.message, r.animation);
            break;
        case R::SpeakAndPlay:
            speak(r.message);
            playWithText(r.message, r.animation);
            break;
    }
}

// Leaves only when the text and the current run of the animation are both over, so the exit
// animation never cuts a run short. A 1000 ms animation under a 2500 ms text starts again at about
// 1000 and 2000 and moves on at about 3000.
void Hero::loopRule(int a, int next) {
    if (!timerOver(messageTimer)) {
        if (timerOver(animationTimer)) play(a);
    } else if (timerOver(animationTimer)) {
        say(next);
    }
}

// The clock moves before any timer is checked, and the rule is fetched once, so an update makes at
// most one change of state; a new state is first tested in the next update.
void Hero::update(int dt) {
    steppedAt = stepBlendStep();
    clock += dt;
    const StateRule& r = ruleOf(state);
    switch (r.end) {
        case R::Never:
            if (r.begin == R::Rest) idle();
            return;
        case R::Loop:
            loopRule(r.animation, r.next);
            return;
        case R::AnimationToIdle:
            if (timerOver(animationTimer)) say(kHeroIdle);
            return;
        case R::AnimationToNext:
            if (timerOver(animationTimer)) say(r.next);
            return;
        case R::TimerOnly:
            if (timerOver(stateTimer)) say(kHeroIdle);
            return;
        case R::Usual:
            if (timerOver(stateTimer))
                say(kHeroIdle);
            else if (timerOver(animationTimer))
                idle();
            return;
    }
}

void Hero::draw() {
    if (animation != 0) {
        const Animation& a = animations[animation];
        if (Sprite* s = a.sprite) {
            // The clock as it stood at the frame's moment, between the latest update and the one before.
            const int32_t shownClock =
                clock - int32_t(std::lround((1 - stepBlendFraction(steppedAt)) * kStepMs));
            // The blended clock lies up to one step behind, so just after a start it can precede
            // the timer's start; the clamp holds the first frame until then.
            int32_t elapsed = std::max(0, shownClock - animationTimer.start);
            // A zero duration counts as finished, which avoids the division and shows the end of
            // the animation.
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
        const int count = !lines[1][0] ? 1 : !lines[2][0] ? 2 : 3;
        const int x = cx + cloud->width / 2, y0 = cy + textCentreY(cloud->height), f = grFontHeight(font);
        for (int i = 0; i < count; ++i) grDrawTextW(font, x, lineCentreY(count, i, y0, f), lines[i], 2, 0, 0);
    }
}

// Detects stroking over the area of animation 44. Moves must follow each other within 100 on the
// hero's clock and go on for 1000: entering at 5000 and moving every 50 triggers the laugh at
// 6000. Leaving the area or pausing longer starts the count again, and without the sprite nothing
// counts as inside.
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

// A second call reloads into the same object, so its state, offset and greeting name survive.
void heroLoad(void (*loadingStep)(float)) {
    if (!hero) hero = new Hero;
    hero->load(loadingStep);
}

// Clearing the pointer turns later calls from the screens into no-ops.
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

// Without a hero the offset is dropped, not remembered for a later one.
void heroSetOffset(int x, int y) {
    if (!hero) return;
    hero->offsetX = x;
    hero->offsetY = y;
}

// The name is stored twice: in greetingName, so that loadTexts() can put it back after a change of
// language, and in the message itself, so that it shows at once. Null gives an empty second line.
void heroSetGreetingName(const char* name) {
    if (!hero) return;
    std::snprintf(hero->greetingName, sizeof hero->greetingName, "%s", name ? name : "");
    hero->setLine(1, 2, name);
}

// draw() reads the messages afresh, so a text on show changes at once, but its timer keeps the
// length of the old one.
void heroReloadTexts() {
    if (hero) hero->loadTexts();
}

int heroGreeting() {
    return hero && hero->state == 2 ? 1 : 0;
}
