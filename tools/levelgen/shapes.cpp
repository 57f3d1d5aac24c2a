/*
 * Draws the sixteen track shapes that levels are built from. Each recipe drives a Pen through
 * lines, arcs and curves, copies its points into a ShapeTrack, and may add tunnels or a flipped
 * second track. The coordinates are worked out so that each piece starts where the one before
 * ends; changing one length shifts everything drawn after it. shapes() runs the recipes once and
 * keeps the results, and shapeNamed() searches that list, relying on the two-digit prefix of each
 * name.
 */
#include "shapes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr double kPi = 3.14159265358979323846;
double rad(double deg) {
    return deg * kPi / 180;
}

// Arc length from the start of `p` to the point of `p` nearest to `q`, scanning from `from` on.
double arcToNearest(const std::vector<Pt>& p, Pt q, double from = 0) {
    double walked = 0, best = 1e18, bestAt = 0;
    for (size_t i = 1; i < p.size(); ++i) {
        walked += dist(p[i - 1], p[i]);
        // Samples before `from` add to the length but cannot win. If none lies beyond it, the
        // result stays 0.
        if (walked < from) continue;
        double d = dist(p[i], q);
        // The strict comparison keeps the earlier of two equally near samples.
        if (d < best) best = d, bestAt = walked;
    }
    return bestAt;
}

// A tunnel of `len` units centred on where the track first passes `q`.
std::pair<int, int> tunnelAround(const std::vector<Pt>& p, Pt q, double len, double searchFrom = 0) {
    double c = arcToNearest(p, q, searchFrom);
    // Ends are rounded to whole units: a centre at 500 with length 104 gives 448 to 552.
    return {int(std::lround(c - len / 2)), int(std::lround(c + len / 2))};
}

ShapeTrack track(const Pen& pen) {
    return ShapeTrack{pen.points(), {}};
}

Shape meander() {
    Pen p(-40, 72, 0);
    // Each half turn of radius 48 drops the pen 96 px, so the rows lie at y 72, 168 and 264.
    p.line(580).arc(48, 180).line(460).arc(48, -180).line(420);
    return {"01_meander", {320, 400}, {track(p)}};
}

Shape spiral() {
    // Inward elliptic spiral; the lead-in runs back along the first tangent until it leaves the screen.
    auto f = [](double s) {
        // One and a half turns, from -170 to 370 degrees, while the radius shrinks from 290 to
        // 150.
        double th = rad(-170 + 540 * s), r = 290 - 140 * s;
        return Pt{320 + r * std::cos(th), 240 + 0.62 * r * std::sin(th)};
    };
    Pt a = f(0), b = f(1e-4);
    // The start direction comes from two very close samples. Stepping back 180 px along it lets
    // the straight lead-in end exactly at f(0), without a kink.
    double h = std::atan2(b.y - a.y, b.x - a.x);
    double lead = 180;
    Pen p(a.x - std::cos(h) * lead, a.y - std::sin(h) * lead, h * 180 / kPi);
    p.line(lead).curve(f);
    return {"02_spiral", {320, 240}, {track(p)}};
}

Shape ring() {
    Pen p(-40, 80, 0);
    // The line ends at (320, 80), 170 px above the gun, so the arc is centred on the gun. Stopping
    // at 290 degrees leaves the ring open.
    p.line(360).arc(170, 290);
    return {"03_ring", {320, 250}, {track(p)}};
}

Shape coil() {
    // Enters from below the screen on the left and winds inwards round the gun.
    auto f = [](double s) {
        double th = rad(180 + 468 * s), r = 204 - 90 * s;
        return Pt{320 + r * std::cos(th), 244 + 0.88 * r * std::sin(th)};
    };
    Pen p(116, 504, -90);
    // (116, 244) is f(0): 320 - 204 across, at the centre's height.
    p.to(116, 244).curve(f);
    return {"04_coil", {320, 244}, {track(p)}};
}

Shape wave() {
    // Starts at the height the first curve has at x = -40, so the two join.
    Pen p(-40, 104 - 20 * std::cos(2 * kPi * (-40 - 510) / 200), 0);
    p.curve([](double s) {
        double x = -40 + 550 * s;
        return Pt{x, 104 - 20 * std::cos(2 * kPi * (x - 510) / 200)};
    });
    // At x = 510 the wave is level at y 84. The half turn drops it 180 px to 264, which is where
    // the second wave starts, also level.
    p.arc(90, 180);
    p.curve([](double s) {
        double x = 510 - 430 * s;
        return Pt{x, 244 + 20 * std::cos(2 * kPi * (510 - x) / 200)};
    });
    return {"05_wave", {320, 420}, {track(p)}};
}

Shape columns() {
    // Five columns 88 px apart from the top left, the gun standing on the right.
    Pen p(64, -30, 90);
    p.to(64, 380);
    for (int c = 0; c < 4; ++c) {
        bool down = c % 2 == 1;
        // Turns alternate so the pen always moves right by 88 px: left when heading down, right
        // when heading up. The 272 px runs span y 108 to 380; the last column gets a shorter one,
        // below.
        p.arc(44, down ? 180 : -180);
        if (c < 3) p.line(272);
    }
    p.line(150);
    return {"06_columns", {560, 250}, {track(p)}};
}

Shape eight() {
    auto f = [](double s) {
        double t = -kPi / 2 + 1.7 * kPi * s;
        return Pt{300 + 112 * std::sin(2 * t), 240 + 176 * std::sin(t)};
    };
    Pen p(680, 64, 180);
    p.to(300, 64).curve(f);
    ShapeTrack t = track(p);
    // The curve passes (300, 240) at t = 0 and again at t = pi; the tunnel hides the track around
    // one of these passes so the two do not clash.
    t.tunnels.push_back(tunnelAround(t.dense, {300, 240}, 104));
    return {"07_eight", {560, 240}, {t}};
}

Shape hookpair() {
    Pen p(-40, 72, 0);
    p.line(240).arc(48, 180).line(120).arc(48, -180).line(140);
    ShapeTrack a = track(p), b = a;
    b.dense = mirrored(a.dense, true, false);
    return {"08_hookpair", {320, 400}, {a, b}};
}

Shape twinlanes() {
    Pen p(-40, 72, 0);
    p.line(520).arc(64, 90).line(92);
    ShapeTrack a = track(p), b = a;
    // Flipping both axes amounts to a half turn, so the twin bends the same way round as the first
    // track.
    b.dense = mirrored(a.dense, true, true);
    return {"09_twinlanes", {320, 240}, {a, b}};
}

Shape twinwhirl() {
    // Outward spirals rising from holes in the sea floor (a spawn tunnel at each centre).
    auto f = [](double s) {
        double th = rad(270 + 540 * s), r = 36 + 100 * s;
        return Pt{150 + r * std::cos(th), 210 + 0.9 * r * std::sin(th)};
    };
    Pt a0 = f(0);
    Pen p(a0.x, a0.y, 0);
    p.curve(f);
    ShapeTrack a = track(p);
    a.tunnels.push_back({0, 64});
    // Copied after the tunnel is added, so both tracks have it. Flipping keeps arc lengths, so the
    // same range fits.
    ShapeTrack b = a;
    b.dense = mirrored(a.dense, true, false);
    return {"10_twinwhirl", {320, 410}, {a, b}};
}

Shape trident() {
    Pen l(-40, 130, 0);
    l.line(150).arc(50, 90).line(100);
    Pen t(420, -40, 90);
    t.line(180).arc(50, 90).line(50).arc(50, -90).line(37);
    ShapeTrack left = track(l), right = left;
    right.dense = mirrored(left.dense, true, false);
    return {"11_trident", {320, 420}, {left, track(t), right}};
}

Shape columns3() {
    std::vector<ShapeTrack> ts;
    for (double cx : {120.0, 320.0, 520.0}) {
        Pen p(cx - 50, -30, 90);
        p.line(65).arc(35, -90).line(30);
        // The half turns alternate to stack four short rows 70 px apart, at y 70 to 280, within 50
        // px either side of cx.
        for (int row = 0; row < 3; ++row) p.arc(35, row % 2 == 0 ? 180 : -180).line(30);
        ts.push_back(track(p));
    }
    return {"12_columns3", {320, 430}, ts};
}

Shape arches() {
    Pen p(680, 72, 180);
    p.line(600).arc(44, -180).line(480).arc(44, 180).line(420);
    ShapeTrack t = track(p);
    // The first range covers x 380 to 220 on the top row. The second row begins after 600 + 138
    // units (row and half turn), so 880 to 1020 covers about x 222 to 362 there. Changing the
    // pen's lengths moves these spots.
    t.tunnels = {{300, 460}, {880, 1020}};
    return {"13_arches", {320, 390}, {t}};
}

Shape perimeter() {
    Pen p(56, 504, -90);
    // The final upward run is at x 112, 56 px inside the entry run at x 56, so the loop does not
    // meet itself.
    p.to(56, 128).arc(64, 90).line(400).arc(64, 90).line(224).arc(64, 90).line(344).arc(64, 90).line(118);
    return {"14_perimeter", {320, 240}, {track(p)}};
}

Shape crossing() {
    Pen p(-40, 100, 0);
    p.line(60).arc(200, 36).line(250).arc(200, -36).line(150);
    ShapeTrack a = track(p), b = a;
    b.dense = mirrored(a.dense, true, false);
    // The twin dives under the first where they cross.
    double best = 1e18;
    Pt cross{};
    for (const Pt& q : a.dense)
        if (std::fabs(q.x - 320) < best) best = std::fabs(q.x - 320), cross = q;
    // Added after the copy, so only the twin has a tunnel. A track and its left-right image meet
    // on the mirror axis, hence the search for x = 320 above.
    b.tunnels.push_back(tunnelAround(b.dense, cross, 104));
    return {"15_crossing", {320, 430}, {a, b}};
}

Shape clover() {
    auto f = [](double s) {
        double th = rad(-90 + 320 * s);
        double r = 170 + 34 * std::cos(3 * th);
        return Pt{320 + r * std::cos(th), 250 + 0.86 * r * std::sin(th)};
    };
    Pt a = f(0);
    // Comes down from the top and bends into the first lobe.
    Pen p(a.x - 44, -30, 90);
    // The quarter turn moves 44 px right and 44 px down, landing on f(0).
    p.to(a.x - 44, a.y - 44).arc(44, -90).curve(f);
    return {"16_clover", {320, 250}, {track(p)}};
}

}  // namespace

// Built on the first call and kept until the program ends, so references into the list stay valid.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        meander(),   spiral(),    ring(),    coil(),     wave(),   columns(),   eight(),    hookpair(),
        twinlanes(), twinwhirl(), trident(), columns3(), arches(), perimeter(), crossing(), clover()};
    return all;
}

// Accepts the full name or its first two characters: "07" finds "07_eight", but "7" does not. An
// unknown name ends the program with status 1, so callers need not handle a failed search.
const Shape& shapeNamed(const std::string& name) {
    for (const Shape& s : shapes())
        if (s.name == name || s.name.substr(0, 2) == name) return s;
    std::fprintf(stderr, "levelgen: no shape %s\n", name.c_str());
    std::exit(1);
}
