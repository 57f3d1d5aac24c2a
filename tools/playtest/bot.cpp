#include "bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "bothands.h"
#include "gameplay/gamerules.h"

namespace {

constexpr const char* kModeNames[] = {"adventure", "puzzle", "strategy", "endless"};
constexpr int kLookAheadTicks = 36;  // long enough for a shot to cross the screen, slide in and pop
constexpr int32_t kGiveUpMs = 20 * 60 * 1000;
constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kWaitLookTicks = 3;

bool onChain(const Pearl& p) {
    return p.state() == PEARL_CHAIN || p.state() == PEARL_INSERTING;
}

int chainPearls(const GameRules& r) {
    int n = 0;
    for (const Pearl& p : r.pearls) n += onChain(p);
    return n;
}

// Neighbours of one colour touching along a chain: shots that build these make the next collapse.
int pairs(const GameRules& r) {
    int n = 0;
    for (const Pearl& p : r.pearls)
        if (p.state() == PEARL_CHAIN && p.next >= 0) {
            const Pearl& q = r.pearls[p.next];
            if (q.state() == PEARL_CHAIN && q.colour() == p.colour() &&
                r.touching(int(&p - r.pearls), p.next))
                ++n;
        }
    return n;
}

double frontFraction(const GameRules& r) {
    double worst = 0;
    for (int k = 0; k < r.trackCount; ++k) {
        int32_t len = trackLength(r.tracks[k]);
        if (len > 0) worst = std::max(worst, double(r.tracks[k].frontPos) / 4096.0 / len);
    }
    return worst;
}

// Strategy: where along the tracks each fish sits (bubbles stay put), and how far the chain may come before
// the bot shoots to hold it back rather than wait for a fish: a little past the farthest fish still trapped,
// which the chain has to reach.
class BubbleReach {
  public:
    double hold(const GameRules& r) {
        double farthest = 0;
        for (int i = 0; i < r.targets.count && i < kTargetSlots; ++i) {
            const TargetBubble& b = r.targets.slots[i];
            if (b.state != TARGET_WAITING && b.state != TARGET_ARRIVING && b.state != TARGET_ACTIVE) continue;
            if (at_[i] < 0) at_[i] = alongTrack(r, b);
            farthest = std::max(farthest, at_[i]);
        }
        return std::clamp(farthest + kHoldPast, kHoldMin, kHoldMax);
    }

  private:
    static constexpr double kHoldPast = 0.08, kHoldMin = 0.3, kHoldMax = 0.8;

    static double alongTrack(const GameRules& r, const TargetBubble& b) {
        double best = 1e18, at = 0;
        for (int k = 0; k < r.trackCount; ++k) {
            const int32_t len = trackLength(r.tracks[k]);
            for (int32_t d = 0; d <= len; d += 8) {
                FxPoint p, dir;
                if (!trackPointAt(r.tracks[k], Fixed12(d) * 4096, &p, &dir)) continue;
                const double dx = double(p.x - b.x) / 4096, dy = double(p.y - b.y) / 4096;
                if (dx * dx + dy * dy < best) best = dx * dx + dy * dy, at = double(d) / len;
            }
        }
        return at;
    }

    double at_[kTargetSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

struct Shot {
    bool swap;
    int x, y;
};

// How good the position is after a tried shot: pearls gone first, then pairs built, and never a loss. A shot
// that collapsed nothing either sits in a chain (one more pearl) or left the screen (nothing changed).
double value(const GameRules& before, const GameRules& after, int chainBefore, int pairsBefore) {
    if (after.lost()) return -1e9;
    if (after.won()) return 1e8;
    int mode = before.cfg.mode;
    bool scored = after.player->score[mode] > before.player->score[mode];
    int gone = scored ? chainBefore + 1 - chainPearls(after) : 0;
    double danger = std::max(0.0, frontFraction(after) - 0.6);
    // Strategy: a freed fish is what wins the level.
    double freed = mode == MODE_STRATEGY ? (before.targetsLeft() - after.targetsLeft()) * 1000.0 : 0.0;
    return freed + gone * 100.0 + (pairs(after) - pairsBefore) * 8.0 - danger * 400.0 -
           (chainPearls(after) - chainBefore) * 2.0;
}

// The point a chain pearl will be at after `ticks` at its current speed, or its point now.
void leadPoint(const GameRules& r, const Pearl& p, int ticks, int* x, int* y) {
    *x = (p.point.x + 2048) >> 12;
    *y = (p.point.y + 2048) >> 12;
    FxPoint at, dir;
    if (trackPointAt(r.tracks[p.track()], p.pos + p.speed * ticks, &at, &dir)) {
        *x = (at.x + 2048) >> 12;
        *y = (at.y + 2048) >> 12;
    }
}

// A copy of the rules that plays on without the player: the look-ahead of one shot, and the forecast of
// the frames the bot lets pass. It steps as the scene does (a tick, then the shells).
class RulesCopy {
  public:
    GameRules& from(const GameRules& r) {
        if (!copy_) copy_ = std::make_unique<GameRules>(r);
        *copy_ = r;
        profile_ = *r.player;
        copy_->setPlayer(&profile_);
        copy_->setEvents(&silent_);
        return *copy_;
    }
    void step() {
        copy_->tick();
        copy_->updateShells();
    }
    GameRules& rules() { return *copy_; }

  private:
    std::unique_ptr<GameRules> copy_;
    Profile profile_{};
    SilentEvents silent_;
};

// Tries each candidate shot on a copy of the rules and keeps the best; with depth 2 the most promising
// first shots are followed by the best second shot the gun's next pearl allows.
class Planner {
  public:
    // plain: only the shots a person sees at a glance, at pearls of the gun's colour.
    Planner(int depth, bool plain) : depth_(depth), plain_(plain) {}

    // extraLead: ticks between now and the click, added to each moving target's lead.
    Shot choose(const GameRules& r, int extraLead) {
        Shot best{};
        extraLead_ = extraLead;
        bestValue_ = bestShot(r, depth_, &best);
        return best;
    }
    double bestValue() const { return bestValue_; }

  private:
    struct Tried {
        Shot shot;
        double value;
    };

    double bestShot(const GameRules& r, int depth, Shot* out) {
        int chainBefore = chainPearls(r), pairsBefore = pairs(r);
        std::vector<Tried>& tried = tried_[depth];
        tried.clear();
        lines_.clear();
        // Shots into open water change the gun's colours without adding to a chain.
        static const int kOpenWater[][2] = {{0, 0},     {320, 0}, {639, 0},   {0, 240},
                                            {639, 240}, {0, 479}, {320, 479}, {639, 479}};
        for (const auto& w : kOpenWater) {
            Shot s{false, w[0], w[1]};
            tried.push_back({s, tryShot(r, s, depth, chainBefore, pairsBefore)});
        }
        for (int swap = 0; swap < 2; ++swap) {
            if (swap && !r.canSwap()) break;
            const Pearl& gunPearl = swap ? r.next : r.current;
            for (int i = 0; i < kPearlCount; ++i) {
                const Pearl& p = r.pearls[i];
                if (p.state() != PEARL_CHAIN || !p.visible()) continue;
                // A pearl of another colour is worth a try only as the neighbour of one of ours.
                bool same = p.colour() == gunPearl.colour() || gunPearl.kind() == KIND_WILD;
                bool nextTo = (p.prev >= 0 && r.pearls[p.prev].colour() == gunPearl.colour()) ||
                              (p.next >= 0 && r.pearls[p.next].colour() == gunPearl.colour());
                if (!same && (plain_ || !nextTo)) continue;
                int dx = ((p.point.x + 2048) >> 12) - r.gunX, dy = ((p.point.y + 2048) >> 12) - r.gunY;
                int flight = int(std::sqrt(double(dx * dx + dy * dy)) / 24) + 2;
                for (int lead : {0, flight}) {
                    Shot s{swap != 0, 0, 0};
                    leadPoint(r, p, lead + extraLead_, &s.x, &s.y);
                    if (triedLine(r, s)) continue;
                    tried.push_back({s, tryShot(r, s, depth, chainBefore, pairsBefore)});
                }
            }
        }
        std::stable_sort(tried.begin(), tried.end(),
                         [](const Tried& a, const Tried& b) { return a.value > b.value; });
        if (depth > 1) {
            // Look one shot further for the best few: what the next pearl can do after this one.
            size_t keep = std::min<size_t>(tried.size(), 6);
            for (size_t k = 0; k < keep; ++k) {
                if (tried[k].value < -1e8 || tried[k].value > 1e7) continue;
                GameRules& after = simulate(r, tried[k].shot, depth);
                Shot second{};
                tried[k].value += 0.9 * bestShot(after, depth - 1, &second);
            }
            std::stable_sort(tried.begin(), tried.begin() + keep,
                             [](const Tried& a, const Tried& b) { return a.value > b.value; });
        }
        if (tried.empty()) return -1e18;
        *out = tried.front().shot;
        return tried.front().value;
    }

    // Plays the shot on the copy kept for this depth and returns it.
    GameRules& simulate(const GameRules& from, const Shot& s, int depth) {
        GameRules& copy = copies_[depth].from(from);
        if (s.swap) copy.pressSwap();
        copy.aimAt(s.x, s.y);
        copy.pressEnter();
        const int mode = from.cfg.mode & 3;
        const int32_t score = copy.player->score[mode];
        for (int t = 0; t < kLookAheadTicks && !copy.won() && !copy.lost(); ++t) {
            copy.tick();
            // A shot that went in or away without a collapse has nothing more to show.
            if (t >= 2 && copy.player->score[mode] == score && settled(copy)) break;
        }
        return copy;
    }

    static bool settled(const GameRules& r) {
        for (const Pearl& p : r.pearls)
            if (p.state() == PEARL_SHOT || p.state() == PEARL_INSERTING || p.state() == PEARL_POPPING)
                return false;
        return true;
    }

    // True when a shot along nearly the same line was tried already (two leads of a slow pearl, neighbours).
    bool triedLine(const GameRules& r, const Shot& s) {
        const int line =
            int(std::lround(std::atan2(double(s.x - r.gunX), double(s.y - r.gunY)) * 512 / M_PI));
        const int key = line * 2 + (s.swap ? 1 : 0);
        if (std::find(lines_.begin(), lines_.end(), key) != lines_.end()) return true;
        lines_.push_back(key);
        return false;
    }

    double tryShot(const GameRules& from, const Shot& s, int depth, int chainBefore, int pairsBefore) {
        return value(from, simulate(from, s, depth), chainBefore, pairsBefore);
    }

    int depth_;
    bool plain_;
    int extraLead_ = 0;
    double bestValue_ = 0;
    RulesCopy copies_[3];
    std::vector<Tried> tried_[3];
    std::vector<int> lines_;
};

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
    const int kTick = kTickMs;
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
    // The shot counter of the scene is the truth; the bot's own count is what it clicked.
    if (const GameRules* r = hands.rules()) {
        res.won = r->won();
        res.seconds = r->time / 1000.0;
        res.pearlsLeft = chainPearls(*r);
        res.closest = std::max(res.closest, frontFraction(*r));
    }
    return res;
}

int botRun(const std::string& gameDir, const std::vector<int>& modes, const std::vector<int>& levels,
           int difficulty, const BotStyle& style, const std::string& reportPath) {
    // Opened before the game moves into its copy of the folder, so a relative path means where we started.
    FILE* report = reportPath.empty() ? nullptr : fopen(reportPath.c_str(), "w");
    if (!reportPath.empty() && !report) fprintf(stderr, "playtest: cannot write %s\n", reportPath.c_str());
    if (report) fprintf(report, "mode,level,won,seconds,shots,pearls_left,closest\n");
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
            all.push_back(b);
            printf("%-9s %2d  %-4s %6.1f s  %4d shots  %3d left  closest %.2f\n", kModeNames[mode & 3], level,
                   b.won ? "won" : "LOST", b.seconds, b.shots, b.pearlsLeft, b.closest);
            fflush(stdout);
            if (report) {
                fprintf(report, "%s,%d,%d,%.1f,%d,%d,%.3f\n", kModeNames[mode & 3], level, b.won ? 1 : 0,
                        b.seconds, b.shots, b.pearlsLeft, b.closest);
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
    return int(all.size()) - won + drifted;
}
