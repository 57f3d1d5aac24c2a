// The four modes' curves. Adventure sets the pace; the others derive from its geometries. Every number a
// level author tunes lives here, next to the rule it follows.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "bosses.h"
#include "pace.h"
#include "puzzleshots.h"
#include "writer.h"

namespace {

struct GeoPlan {
    const char* shape;
    bool mx, my;
};

// g00 ... g39: each stage opens on a familiar shape and new families arrive on calm levels.
const GeoPlan kGeometries[40] = {
    {"03", 0, 0}, {"16", 0, 0}, {"05", 0, 0}, {"01", 0, 0}, {"04", 0, 0}, {"09", 0, 0}, {"14", 0, 0},
    {"13", 0, 0}, {"02", 0, 0}, {"01", 1, 0}, {"06", 0, 0}, {"08", 0, 0}, {"10", 0, 0}, {"05", 1, 0},
    {"11", 0, 0}, {"07", 0, 0}, {"16", 1, 0}, {"15", 0, 0}, {"04", 0, 1}, {"02", 1, 0}, {"13", 1, 0},
    {"09", 0, 1}, {"14", 1, 0}, {"12", 0, 0}, {"06", 1, 0}, {"07", 1, 0}, {"10", 0, 1}, {"03", 0, 1},
    {"08", 0, 1}, {"01", 1, 1}, {"15", 1, 0}, {"02", 0, 1}, {"12", 1, 0}, {"05", 0, 1}, {"08", 1, 1},
    {"07", 0, 1}, {"14", 1, 1}, {"04", 1, 0}, {"13", 1, 1}, {"06", 1, 1}};

const int kPuzzleOrder[40] = {0,  1,  2,  3,  4,  6,  7,  8,  9, 10, 13, 15, 16, 18, 19, 20, 22, 24, 25, 27,
                              29, 31, 33, 35, 36, 37, 38, 39, 5, 11, 12, 17, 21, 26, 28, 30, 34, 14, 23, 32};
const int kStrategyOrder[40] = {0,  1,  2,  3,  4,  6,  7,  8,  9,  10, 13, 5,  15, 11,
                                16, 12, 18, 17, 19, 21, 20, 26, 22, 28, 24, 30, 25, 34,
                                27, 29, 31, 33, 35, 36, 37, 38, 39, 14, 23, 32};
const int kAdventureBonusStart[40] = {2,  2,  3,  3,  4,  4,  5,  5,  5,  6,  6,  7,  7,  8,
                                      8,  8,  9,  9,  9,  9,  9,  10, 10, 10, 11, 11, 11, 11,
                                      11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11};
const int kBossLevels[4] = {9, 19, 29, 39};
constexpr int kTimeGamePlay = 150000;

std::string fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string fmt(const char* f, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, f);
    std::vsnprintf(buf, sizeof buf, f, ap);
    va_end(ap);
    return buf;
}

// INI text as the game writes it: CR LF line ends.
struct Ini {
    std::string text;
    void section(const std::string& name) { text += (text.empty() ? "" : "\r\n") + ("[" + name + "]\r\n"); }
    void key(const char* k, const std::string& v) { text += std::string(k) + "=" + v + "\r\n"; }
    void key(const char* k, int v) { key(k, std::to_string(v)); }
    void keyf(const char* k, double v, int decimals) { key(k, fmt("%.*f", decimals, v)); }
};

std::string geoName(int g) {
    return fmt("g%02d", g);
}

int bossNumber(int level) {
    for (int b = 0; b < 4; ++b)
        if (kBossLevels[b] == level) return b + 1;
    return 0;
}

// Where level i sits on the difficulty curve, 0..1: each stage of ten opens below where the last one ended
// and climbs to its own climax, so the pack rises in four waves.
double stageCurve(int i) {
    return (i / 10 + 1.4 * (i % 10) / 9.0) / 4.4;
}

// The rush: every pearl is pushed in at V units per tick for 80 ticks; a quarter of the shortest track.
double rushSpeed(const Geometry& g) {
    int lmin = measure(g).lengthMin;
    double v = std::floor(0.24 * lmin / 80 * 10) / 10;
    return std::max(0.5, std::min(v, (lmin - 96) / 80.0));
}

// Seconds until the front reaches the shell with nobody shooting, from the end of the rush.
double lossSeconds(const Geometry& g, double vMin, double vMax, double rush) {
    double worst = 1e9;
    for (const GeoTrack& t : g.tracks) {
        double len = t.length(), d = vMax - vMin, ticks;
        if (d < 1e-9) {
            ticks = (len - rush) / vMax;
        } else {
            double v0 = vMax - d * rush / len;
            ticks = len / d * std::log(v0 / vMin);
        }
        worst = std::min(worst, ticks * 0.025);
    }
    return worst;
}

struct Speeds {
    double vMinStart, vMaxStart, vMinFinish, vMaxFinish, rush;
};

// Total entry rate R (pearls per second at difficulty 1) split over the tracks.
Speeds speedsFor(const Geometry& g, double rate, double finishFactor, double scale) {
    Speeds s;
    s.vMaxStart = rate / (1.25 * g.tracks.size()) * scale;
    s.vMinStart = 0.55 * s.vMaxStart;
    s.vMaxFinish = s.vMaxStart * finishFactor;
    s.vMinFinish = s.vMinStart * finishFactor;
    s.rush = rushSpeed(g);
    return s;
}

void writeCommon(Ini& ini, const std::string& geometry, int nElem, const Speeds& s, int colours,
                 int coloursFinish, int bonusStart, int bonusFinish, int bonusTrack) {
    ini.key("level", geometry);
    ini.key("xmul", 1);
    ini.key("ymul", 1);
    ini.key("TimeGamePlay", kTimeGamePlay);
    ini.key("nElem", nElem);
    ini.keyf("VelocityStartMin", s.rush, 1);
    ini.keyf("VelocityStartMax", s.rush, 1);
    ini.keyf("vMinStart", s.vMinStart, 3);
    ini.keyf("vMaxStart", s.vMaxStart, 3);
    ini.keyf("vMinFinish", s.vMinFinish, 3);
    ini.keyf("vMaxFinish", s.vMaxFinish, 3);
    ini.key("BubbleStart", colours);
    ini.key("BubbleFinish", coloursFinish);
    ini.key("BonusStart", bonusStart);
    ini.key("BonusFinish", bonusFinish);
    ini.key("BonusTrack", bonusTrack);
    ini.key("BonusGun", 20);
}

std::string trackFile(const GeoTrack& t) {
    std::string out = fmt("%zu %d\n", t.pts.size(), kStep);
    for (const Pt& p : t.pts) out += fmt("%.1f %.1f\n", p.x + 0.0, 480 - p.y + 0.0);
    return out;
}

double nearestTrack(const Geometry& g, Pt p) {
    double best = 1e9;
    for (const GeoTrack& t : g.tracks)
        for (const Pt& q : t.pts) best = std::min(best, dist(p, q));
    return best;
}

// Target bubbles sit on a track's centre line (so the preview's marker reveals them), clear of tunnels, of
// the danger zone and of each other; the trapped fish escapes away from the gun.
std::string targetFile(const Geometry& g, int count) {
    std::vector<std::pair<Pt, Pt>> chosen;
    // In the first half of the track: the chain has to reach every fish, and a long chain is hard to hold.
    static const double kOrder[] = {0.30, 0.45, 0.20, 0.38, 0.12, 0.25, 0.50, 0.16, 0.34, 0.42,
                                    0.28, 0.10, 0.48, 0.22, 0.36, 0.14, 0.40, 0.32, 0.18, 0.26};
    for (double spacing : {64.0, 48.0, 36.0}) {
        for (double f : kOrder)
            for (const GeoTrack& t : g.tracks) {
                if (int(chosen.size()) >= count) break;
                double u = f * t.length();
                size_t i = std::min(t.pts.size() - 1, size_t(u / kStep));
                Pt p = t.pts[i];
                if (inTunnel(t, u, 28) || p.x < 24 || p.x > 616 || p.y < 64 || p.y > 424) continue;
                bool clear = true;
                for (auto& c : chosen) clear = clear && dist(c.first, p) >= spacing;
                if (!clear) continue;
                double dx = g.gun.x - p.x, dy = g.gun.y - p.y, d = std::hypot(dx, dy);
                chosen.push_back({p, {std::round(40 * dx / d), std::round(40 * dy / d)}});
            }
        if (int(chosen.size()) >= count) break;
    }
    std::string out = fmt("%zu\n", chosen.size());
    for (auto& [p, e] : chosen)
        out += fmt("%ld %ld %ld %ld\n", std::lround(p.x), std::lround(480 - p.y), std::lround(e.x),
                   std::lround(e.y));
    return out;
}

// Ten places for the creature in open water: away from the tracks and the gun, spread far apart.
std::string creatureFile(const Geometry& g) {
    std::vector<Pt> cand;
    for (double clearance : {60.0, 50.0, 40.0}) {
        cand.clear();
        for (int y = 80; y <= 400; y += 10)
            for (int x = 40; x <= 600; x += 10) {
                Pt p{double(x), double(y)};
                if (dist(p, g.gun) >= 80 && nearestTrack(g, p) >= clearance) cand.push_back(p);
            }
        if (cand.size() >= 10) break;
    }
    std::vector<Pt> pick;
    if (!cand.empty()) pick.push_back(cand[cand.size() / 2]);
    while (pick.size() < 10 && pick.size() < cand.size()) {
        Pt best{};
        double bestD = -1;
        for (const Pt& c : cand) {
            double d = 1e9;
            for (const Pt& q : pick) d = std::min(d, dist(c, q));
            if (d > bestD) bestD = d, best = c;
        }
        pick.push_back(best);
    }
    std::string out = fmt("%zu\n", pick.size());
    for (const Pt& p : pick) out += fmt("%ld %ld\n", std::lround(p.x), std::lround(480 - p.y));
    return out;
}

// Designed puzzle chains: pairs that set off a reaction when the pair between them goes, a e.g. A A B B A A.
std::string designedChain(int seed, int colours) {
    std::string out;
    for (int block = 0; block < 4; ++block) {
        int a = (seed + block) % colours, b = (seed + block + 1) % colours;
        for (int c : {a, a, b, b, a, a}) out += char(c);
    }
    out += char(0xFF);
    return out;
}

std::string designedGun(int seed, int colours) {
    std::string out;
    for (int i = 0; i < 6; ++i) out += char((seed + 1 + i) % colours);
    out += char(0xFF);
    return out;
}

}  // namespace

LevelPack buildLevelPack() {
    LevelPack pack;
    Ini levels;
    for (int i = 0; i < 40; ++i) {
        const GeoPlan& p = kGeometries[i];
        pack.geometries.push_back(makeGeometry(geoName(i), shapeNamed(p.shape), p.mx, p.my));
    }
    auto geometrySection = [&](const Geometry& g, const std::string& name, const std::string& flevel) {
        levels.section(name);
        levels.key("xgun", int(std::lround(g.gun.x)));
        levels.key("ygun", int(std::lround(g.gun.y)));
        levels.key("back", "data/back/" + g.name + ".jpg");
        if (!flevel.empty()) levels.key("flevel", flevel);
        for (size_t t = 0; t < g.tracks.size(); ++t)
            levels.key(fmt("track%zu", t).c_str(), fmt("%s_t%zu", g.name.c_str(), t));
    };
    for (const Geometry& g : pack.geometries) {
        geometrySection(g, g.name, "");
        for (size_t t = 0; t < g.tracks.size(); ++t) {
            const GeoTrack& tr = g.tracks[t];
            std::string file = fmt("data/tracks/%s_t%zu.trk", g.name.c_str(), t);
            pack.files[file] = trackFile(tr);
            levels.section(fmt("%s_t%zu", g.name.c_str(), t));
            levels.key("track", file);
            levels.key("xsFinish", 1);
            levels.key("ysFinish", tr.shellYSign);
            levels.key("xFinish", tr.shellX);
            levels.key("yFinish", tr.shellY);
            for (size_t k = 0; k < tr.tunnels.size() && k < 4; ++k) {
                levels.key(fmt("LayerStart%zu", k).c_str(), tr.tunnels[k].first);
                levels.key(fmt("LayerFinish%zu", k).c_str(), tr.tunnels[k].second);
            }
        }
    }

    // Adventure.
    Ini adv;
    adv.section("multicolors");
    adv.key("nShotsElem", 3);
    for (int i = 0; i < 40; ++i) {
        const Geometry& g = pack.geometries[i];
        double x = stageCurve(i);
        int boss = bossNumber(i);
        Speeds s = speedsFor(g, 0.6 + 0.9 * x, 1.15 + 0.15 * x, (boss ? 0.85 : 1.0) * playtestPace(0, i));
        int nElem = int(std::lround((60 + 100 * x) * (boss ? 0.8 : 1.0)));
        int colours = i < 3 ? 3 : i < 14 ? 4 : 5;
        int coloursFinish = std::min(colours + (i % 10 >= 6 ? 1 : 0), 6);
        int bonusStart = kAdventureBonusStart[i];
        adv.section(std::to_string(i));
        writeCommon(adv, g.name, nElem, s, colours, coloursFinish, bonusStart, std::min(bonusStart + 2, 11),
                    9000 - 100 * i);
        adv.key("scoreStars", 400 + 10 * i);
        if (boss) {
            pack.files[fmt("data/boss/boss%d.trk", boss)] = bossPathFile(boss, g);
            pack.files[fmt("data/boss/boss%d.ini", boss)] = bossIni(boss);
            adv.key("boss", fmt("data/boss/boss%d.ini", boss));
        }
        bool live = i % 4 == 0 && i > 0 && !boss;
        adv.key("live", live ? 1 : 0);
        if (live) {
            std::string file = fmt("data/points/l%02d.pts", i);
            pack.files[file] = creatureFile(g);
            adv.key("livepoint", file);
            adv.key("scoreLive", 1500);
        }
        pack.rows.push_back({0, i, g.name, s.vMaxStart, s.vMinStart, 1.15 + 0.15 * x, s.rush, nElem, colours,
                             int(g.tracks.size()),
                             lossSeconds(g, s.vMinFinish * 1.2, s.vMaxFinish * 1.2, 80 * s.rush)});
    }
    pack.files["data/adventure.ini"] = adv.text;

    // Puzzle: slow chains, so the shots decide; single tracks first, designed chains every fifth level.
    Ini puz;
    puz.section("multicolors");
    puz.key("nShotsElem", 2);
    for (int i = 0; i < 40; ++i) {
        int gi = kPuzzleOrder[i];
        const Geometry& g = pack.geometries[gi];
        double x = stageCurve(i);
        // Short tracks fill up fast: their chains come in slower.
        double shortTracks = measure(g).lengthMin < 500 ? 0.6 : 1.0;
        Speeds s = speedsFor(g, (0.35 + 0.4 * x) * shortTracks, 1.0, playtestPace(1, i));
        int nElem = int(std::lround((30 + 58 * x) * shortTracks));
        int colours = (i < 8 ? 3 : i < 24 ? 4 : 5) - (shortTracks < 1 ? 1 : 0);
        int bonus = 1 + int(std::lround(4 * x));
        std::string geometry = g.name;
        bool designed = i % 5 == 4 && g.tracks.size() == 1;
        if (designed) {
            geometry = fmt("p%02d", i);
            std::string lvl = fmt("data/seq/p%02d.lvl", i), gun = fmt("data/seq/p%02d.gun", i);
            pack.files[lvl] = designedChain(i, colours);
            pack.files[gun] = designedGun(i, colours);
            geometrySection(g, geometry, lvl);
        }
        puz.section(std::to_string(i));
        writeCommon(puz, geometry, nElem, s, colours, colours, bonus, bonus, 10000);
        // About two shots a pearl at first, down to 1.8: enough for a person's misses (the human-like bot
        // lost a third of the levels with 1.55 → 1.40, and with 1.65 at the end still ran out of shots in
        // the last stage's longer levels). More tracks split the player's attention and the colours: a few
        // more shots each.
        double trackShots = 1.0 + 0.25 * (double(g.tracks.size()) - 1);
        puz.key("nShot", 1 + int(std::ceil((1.9 - 0.1 * x) * trackShots * playtestShots(i) * nElem)));
        puz.key("nStar", i < 5 ? 0 : i < 20 ? 1 : 2);
        if (designed) puz.key("fgun", fmt("data/seq/p%02d.gun", i));
        pack.rows.push_back({1, i, geometry, s.vMaxStart, s.vMinStart, 1.0, s.rush, nElem, colours,
                             int(g.tracks.size()),
                             lossSeconds(g, s.vMinFinish * 1.2, s.vMaxFinish * 1.2, 80 * s.rush)});
    }
    pack.files["data/puzzle.ini"] = puz.text;

    // Strategy: an endless supply, and target bubbles that the preview reveals.
    Ini str;
    str.section("multicolors");
    str.key("nShotsElem", 3);
    for (int i = 0; i < 40; ++i) {
        const Geometry& g = pack.geometries[kStrategyOrder[i]];
        double x = stageCurve(i);
        Speeds s = speedsFor(g, 0.5 + 0.7 * x, 1.15 + 0.15 * x, playtestPace(2, i));
        int colours = i < 6 ? 3 : i < 22 ? 4 : 5;
        int bonus = 2 + int(std::lround(7 * x));
        std::string points = fmt("data/points/s%02d.pts", i);
        pack.files[points] = targetFile(g, 3 + int(std::lround(6 * x)));
        str.section(std::to_string(i));
        writeCommon(str, g.name, 100, s, colours, colours, bonus, std::min(bonus + 2, 11), 9000 - 50 * i);
        str.key("puzzlepoint", points);
        pack.rows.push_back({2, i, g.name, s.vMaxStart, s.vMinStart, 1.15 + 0.15 * x, s.rush, 100, colours,
                             int(g.tracks.size()),
                             lossSeconds(g, s.vMinFinish * 1.2, s.vMaxFinish * 1.2, 80 * s.rush)});
    }
    pack.files["data/strategy.ini"] = str.text;

    // Endless: adventure's rows, faster, longer, more colours and richer in bonuses; no bosses, no creature.
    Ini end;
    end.section("multicolors");
    end.key("nShotsElem", 3);
    for (int i = 0; i < 40; ++i) {
        const Geometry& g = pack.geometries[i];
        double x = stageCurve(i);
        Speeds s = speedsFor(g, 0.6 + 0.9 * x, 1.15 + 0.15 * x, 1.15 * playtestPace(3, i));
        int nElem = int(std::lround(60 + 100 * x)) + 10;
        int colours = std::min((i < 3 ? 3 : i < 14 ? 4 : 5) + (i >= 20 ? 1 : 0), i >= 35 ? 7 : 6);
        int bonusStart = std::max(kAdventureBonusStart[i], i >= 5 ? 6 : 4);
        end.section(std::to_string(i));
        writeCommon(end, g.name, nElem, s, colours, colours, bonusStart, std::min(bonusStart + 2, 11),
                    8000 - 75 * i);
        pack.rows.push_back({3, i, g.name, s.vMaxStart, s.vMinStart, 1.15 + 0.15 * x, s.rush, nElem, colours,
                             int(g.tracks.size()),
                             lossSeconds(g, s.vMinFinish * 1.2, s.vMaxFinish * 1.2, 80 * s.rush)});
    }
    pack.files["data/endless.ini"] = end.text;
    pack.files["data/levels.ini"] = levels.text;
    return pack;
}
