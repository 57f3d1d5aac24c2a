// Level backgrounds: the sea floor seen from above with each level's own tracks carved in as sand grooves
// with lit rims, tunnels as rock arches, a stone seat for the gun and the shells' places kept clear. They are
// drawn from the committed level files, so a groove lies exactly where the chain rolls.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "assets.h"
#include "palette.h"
#include "reef_pieces.h"
#include "shading.h"

namespace {

// Builds one 640x480 picture for each level section found in levels.ini that names a background,
// hands it to the pack as a JPEG, then shrinks the pictures that endless.ini refers to into icons.
// Parsed track points become a per-pixel distance map, and that map drives both the shape and
// light of the sand and the choice of free spots for decoration. The floor is finished first, the
// Cairo pieces are drawn on their own canvas and laid over it, and the corner darkening comes
// last. Random choices hang on a seed derived from the level index, so a level does not depend on
// which others were drawn before it.
constexpr int kW = 640, kH = 480;
constexpr double kPi = 3.14159265358979;
constexpr float kGroove = 17.0f;  // half width of the groove's floor and walls
constexpr float kRim = 23.0f;     // outer edge of the lit rim

using Section = std::map<std::string, std::string>;

// The level files are plain INI text; this reads only what the backgrounds need.
std::map<std::string, Section> readIni(const std::string& path) {
    // A file that cannot be opened yields an empty map, which callers see simply as missing
    // sections.
    std::map<std::string, Section> out;
    std::ifstream in(path);
    std::string line, current;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // The length test keeps an empty "[]" from becoming a section name.
        if (line.size() > 2 && line[0] == '[' && line.back() == ']') {
            current = line.substr(1, line.size() - 2);
            // A section name that appears twice keeps its first entries, and later lines are added
            // to the same section.
            out.emplace(current, Section{});
        } else if (size_t eq = line.find('='); eq != std::string::npos && !current.empty()) {
            // emplace leaves an existing key alone, so the first of two equal keys wins. Spaces
            // around the equals sign are not trimmed and would become part of the key or value.
            // Lines before the first section are dropped.
            out[current].emplace(line.substr(0, eq), line.substr(eq + 1));
        }
    }
    return out;
}

// One chain path. Point i lies at i * step track units, which is how tunnel ranges given in units
// are matched to points given in pixels.
struct Track {
    std::vector<float> x, y;  // screen pixels, y down
    int step = 8;
    std::vector<std::pair<int, int>> tunnels;  // in track units
    float shellX = 0, shellY = 0;              // the shell's centre
    bool tunnelAt(float units) const {
        // Both ends are exclusive, so a position exactly on a tunnel's start or finish counts as
        // open track.
        for (auto [s, f] : tunnels)
            if (units > s && units < f) return true;
        return false;
    }
};

// Collects every number in the file in order and ignores all other text, so the layout is purely
// positional: point count, step, then x and y pairs. Any digit elsewhere, even inside a word,
// would shift the values after it. Points are appended, so the caller must pass a fresh Track.
bool readTrack(const std::string& path, Track& t) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    std::vector<double> nums;
    for (size_t i = 0; i < s.size();) {
        if (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.' || s[i] == '-') {
            size_t j = i;
            // Digits, dots and minus signs run together into one token, so two numbers need some
            // other character between them.
            while (j < s.size() &&
                   (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.' || s[j] == '-'))
                ++j;
            nums.push_back(std::atof(s.substr(i, j - i).c_str()));
            i = j;
        } else {
            ++i;
        }
    }
    if (nums.size() < 2) return false;
    int count = int(nums[0]);
    // The step is held to at least 1 so that successive points get increasing positions along the
    // track.
    t.step = std::max(1, int(nums[1]));
    // The second condition stops at the last complete pair when the file holds fewer points than
    // its count announces.
    for (int i = 0; i < count && 3 + 2 * i < int(nums.size()); ++i) {
        t.x.push_back(float(nums[2 + 2 * i]));
        // The file measures y upwards and the picture downwards, so a stored 100 becomes row 380.
        t.y.push_back(float(480 - nums[3 + 2 * i]));
    }
    // A single point has no segment to carve, so two are needed.
    return t.x.size() >= 2;
}

// A missing key and a value that is not a number both give 0; the tunnel loop in
// makeLevelBackgrounds uses that as its end mark.
int intOf(const Section& s, const char* key) {
    auto it = s.find(key);
    return it == s.end() ? 0 : std::atoi(it->second.c_str());
}

// Four stages, four moods: sunny shallows, kelp forest, twilight reef, deep trench with glowing corals.
struct Mood {
    // waterDepth is the weight of the blend towards the water colour, and light scales only the
    // caustic pattern, not the relief shading.
    unsigned sand, sandDark, water;
    float waterDepth, light;
    unsigned corals[3];
    bool kelp, glow;
};
// Indexed by the level number divided by ten, so the order of the rows is the order of the stages.
const Mood kMoods[4] = {
    {0xeedfb2,
     0xcdb079,
     0x0b6a86,
     0.22f,
     1.00f,
     {pal::coral, pal::coralOrange, pal::shellPink},
     false,
     false},
    {0xd9cc98, 0xaa9863, 0x1f6f5a, 0.34f, 0.85f, {0x9fc75a, pal::coralOrange, 0xd9b44a}, true, false},
    {0xc8b99a, 0x9b8a70, 0x2c3f7a, 0.45f, 0.70f, {0xc478d8, pal::coral, 0x6fb7e6}, false, false},
    {0xa89f8c, 0x7c7463, 0x0a2c48, 0.58f, 0.55f, {0x4fe3d0, 0xff7fc8, 0x8fe36f}, true, true},
};

// Distance from every pixel to the nearest visible stretch of any track (tunnels left out).
std::vector<float> grooveDistance(const std::vector<Track>& tracks) {
    // Cells that no segment's box reaches keep this huge value, which every later test reads as
    // open sand.
    std::vector<float> d(size_t(kW) * kH, 1e9f);
    for (const Track& t : tracks)
        for (size_t i = 1; i < t.x.size(); ++i) {
            // The segment ending at point i is judged by its midpoint. With step 8 and a tunnel
            // from 30 to 60, the midpoints 36, 44 and 52 are hidden, while 28 and 60 stay visible,
            // so segments 5 to 7 are left out.
            float u = float(i) * t.step;
            if (t.tunnelAt(u - t.step * 0.5f)) continue;
            float ax = t.x[i - 1], ay = t.y[i - 1], bx = t.x[i], by = t.y[i];
            // Only the segment's bounding box, grown past the rim and cut to the screen, is
            // visited. This keeps the cost tied to track length instead of scanning the whole
            // picture for each segment.
            int x0 = std::max(0, int(std::min(ax, bx) - kRim - 2)),
                x1 = std::min(kW - 1, int(std::max(ax, bx) + kRim + 2));
            int y0 = std::max(0, int(std::min(ay, by) - kRim - 2)),
                y1 = std::min(kH - 1, int(std::max(ay, by) + kRim + 2));
            // The floor on the squared length avoids dividing by zero when two successive points
            // coincide; the distance is then taken to that point.
            float vx = bx - ax, vy = by - ay, len2 = std::max(1e-6f, vx * vx + vy * vy);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    float px = x + 0.5f - ax, py = y + 0.5f - ay;
                    // k is the position of the closest point along the segment. Clamping it to
                    // 0..1 measures to the end point beyond either end, which rounds the groove's
                    // ends and joins.
                    float k = std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f);
                    float dd = std::hypot(px - k * vx, py - k * vy);
                    float& cell = d[size_t(y) * kW + x];
                    // Taking the minimum merges neighbouring segments and crossing tracks into one
                    // groove, whatever order they are visited in.
                    cell = std::min(cell, dd);
                }
        }
    return d;
}

// Height of the floor at a distance from the track: a rounded trough with a raised lip.
float grooveHeight(float d) {
    // The trough is a parabola, 5.5 deep in the middle, about 4.1 deep at half of kGroove and
    // level again at kGroove. The lip is a bell curve peaking 1.8 high at 19.5 pixels. Far from a
    // track both terms vanish, so the dunes remain untouched.
    float h = 0;
    if (d < kGroove) h -= 5.5f * (1 - (d / kGroove) * (d / kGroove));
    h += 1.8f * std::exp(-std::pow((d - (kGroove + 2.5f)) / 3.0f, 2.0f));
    return h;
}

// Slow noise fields sampled on a coarse grid and interpolated: the sand's dunes, its ripple warp and its
// colour drift change over tens of pixels, so computing them per pixel only costs time.
struct CoarseField {
    static constexpr int kCell = 4;
    // Two extra samples per axis give at() a right and lower neighbour at the last pixels: x = 639
    // falls in cell 159 and also reads sample 160. These sizes must stay declared before v, whose
    // constructor uses them.
    int gw = kW / kCell + 2, gh = kH / kCell + 2;
    std::vector<float> v;
    template <class Fn>
    explicit CoarseField(Fn&& fn) : v(size_t(gw) * gh) {
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x) v[size_t(y) * gw + x] = fn(float(x * kCell), float(y * kCell));
    }
    // Bilinear blend of the four surrounding samples; x = 6 lies halfway between the samples taken
    // at 4 and 8. There is no bounds check, so x and y must be inside the picture.
    float at(int x, int y) const {
        float fx = float(x) / kCell, fy = float(y) / kCell;
        int ix = int(fx), iy = int(fy);
        float tx = fx - ix, ty = fy - iy;
        const float* r0 = &v[size_t(iy) * gw + ix];
        const float* r1 = r0 + gw;
        return (r0[0] * (1 - tx) + r0[1] * tx) * (1 - ty) + (r1[0] * (1 - tx) + r1[1] * tx) * ty;
    }
};

// Works in two passes because the lighting needs the heights of neighbouring pixels: the first
// fills the whole height map, the second derives slopes from it and colours the pixels. The noise
// fields use seed to seed + 3, and since levels are 17 seeds apart no two levels share one.
Image seaFloor(const Mood& m, const std::vector<float>& dist, uint32_t seed) {
    CoarseField warp([&](float x, float y) { return fbm3(x / 70.0f, y / 50.0f, 0, seed, 2) * 8.0f; });
    CoarseField dunes(
        [&](float x, float y) { return fbm3(x / 140.0f, y / 140.0f, 0.5f, seed + 1, 3) * 6.0f; });
    CoarseField tint([&](float x, float y) { return fbm3(x / 90.0f, y / 90.0f, 2, seed + 2, 3); });
    Image img(kW, kH);
    std::vector<float> height(size_t(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            float ripple = std::sin(x * 0.11f + y * 0.05f + warp.at(x, y));
            float d = dist[size_t(y) * kW + x];
            // Ripples fade out near the grooves: the rolling pearls have smoothed the sand.
            float smooth = smoothstep(kRim + 10, kRim, d);
            height[size_t(y) * kW + x] = dunes.at(x, y) + ripple * 0.9f * (1 - smooth) + grooveHeight(d);
        }
    // With y pointing down, the negative x and y put the light at the top left, matching the
    // highlights on the rocks and corals.
    Vec3 light = normalized({-0.55f, -0.65f, 0.9f});
    Rgba water = hexColour(m.water);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // At the borders the pixel stands in for its missing neighbour, which keeps the reads
            // inside the height map.
            int xl = std::max(0, x - 1), xr = std::min(kW - 1, x + 1), yu = std::max(0, y - 1),
                yd = std::min(kH - 1, y + 1);
            float dx = (height[size_t(y) * kW + xr] - height[size_t(y) * kW + xl]) * 0.5f;
            float dy = (height[size_t(yd) * kW + x] - height[size_t(yu) * kW + x]) * 0.5f;
            Vec3 n = normalized({-dx, -dy, 1.0f});
            // Dividing by light.z makes level sand come out as exactly 1, so the brightness below
            // is 0.72 + 0.36 = 1.08 there, and slopes go up or down from that.
            float lit = dot(n, light) / light.z;
            float d = dist[size_t(y) * kW + x];
            // Full inside 14 pixels from the track and zero beyond 18, so the darker groove colour
            // blends softly into the wall.
            float inGroove = smoothstep(kGroove + 1, kGroove - 3, d);
            Rgba c = mix(hexColour(m.sand), hexColour(m.sandDark), clamp01(0.25f + tint.at(x, y) * 0.5f));
            c = mix(c, hexColour(m.sandDark), inGroove * 0.75f);
            c = scaled(c, 0.72f + 0.36f * lit - inGroove * 0.10f);
            c = scaled(c, 1.0f + (noise3(x * 0.9f, y * 0.9f, 0, seed + 3) - 0.5f) * 0.08f);
            // Sun on the floor, dimmer at depth and in the grooves.
            float sun =
                caustic(x / 30.0f, y / 30.0f, float(seed % 97)) * m.light * 0.15f * (1 - inGroove * 0.7f);
            c = {c.r + sun, c.g + sun * 1.05f, c.b + sun, 1};
            // Seen through the water: bluer towards the bottom of the screen, where the floor drops away.
            float haze = m.waterDepth * (0.85f + 0.3f * float(y) / kH);
            c = mix(c, water, clamp01(haze));
            c.a = 1;
            img.at(x, y) = c;
        }
    return img;
}

// A rough rock ridge over a stretch of track, lit from the top left, with dark mouths where the chain dives.
void rockArch(cairo_t* cr, const Track& t, int start, int finish, Rng& rng) {
    std::vector<std::pair<double, double>> pts;
    for (size_t i = 0; i < t.x.size(); ++i) {
        double u = double(i) * t.step;
        // Both ends are inclusive here, unlike in tunnelAt, so points lying exactly on the
        // tunnel's limits belong to the ridge.
        if (u >= start && u <= finish) pts.push_back({t.x[i], t.y[i]});
    }
    // A range without a single track point has nothing to draw, and front() and back() below need
    // at least one.
    if (pts.empty()) return;
    for (auto& p : {pts.front(), pts.back()}) {
        cairo_arc(cr, p.first, p.second, kGroove + 2, 0, 2 * kPi);
        setColour(cr, 0x1a1410, 0.85);
        cairo_fill(cr);
    }
    // Strokes the whole stretch once, shifted by (dx, dy). The first point is visited twice, so
    // even a one-point stretch leaves a round dab thanks to the round caps.
    auto ridge = [&](double dx, double dy, double width, unsigned colour, double alpha) {
        cairo_move_to(cr, pts[0].first + dx, pts[0].second + dy);
        for (auto& p : pts) cairo_line_to(cr, p.first + dx, p.second + dy);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColour(cr, colour, alpha);
        cairo_stroke(cr);
    };
    // The layers go from widest to narrowest, each lighter and moved further to the top left than
    // the body below it. Swapping them would bury the highlights under the wide strokes.
    ridge(5, 6, 52, 0x000000, 0.28);  // shadow on the sand
    ridge(0, 0, 50, 0x3a342c, 1.0);   // outline
    ridge(0, 0, 46, 0x6f675c, 1.0);
    ridge(-3, -3, 34, 0x8e8576, 1.0);
    ridge(-6, -6, 16, 0xb3aa99, 0.9);
    // Cracks and moss so it reads as stone, not a pipe.
    for (size_t i = 1; i < pts.size(); i += 2) {
        double x = pts[i].first + rng.range(-10, 10), y = pts[i].second + rng.range(-10, 10);
        double a = rng.range(0, 6.28f), l = rng.range(5, 11);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * l, y + std::sin(a) * l);
        cairo_set_line_width(cr, 1.1);
        setColour(cr, 0x2f2a23, 0.7);
        cairo_stroke(cr);
        if (rng.uniform() < 0.5f) {
            cairo_arc(cr, x + rng.range(-6, 6), y + rng.range(-6, 6), rng.range(2, 4.5f), 0, 2 * kPi);
            setColour(cr, 0x6f9a55, 0.6);
            cairo_fill(cr);
        }
    }
}

// A round coral head seen from above: a dome with the maze of grooves brain corals have.
void coralHead(cairo_t* cr, double x, double y, double r, unsigned colour, Rng& rng) {
    // The inner circle sits up and to the left of the centre, which puts the dome's highlight on
    // the lit side.
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.1, x, y, r);
    // Muted towards the sand so a coral head never passes for a pearl.
    Rgba c = mix(hexColour(colour), hexColour(0xb9a98a), 0.45f);
    cairo_pattern_add_color_stop_rgb(g, 0, std::min(1.0f, c.r * 1.25f + 0.1f),
                                     std::min(1.0f, c.g * 1.25f + 0.1f), std::min(1.0f, c.b * 1.25f + 0.1f));
    cairo_pattern_add_color_stop_rgb(g, 1, c.r * 0.55f, c.g * 0.55f, c.b * 0.55f);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    // The path is kept so that the outline below follows the same circle.
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source, so the pattern can be released here
    // already.
    cairo_pattern_destroy(g);
    setColour(cr, 0x1d1a18, 0.5);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    double phase = rng.range(0, 6.28f);
    for (double k = 0.35; k < 0.95; k += 0.2) {
        // The count runs to 48 inclusive, so the last point lands on the first and closes the
        // ring.
        for (int i = 0; i <= 48; ++i) {
            double a = i * 2 * kPi / 48;
            // Seven waves of 8 percent make the ring wobble, and the k * 9 term turns each ring's
            // waves so that neighbouring rings do not run parallel.
            double rr = r * k * (1 + 0.08 * std::sin(a * 7 + phase + k * 9));
            double px = x + std::cos(a) * rr, py = y + std::sin(a) * rr;
            i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
        }
        setColour(cr, 0x000000, 0.18);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
}

// The flat stone the gun sits on, ringed with pebbles.
void gunSeat(cairo_t* cr, double x, double y, Rng& rng) {
    cairo_arc(cr, x + 4, y + 6, 50, 0, 2 * kPi);
    setColour(cr, 0x000000, 0.22);
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(x - 16, y - 18, 6, x, y, 50);
    addStop(g, 0, 0xcfc5b2);
    addStop(g, 0.7, 0x9c917d);
    addStop(g, 1, 0x6e6555);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, 48, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 22; ++i) {
        // Even spacing puts about 14 pixels between pebble centres; the jitter of 0.05 radians
        // moves each by at most 2.5, so the ring stays in order but looks hand laid.
        double a = i * 2 * kPi / 22 + rng.range(-0.05f, 0.05f);
        double px = x + std::cos(a) * 50, py = y + std::sin(a) * 50, r = rng.range(4, 6.5f);
        cairo_pattern_t* p = cairo_pattern_create_radial(px - r * 0.4, py - r * 0.4, 0.5, px, py, r);
        addStop(p, 0, 0xf2ece0);
        addStop(p, 1, 0x8d8474);
        cairo_set_source(cr, p);
        cairo_arc(cr, px, py, r, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// Sea grass seen from above: blades fanning out from a tuft.
void grassTuft(cairo_t* cr, double x, double y, double size, unsigned colour, Rng& rng) {
    int blades = 7 + int(rng.range(0, 5));
    for (int i = 0; i < blades; ++i) {
        double a = rng.range(0, 6.28f), len = size * rng.range(0.6f, 1.0f), bend = rng.range(-0.5f, 0.5f);
        double ex = x + std::cos(a) * len, ey = y + std::sin(a) * len;
        // The bend point lies a little past the middle of the blade, turned by bend radians, and
        // serves as both control points of the curve.
        double mx = x + std::cos(a + bend) * len * 0.55, my = y + std::sin(a + bend) * len * 0.55;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, mx, my, mx, my, ex, ey);
        cairo_set_line_width(cr, 2.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, colour, 0.9);
        cairo_stroke(cr);
    }
}

// A soft glowing dot for the deep stage's corals.
void glowSpot(cairo_t* cr, double x, double y, double r, unsigned colour) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    addStop(g, 0, colour, 0.55);
    // Ending on the same colour at zero alpha lets the dot fade out without a visible edge.
    addStop(g, 1, colour, 0.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Expects the gun position in screen pixels with y down. An empty track list still gives a
// picture, of sand without grooves.
Image levelBackground(int index, const std::vector<Track>& tracks, double gunX, double gunY) {
    // Ten levels share a mood: index 17 gives 1, the second row. The clamp keeps any other index
    // inside the table.
    const Mood& m = kMoods[std::clamp(index / 10, 0, 3)];
    uint32_t seed = 1000 + uint32_t(index) * 17;
    std::vector<float> dist = grooveDistance(tracks);
    Image img = seaFloor(m, dist, seed);
    // All decoration draws from this one sequence, so adding, removing or moving a single draw
    // changes everything placed after it.
    Rng rng(seed);
    Rgba water = hexColour(m.water);
    // Tells whether a piece of radius room fits at a point without touching a groove, the gun's
    // seat or a shell's place. The border test must come first, because it also keeps the lookup
    // in dist inside the array.
    auto freeAt = [&](double x, double y, double room) {
        if (x < 8 || y < 8 || x > kW - 8 || y > kH - 8) return false;
        if (dist[size_t(y) * kW + size_t(x)] < kRim + room) return false;
        if (std::hypot(x - gunX, y - gunY) < 60 + room) return false;
        for (const Track& t : tracks)
            if (std::hypot(x - t.shellX, y - t.shellY) < 48 + room) return false;
        return true;
    };
    // The pieces go on a separate canvas because the floor already has its water haze; they are
    // laid over it untinted by that haze, but still get the corner darkening.
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    // Flora in the open sand, denser towards the edges of the screen.
    int placed = 0;
    // The limit on tries ends the loop on crowded levels, where fewer than 46 free spots may turn
    // up.
    for (int tries = 0; tries < 2600 && placed < 46; ++tries) {
        double x = rng.range(0, kW), y = rng.range(0, kH);
        double edge = std::min({x, y, kW - x, kH - y});
        float kind = rng.uniform();
        // Pieces near the screen's edge come out larger, 17.5 to 37.5 against 12.6 to 27
        // elsewhere.
        double size = rng.range(14, 30) * (edge < 90 ? 1.25 : 0.9);
        if (!freeAt(x, y, size * 0.6)) continue;
        // More than half of the fitting spots deep inside the screen are thrown away, which leaves
        // the play area calmer.
        if (edge > 120 && rng.uniform() < 0.55f) continue;
        // Counting placed pieces rather than tries steps through the three colours evenly, though
        // only coral heads and glow spots use the result.
        unsigned colour = m.corals[placed % 3];
        contactShadow(cr, x + 3, y + 4, size * 0.8, size * 0.6);
        // The thresholds are cumulative: 28 percent coral heads, 17 starfish, 13 scallops and the
        // remaining 42 grass.
        if (kind < 0.28f)
            coralHead(cr, x, y, size * 0.6, colour, rng);
        else if (kind < 0.45f)
            starfish(cr, x, y, size * 0.45, rng.range(0, 6.28f),
                     toneOf(pal::coralOrange, m.waterDepth * 0.5f, water));
        else if (kind < 0.58f)
            scallop(cr, x, y, size * 0.7, rng.range(-1, 1),
                    toneOf(pal::shellPink, m.waterDepth * 0.5f, water));
        else
            grassTuft(cr, x, y, size, m.kelp ? 0x3f8f4a : 0x5aa35c, rng);
        if (m.glow && kind < 0.45f) glowSpot(cr, x, y, size * 1.4, colour);
        ++placed;
    }
    // Pebbles scattered along the grooves' rims.
    for (int i = 0; i < 140; ++i) {
        double x = rng.range(0, kW), y = rng.range(0, kH);
        // This lookup happens before freeAt has checked the position, so it needs its own clamp;
        // an x of 640 would otherwise read past the row.
        float d = dist[size_t(std::clamp(int(y), 0, kH - 1)) * kW + size_t(std::clamp(int(x), 0, kW - 1))];
        // Keeps a band 24 to 37 pixels from the track. A room of -kRim switches off the groove
        // test in freeAt and shrinks its other clearances by 23, so a pebble may fall under the
        // gun's seat, which is painted over it later.
        if (d < kRim + 1 || d > kRim + 14 || !freeAt(x, y, -kRim)) continue;
        double r = rng.range(1.5f, 3.5f);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        setColour(cr, 0xe9e1cf, 0.8);
        cairo_fill_preserve(cr);
        setColour(cr, 0x6b6152, 0.6);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    // The distance map leaves tunnels out, so plants and pebbles can land on them. Drawing the
    // arches afterwards covers what lies under the rock.
    for (const Track& t : tracks)
        for (auto [s, f] : t.tunnels) rockArch(cr, t, s, f, rng);
    gunSeat(cr, gunX, gunY, rng);
    compositeOver(img, c.image(), 0, 0);
    // Light falls off towards the corners.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The squared distance is 0 at the centre, 1 at the middle of each side and 2 in the
            // corners, so the darkening starts at 0.6 and reaches 18 percent only in the corners.
            float dx = (x - kW * 0.5f) / (kW * 0.5f), dy = (y - kH * 0.5f) / (kH * 0.5f);
            Rgba& p = img.at(x, y);
            p = scaled(p, 1.0f - 0.18f * smoothstep(0.6f, 2.0f, dx * dx + dy * dy));
            p.a = 1;
        }
    return img;
}

}  // namespace

namespace {

// The picture of one geometry section of `ini`, its tracks read from `dataDirs` (the first that holds the
// file: a mod's own, then the game's).
bool drawGeometry(std::map<std::string, Section>& ini, const Section& geo,
                  const std::vector<std::string>& dataDirs, int index, Image* out) {
    std::vector<Track> tracks;
    for (int k = 0; k < 3; ++k) {
        auto tk = geo.find("track" + std::to_string(k));
        if (tk == geo.end() || !ini.count(tk->second)) break;
        const Section& ts = ini[tk->second];
        Track t;
        auto file = ts.find("track");
        if (file == ts.end()) continue;
        bool read = false;
        for (const std::string& dir : dataDirs)
            if ((read = readTrack(dir + "/" + file->second.substr(5), t))) break;
        if (!read) continue;
        for (int n = 0; n < 4; ++n) {
            int s = intOf(ts, ("LayerStart" + std::to_string(n)).c_str());
            int f = intOf(ts, ("LayerFinish" + std::to_string(n)).c_str());
            if (f == 0) break;
            t.tunnels.push_back({s, f});
        }
        t.shellX = float(intOf(ts, "xFinish") + 40);
        t.shellY = float(intOf(ts, "yFinish") + 40);
        tracks.push_back(std::move(t));
    }
    if (!geo.count("back")) return false;
    *out = levelBackground(index, tracks, intOf(geo, "xgun"), intOf(geo, "ygun"));
    return true;
}

}  // namespace

void makeLevelBackgrounds(Pack& pack) {
    const std::string src = MKDATA_SOURCE_DATA;
    auto levels = readIni(src + "/levels.ini");
    std::map<std::string, Image> pictures;
    for (int g = 0; g < 40; ++g) {
        char name[8];
        std::snprintf(name, sizeof name, "g%02d", g);
        auto it = levels.find(name);
        if (it == levels.end()) continue;
        Image picture;
        if (!drawGeometry(levels, it->second, {src}, g, &picture)) continue;
        pack.jpeg(it->second.at("back"), picture);
        pictures[name] = std::move(picture);
    }
    // The endless level choice shows a small copy of each endless level's sea floor.
    auto endless = readIni(src + "/endless.ini");
    for (int level = 0; level < 40; ++level) {
        auto sec = endless.find(std::to_string(level));
        if (sec == endless.end()) continue;
        auto geo = sec->second.find("level");
        if (geo == sec->second.end() || !pictures.count(geo->second)) continue;
        const Image& big = pictures[geo->second];
        Image icon(192, 144);
        compositeTransformed(icon, big, 96, 72, 192.0f / big.w, 144.0f / big.h, 0);
        for (Rgba& p : icon.px) p.a = 1;
        pack.jpeg("data/select/ico" + std::to_string(level) + ".jpg", icon);
    }
}

void makeModBackgrounds(Pack& pack) {
    // The sample mods keep their geometry beside their levels, in their mode files.
    const std::string mods = MKDATA_SOURCE_MODS;
    int index = 40;
    for (const char* mod : {"sample"})
        for (const char* mode : {"adventure", "puzzle", "strategy", "endless"}) {
            const std::string data = mods + "/" + mod + "/data";
            auto ini = readIni(data + "/" + mode + ".ini");
            for (auto& [name, section] : ini) {
                Image picture;
                if (section.count("track0") == 0 ||
                    !drawGeometry(ini, section, {data, MKDATA_SOURCE_DATA}, index++, &picture))
                    continue;
                pack.jpeg("../mods/" + std::string(mod) + "/" + section.at("back"), picture);
            }
        }
}
