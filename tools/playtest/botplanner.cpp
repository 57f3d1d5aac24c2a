#include "botplanner.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLookAheadTicks = 36;  // long enough for a shot to cross the screen, slide in and pop

bool onChain(const Pearl& p) {
    return p.state() == PEARL_CHAIN || p.state() == PEARL_INSERTING;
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

// How far along the tracks the point of the track nearest to a bubble lies, 0..1.
double alongTrack(const GameRules& r, const TargetBubble& b) {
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

// No shot in flight, sliding in or popping.
bool settled(const GameRules& r) {
    for (const Pearl& p : r.pearls)
        if (p.state() == PEARL_SHOT || p.state() == PEARL_INSERTING || p.state() == PEARL_POPPING)
            return false;
    return true;
}

}  // namespace

int chainPearls(const GameRules& r) {
    int n = 0;
    for (const Pearl& p : r.pearls) n += onChain(p);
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

GameRules& RulesCopy::from(const GameRules& r) {
    if (!copy_) copy_ = std::make_unique<GameRules>(r);
    *copy_ = r;
    profile_ = *r.player;
    copy_->setPlayer(&profile_);
    copy_->setEvents(&silent_);
    return *copy_;
}

void RulesCopy::step() {
    copy_->tick();
    copy_->updateShells();
}

double BubbleReach::hold(const GameRules& r) {
    constexpr double kHoldPast = 0.08, kHoldMin = 0.3, kHoldMax = 0.8;
    double farthest = 0;
    for (int i = 0; i < r.targets.count && i < kTargetSlots; ++i) {
        const TargetBubble& b = r.targets.slots[i];
        if (b.state != TARGET_WAITING && b.state != TARGET_ARRIVING && b.state != TARGET_ACTIVE) continue;
        if (at_[i] < 0) at_[i] = alongTrack(r, b);
        farthest = std::max(farthest, at_[i]);
    }
    return std::clamp(farthest + kHoldPast, kHoldMin, kHoldMax);
}

Shot Planner::choose(const GameRules& r, int extraLead) {
    Shot best{};
    extraLead_ = extraLead;
    bestValue_ = bestShot(r, depth_, &best);
    return best;
}

double Planner::bestShot(const GameRules& r, int depth, Shot* out) {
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
GameRules& Planner::simulate(const GameRules& from, const Shot& s, int depth) {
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

// True when a shot along nearly the same line was tried already (two leads of a slow pearl, neighbours).
bool Planner::triedLine(const GameRules& r, const Shot& s) {
    const int line = int(std::lround(std::atan2(double(s.x - r.gunX), double(s.y - r.gunY)) * 512 / M_PI));
    const int key = line * 2 + (s.swap ? 1 : 0);
    if (std::find(lines_.begin(), lines_.end(), key) != lines_.end()) return true;
    lines_.push_back(key);
    return false;
}

double Planner::tryShot(const GameRules& from, const Shot& s, int depth, int chainBefore, int pairsBefore) {
    return value(from, simulate(from, s, depth), chainBefore, pairsBefore);
}
