#include "bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "bothands.h"
#include "botplanner.h"
#include "memorywatch.h"
#include "rules/gamerules.h"

namespace {

constexpr const char* kModeNames[] = {"adventure", "puzzle", "strategy", "endless"};
constexpr int32_t kGiveUpMs = 20 * 60 * 1000;
constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kWaitLookTicks = 3;

// The point to put the pointer on for a shot: on the same line from the gun, but on the picture (a click
// outside it is ignored) and off the menu button (a click there opens the menu).
void clickPoint(const GameRules& r, int* x, int* y) {
    auto bad = [](int px, int py) {
        return px < 0 || py < 0 || px >= kScreenW || py >= kScreenH || (px >= 536 && px < 640 && py < 46);
    };
    const double dx = *x - r.gunX, dy = *y - r.gunY;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len < 1) return;
    for (double d = len; d > 24 && bad(*x, *y); d -= 2) {
        *x = int(std::lround(r.gunX + dx * d / len));
        *y = int(std::lround(r.gunY + dy * d / len));
    }
}

// The human-like bot's dice: a generator of its own, the same on every machine.
class Dice {
  public:
    explicit Dice(uint32_t seed) : gen_(seed) {}
    int below(int n) { return n > 0 ? int(gen_() % uint32_t(n)) : 0; }
    double gauss() {
        const double u = (gen_() + 1.0) / 4294967297.0, v = gen_() / 4294967296.0;
        return std::sqrt(-2.0 * std::log(u)) * std::cos(2 * M_PI * v);
    }

  private:
    std::mt19937 gen_;
};

// Whether the best shot found is worth taking now. With shots counted (puzzle) the bot waits for a shot that
// takes at least two chain pearls with it while the chain still grows; once every pearl is in, it builds
// pairs, and danger overrides patience. In strategy the supply never ends and only freed fish win: the chain
// is let run up to the fish, and a shot goes when it frees one or the front passes `hold`.
bool worthShooting(const GameRules& r, double best, int32_t waitingSince, double hold) {
    if (r.cfg.mode == MODE_STRATEGY) return best >= 900 || frontFraction(r) > hold;
    if (r.cfg.mode != MODE_PUZZLE) return true;
    bool allIn = r.pearlsOnTracks >= r.cfg.nElem;
    bool waitedLong = waitingSince >= 0 && r.time - waitingSince > 3000;
    return best >= 150 || frontFraction(r) > 0.5 || (allIn && (best > 1.0 || waitedLong));
}

}  // namespace

BotResult botPlayLevel(BotHands& hands, int mode, int level, int difficulty, const BotStyle& style) {
    BotResult res;
    res.mode = mode;
    res.level = level;
    if (!hands.startLevel(mode, level, difficulty)) return res;
    Planner planner(1, style.human);
    RulesCopy forecast;
    BubbleReach reach;
    Dice dice(style.seed * 7919u + uint32_t(mode * 40 + level));
    struct Planned {
        bool active = false;
        int32_t at = 0;
        Shot shot{};
    } planned;
    const int kTick = kStepMs;
    int32_t nextLook = 0, waitingSince = -1;
    const bool trace = getenv("BOT_TRACE") != nullptr;
    for (;;) {
        const GameRules* r = hands.rules();
        if (!r || r->won() || r->lost() || r->time >= kGiveUpMs) break;
        const int32_t t = r->time;
        bool clicked = false;
        Shot click{};
        if (planned.active && t >= planned.at) {
            click = planned.shot;
            clickPoint(*r, &click.x, &click.y);
            if (click.swap) hands.pressSwapKey();
            hands.pointAt(click.x, click.y);
            hands.click(click.x, click.y);
            planned.active = false;
            clicked = true;
            ++res.shots;
            nextLook = t + kTick + (style.human ? style.shotGapMs : 0);
        } else if (!planned.active && r->canFire() && t >= nextLook) {
            // The human-like bot leads its targets by the time it will take to click.
            const int reaction = style.human ? style.reactionMs + dice.below(style.reactionSpreadMs) : 0;
            const int delayTicks = (reaction + kTick - 1) / kTick;
            Shot s = planner.choose(*r, delayTicks);
            const double hold = mode == MODE_STRATEGY ? reach.hold(*r) : 1.0;
            if (worthShooting(*r, planner.bestValue(), waitingSince, hold)) {
                if (trace)
                    fprintf(stderr, "t=%d value %.1f swap %d at %d,%d chain %d\n", t, planner.bestValue(),
                            s.swap, s.x, s.y, chainPearls(*r));
                if (style.human) {
                    const double dx = s.x - r->gunX, dy = s.y - r->gunY;
                    const double spread =
                        style.aimNoisePx + style.aimNoisePerPx * std::sqrt(dx * dx + dy * dy);
                    s.x += int(std::lround(dice.gauss() * spread));
                    s.y += int(std::lround(dice.gauss() * spread));
                }
                planned = {true, t + delayTicks * kTick, s};
                waitingSince = -1;
                continue;  // with no delay the click goes in at once
            }
            if (waitingSince < 0) waitingSince = t;
            // Waiting is for a chance that lasts: a look every few ticks is enough.
            nextLook = t + kWaitLookTicks * kTick;
        }
        // Until the next click, the next look or the gun is ready nothing is to be done: those ticks pass in
        // one frame. A copy given the same input and stepped alongside finds where to stop and how close the
        // chains came meanwhile; the scene must end up in the very same state, or the input did not arrive as
        // sent.
        GameRules& ahead = forecast.from(*r);
        if (clicked) {
            if (click.swap) ahead.pressSwap();
            ahead.aimAt(click.x, click.y);
            ahead.pressEnter();
        }
        int ticks = 0;
        double closest = res.closest;
        while (ticks < BotHands::maxTicksPerFrame()) {
            forecast.step();
            ++ticks;
            closest = std::max(closest, frontFraction(ahead));
            if (ahead.won() || ahead.lost()) break;
            if (planned.active ? ahead.time >= planned.at : (ahead.canFire() && ahead.time >= nextLook))
                break;
        }
        hands.play(ticks);
        const GameRules* after = hands.rules();
        if (!after) break;
        if (trace && after->time / 2000 != t / 2000)
            fprintf(stderr, "t=%5.1f front %.2f chain %d fish %d\n", after->time / 1000.0,
                    frontFraction(*after), chainPearls(*after), after->targetsLeft());
        if (after->time == ahead.time && after->stateHash() == ahead.stateHash()) {
            res.closest = closest;
        } else {
            // The scene's own end sequence starts on the tick the level ends; only earlier differences count.
            if (!after->won() && !after->lost()) {
                if (res.drift == 0)
                    fprintf(stderr, "playtest: the scene drifted from the input sent at t=%d\n", t);
                ++res.drift;
            }
            res.closest = std::max(res.closest, frontFraction(*after));
        }
    }
    // What the level ended with; the shots are the clicks the bot sent.
    if (const GameRules* r = hands.rules()) {
        res.won = r->won();
        res.seconds = r->time / 1000.0;
        res.pearlsLeft = chainPearls(*r);
        if (r->cfg.mode == MODE_PUZZLE) res.shotsLeft = r->cfg.nShot;
        res.closest = std::max(res.closest, frontFraction(*r));
    }
    return res;
}

int botRun(const std::string& gameDir, const std::vector<int>& modes, const std::vector<int>& levels,
           int difficulty, const BotStyle& style, const std::string& reportPath) {
    // Opened before the game moves into its copy of the folder, so a relative path means where we started.
    FILE* report = reportPath.empty() ? nullptr : fopen(reportPath.c_str(), "w");
    if (!reportPath.empty() && !report) fprintf(stderr, "playtest: cannot write %s\n", reportPath.c_str());
    if (report) fprintf(report, "mode,level,won,seconds,shots,pearls_left,closest,shots_left\n");
    BotHands hands;
    std::string error;
    if (!hands.start(gameDir, &error)) {
        fprintf(stderr, "playtest: %s\n", error.c_str());
        if (report) fclose(report);
        return -1;
    }
    std::vector<BotResult> all;
    for (int mode : modes)
        for (int level : levels) {
            BotResult b = botPlayLevel(hands, mode, level, difficulty, style);
            memoryWatchAfterLevel();
            all.push_back(b);
            printf("%-9s %2d  %-4s %6.1f s  %4d shots  %3d left  closest %.2f\n", kModeNames[mode & 3], level,
                   b.won ? "won" : "LOST", b.seconds, b.shots, b.pearlsLeft, b.closest);
            fflush(stdout);
            if (report) {
                fprintf(report, "%s,%d,%d,%.1f,%d,%d,%.3f,", kModeNames[mode & 3], level, b.won ? 1 : 0,
                        b.seconds, b.shots, b.pearlsLeft, b.closest);
                // Puzzle's difficulty is its shot count, which the closest approach does not show.
                if (b.shotsLeft >= 0) fprintf(report, "%d", b.shotsLeft);
                fprintf(report, "\n");
                fflush(report);
            }
        }
    if (report) fclose(report);
    int won = 0, drifted = 0;
    std::vector<double> times;
    const BotResult* tightest = nullptr;
    for (const BotResult& b : all) {
        won += b.won;
        drifted += b.won && b.drift > 0;
        times.push_back(b.seconds);
        if (!tightest || b.closest > tightest->closest) tightest = &b;
    }
    std::sort(times.begin(), times.end());
    double median = times.empty() ? 0 : times[times.size() / 2];
    printf("bot: %d/%zu won, median time %.0f s, tightest level %s %d at %.2f\n", won, all.size(), median,
           tightest ? kModeNames[tightest->mode & 3] : "-", tightest ? tightest->level : 0,
           tightest ? tightest->closest : 0.0);
    if (drifted) printf("bot: the scene drifted from the input sent in %d won level(s)\n", drifted);
    const OfflineOutput& heard = hands.sound();
    printf("bot: %lld of %lld output samples at full scale, at %lld moment(s); the loudest %d\n",
           (long long)heard.clippedSamples(), (long long)heard.renderedSamples(),
           (long long)heard.clipMoments(), heard.loudestSample());
    return int(all.size()) - won + drifted;
}
