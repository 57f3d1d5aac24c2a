#include "bosses.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "path.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kPathStep = 4;

struct Animation {
    int frames, ms;
};

// A patrol drawn round (0, 0) in screen pixels at full size.
using Pattern = std::function<std::vector<Pt>()>;

struct Look {
    const char* art;  // data/boss/<art>_move.tga and _attack.tga, drawn by mkdata at `frame` pixels square
    int frame;
    Animation move, attack;
    int box;    // half the box: the body, where the player's shots make it flinch and the ring starts
    int reach;  // the farthest its picture goes from its point in any frame, fins, claws and arms included
    // ms between attacks, a second shorter in every stage; longer than a patrol along the screen's edge
    // would take, since from open water every shot of the ring can reach a chain.
    int period;
    Pattern patrol;
};

std::vector<Pt> traced(const std::function<Pt(double)>& f) {
    std::vector<Pt> out;
    for (int i = 0; i <= 4000; ++i) out.push_back(f(i / 4000.0));
    return out;
}

// The pufferfish drifts across the shallows, bobbing on the swell.
std::vector<Pt> drift() {
    return traced([](double s) { return Pt{-160 + 320 * s, 10 * std::sin(4 * kPi * s)}; });
}

// The hermit crab scuttles sideways, as crabs do, along one line.
std::vector<Pt> sideways() {
    return traced([](double s) { return Pt{-140 + 280 * s, 0}; });
}

// The moray weaves through the twilight in long S-bends.
std::vector<Pt> weave() {
    return traced([](double s) { return Pt{-150 + 300 * s, 36 * std::sin(3 * kPi * s)}; });
}

// The squid loops a figure of eight over the trench.
std::vector<Pt> figureEight() {
    return traced([](double s) {
        const double t = 2 * kPi * s;
        return Pt{130 * std::sin(t), 150 * std::sin(t) * std::cos(t)};
    });
}

const Look kLooks[4] = {
    {"puffer", 96, {8, 800}, {12, 600}, 36, 46, 11000, drift},
    {"hermit", 104, {8, 640}, {12, 700}, 38, 50, 10000, sideways},
    {"moray", 112, {8, 960}, {12, 700}, 36, 54, 9000, weave},
    {"squid", 128, {10, 1000}, {12, 800}, 42, 60, 8000, figureEight},
};

// The field a guardian keeps inside: clear of the heads-up bands at the top and bottom.
constexpr double kFieldTop = 44, kFieldBottom = 444, kFieldSide = 8;
// Room kept round the gun's snail and the shells, and the chains' last fifth it would rather not feed.
constexpr double kGunRadius = 48, kShellMargin = 8, kDangerWanted = 90, kOverChainsCost = 80;

double rectDistance(Pt p, double x0, double y0, double x1, double y1) {
    const double dx = std::max({x0 - p.x, 0.0, p.x - x1}), dy = std::max({y0 - p.y, 0.0, p.y - y1});
    return std::hypot(dx, dy);
}

struct Placement {
    std::vector<Pt> pts;
    double slack = -1e9;  // the tightest of the must-keep clearances; negative when one is broken
    double score = -1e9;
};

// How well a patrol sits on a level: never over the gun, a shell or the bands, and far from the danger.
Placement judged(const Geometry& g, const Look& look, std::vector<Pt> pts) {
    Placement p;
    p.slack = 1e9;
    double danger = kDangerWanted;
    int samples = 0, overChains = 0;
    for (size_t i = 0; i < pts.size(); i += 3) {
        const Pt q = pts[i];
        const double r = look.reach;
        p.slack = std::min({p.slack, q.x - r - kFieldSide, 640 - kFieldSide - r - q.x, q.y - r - kFieldTop,
                            kFieldBottom - r - q.y, dist(q, g.gun) - r - kGunRadius});
        for (const GeoTrack& t : g.tracks) {
            p.slack = std::min(p.slack, rectDistance(q, t.shellX, t.shellY, t.shellX + 80, t.shellY + 80) -
                                            r - kShellMargin);
            for (size_t k = t.pts.size() * 4 / 5; k < t.pts.size(); k += 2)
                danger = std::min(danger, dist(q, t.pts[k]));
        }
        // Its body over a pass of pearls hides them from the player.
        bool over = false;
        for (const GeoTrack& t : g.tracks)
            for (size_t k = 0; k < t.pts.size() && !over; k += 2) over = dist(q, t.pts[k]) < look.box + 16;
        overChains += over;
        ++samples;
    }
    p.pts = std::move(pts);
    p.score = danger - kOverChainsCost * overChains / std::max(1, samples);
    return p;
}

// The patrol at the best place for it: full size where it fits, smaller where the level is crowded.
std::vector<Pt> placed(const Look& look, const Geometry& g) {
    const std::vector<Pt> shape = look.patrol();
    Placement best;
    for (double scale : {1.0, 0.85, 0.7, 0.55})
        for (int turn = 0; turn < 2; ++turn) {
            std::vector<Pt> sized;
            for (const Pt& s : shape)
                sized.push_back(turn ? Pt{-s.y * scale, s.x * scale} : Pt{s.x * scale, s.y * scale});
            sized = resample(sized, kPathStep);
            for (int cy = 64; cy <= 416; cy += 8)
                for (int cx = 64; cx <= 576; cx += 8) {
                    std::vector<Pt> pts = sized;
                    for (Pt& q : pts) q = {q.x + cx, q.y + cy};
                    Placement p = judged(g, look, std::move(pts));
                    // Bigger first, lying across the screen rather than up it, near the middle of the field.
                    p.score += 100 * scale - (turn ? 10 : 0) - 0.02 * std::hypot(cx - 320.0, cy - 244.0);
                    const bool fits = p.slack >= 0, bestFits = best.slack >= 0;
                    if ((fits && !bestFits) ||
                        (fits == bestFits && (fits ? p.score > best.score : p.slack > best.slack)))
                        best = std::move(p);
                }
        }
    if (best.slack < 0)
        std::fprintf(stderr,
                     "levelgen: %s's patrol on %s comes within %.0f px of the gun, a shell or a band\n",
                     look.art, g.name.c_str(), -best.slack);
    return best.pts;
}

std::string line(const char* key, const std::string& value) {
    return std::string(key) + "=" + value + "\r\n";
}

std::string line(const char* key, int value) {
    return line(key, std::to_string(value));
}

std::string animation(const char* section, const Look& look, const char* part, const Animation& a) {
    return std::string("\r\n[") + section + "]\r\n" +
           line("name", std::string("data/boss/") + look.art + "_" + part + ".tga") + line("time", a.ms) +
           line("length", a.frames) + line("sprx", -look.frame / 2) + line("spry", -look.frame / 2);
}

}  // namespace

std::string bossIni(int boss) {
    const Look& look = kLooks[(boss - 1) & 3];
    char track[32];
    std::snprintf(track, sizeof track, "data/boss/boss%d.trk", boss);
    // The box is centred on the boss's point, so the ring of shots leaves from round its body.
    return "[properties]\r\n" + line("track", track) + line("bbx1", -look.box) + line("bby1", -look.box) +
           line("bbx2", look.box) + line("bby2", look.box) + line("PeriodAttack", look.period) +
           line("bRect", 0) + line("br", 1) + "\r\n[none]\r\n" + line("name", "") + "\r\n[stop]\r\n" +
           line("name", "") + animation("move", look, "move", look.move) +
           animation("attack", look, "attack", look.attack);
}

std::string bossPathFile(int boss, const Geometry& g) {
    const std::vector<Pt> pts = placed(kLooks[(boss - 1) & 3], g);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%zu %d\n", pts.size(), kPathStep);
    std::string out = buf;
    for (const Pt& p : pts) {
        std::snprintf(buf, sizeof buf, "%.1f %.1f\n", p.x + 0.0, 480 - p.y + 0.0);
        out += buf;
    }
    return out;
}
