#include "bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "gameplay/levelrunner.h"
#include "memorywatch.h"

namespace {

constexpr const char* kModeNames[] = {"adventure", "puzzle", "strategy", "endless"};
constexpr int kLookAheadTicks = 36;  // long enough for a shot to cross the screen, slide in and pop
constexpr int32_t kGiveUpMs = 20 * 60 * 1000;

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

// Tries each candidate shot on a copy of the rules and keeps the best; with depth 2 the most promising
// first shots are followed by the best second shot the gun's next pearl allows.
class Bot {
  public:
    Bot(LevelRunner& runner, int depth) : runner_(runner), depth_(depth) {}

    Shot choose() {
        Shot best{};
        bestValue_ = bestShot(runner_.rules(), depth_, &best);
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
                if (!same && !nextTo) continue;
                int dx = ((p.point.x + 2048) >> 12) - r.gunX, dy = ((p.point.y + 2048) >> 12) - r.gunY;
                int flight = int(std::sqrt(double(dx * dx + dy * dy)) / 24) + 2;
                for (int lead : {0, flight}) {
                    Shot s{swap != 0, 0, 0};
                    leadPoint(r, p, lead, &s.x, &s.y);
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
        std::unique_ptr<GameRules>& copy = copies_[depth];
        if (!copy) copy = std::make_unique<GameRules>(from);
        *copy = from;
        profiles_[depth] = *from.player;
        copy->setPlayer(&profiles_[depth]);
        copy->setEvents(&silent_);
        if (s.swap) copy->pressSwap();
        copy->aimAt(s.x, s.y);
        copy->pressEnter();
        for (int t = 0; t < kLookAheadTicks && !copy->won() && !copy->lost(); ++t) copy->tick();
        return *copy;
    }

    double tryShot(const GameRules& from, const Shot& s, int depth, int chainBefore, int pairsBefore) {
        return value(from, simulate(from, s, depth), chainBefore, pairsBefore);
    }

    LevelRunner& runner_;
    int depth_;
    double bestValue_ = 0;
    std::unique_ptr<GameRules> copies_[3];
    Profile profiles_[3]{};
    std::vector<Tried> tried_[3];
    SilentEvents silent_;
};

}  // namespace

BotResult botPlayLevel(const std::string& gameDir, int mode, int level, int difficulty) {
    BotResult res;
    res.mode = mode;
    res.level = level;
    LevelRunner runner;
    if (!runner.load(gameDir.c_str(), mode, level, difficulty)) return res;
    // Shots are counted in puzzle mode: there the bot thinks two shots ahead.
    Bot bot(runner, 1);
    GameRules& r = runner.rules();
    int32_t waitingSince = -1;
    while (!runner.won() && !runner.lost() && runner.time() < kGiveUpMs) {
        if (r.canFire()) {
            Shot s = bot.choose();
            // With shots counted, the bot waits for a shot that takes at least two chain pearls with it while
            // the chain still grows; once every pearl is in, it builds pairs, and danger overrides patience.
            bool allIn = r.pearlsOnTracks >= r.cfg.nElem;
            bool waitedLong = waitingSince >= 0 && runner.time() - waitingSince > 3000;
            bool worthIt = bot.bestValue() >= 150 || frontFraction(r) > 0.5 ||
                           (allIn && (bot.bestValue() > 1.0 || waitedLong));
            // Strategy: the chain is let run up to the bubbles; a shot goes when it frees a fish or the front
            // comes too close to the shell.
            if (r.cfg.mode == MODE_STRATEGY)
                worthIt = bot.bestValue() >= 900 || frontFraction(r) > 0.8;
            else if (r.cfg.mode != MODE_PUZZLE)
                worthIt = true;
            if (worthIt) {
                if (getenv("BOT_TRACE"))
                    fprintf(stderr, "t=%d value %.1f swap %d at %d,%d chain %d score %d\n", runner.time(),
                            bot.bestValue(), s.swap, s.x, s.y, chainPearls(r), runner.score());
                if (s.swap) runner.swap();
                runner.aimAt(s.x, s.y);
                if (runner.fire() == EnterAction::Fire) ++res.shots;
                waitingSince = -1;
            } else if (waitingSince < 0) {
                waitingSince = runner.time();
            }
        }
        runner.tick();
        res.closest = std::max(res.closest, frontFraction(r));
    }
    res.won = runner.won();
    res.seconds = runner.time() / 1000.0;
    res.pearlsLeft = chainPearls(r);
    return res;
}

int botRun(const std::string& gameDir, const std::vector<int>& modes, const std::vector<int>& levels,
           int difficulty, const std::string& reportPath) {
    FILE* report = reportPath.empty() ? nullptr : fopen(reportPath.c_str(), "w");
    if (!reportPath.empty() && !report) fprintf(stderr, "playtest: cannot write %s\n", reportPath.c_str());
    if (report) fprintf(report, "mode,level,won,seconds,shots,pearls_left,closest\n");
    std::vector<BotResult> all;
    for (int mode : modes)
        for (int level : levels) {
            BotResult b = botPlayLevel(gameDir, mode, level, difficulty);
            memoryWatchAfterLevel();
            all.push_back(b);
            printf("%-9s %2d  %-4s %6.1f s  %4d shots  %3d left  closest %.2f\n", kModeNames[mode & 3], level,
                   b.won ? "won" : "LOST", b.seconds, b.shots, b.pearlsLeft, b.closest);
            fflush(stdout);
            if (report)
                fprintf(report, "%s,%d,%d,%.1f,%d,%d,%.3f\n", kModeNames[mode & 3], level, b.won ? 1 : 0,
                        b.seconds, b.shots, b.pearlsLeft, b.closest);
        }
    if (report) fclose(report);
    int won = 0;
    std::vector<double> times;
    const BotResult* tightest = nullptr;
    for (const BotResult& b : all) {
        won += b.won;
        times.push_back(b.seconds);
        if (!tightest || b.closest > tightest->closest) tightest = &b;
    }
    std::sort(times.begin(), times.end());
    double median = times.empty() ? 0 : times[times.size() / 2];
    printf("bot: %d/%zu won, median time %.0f s, tightest level %s %d at %.2f\n", won, all.size(), median,
           tightest ? kModeNames[tightest->mode & 3] : "-", tightest ? tightest->level : 0,
           tightest ? tightest->closest : 0.0);
    return int(all.size()) - won;
}
