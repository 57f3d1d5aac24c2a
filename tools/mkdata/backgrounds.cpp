// Full-screen backgrounds: the reef behind the menus. Water, light and sand are computed per pixel;
// coral, kelp, fish and bubbles are drawn with cairo on layers laid over it, back to front.
// The middle of the screen stays calm: menus and text sit there.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "assets.h"
#include "palette.h"
#include "reef_pieces.h"
#include "shading.h"

namespace {

constexpr int kW = 640, kH = 480;
constexpr double kPi = 3.14159265358979;

Rgba added(const Rgba& c, const Rgba& light, float k) {
    return {c.r + light.r * k, c.g + light.g * k, c.b + light.b * k, c.a};
}

// Inside the calm oval where the menu sits: 1 at its middle, 0 outside.
float calmness(float x, float y) {
    float dx = (x - kW * 0.5f) / 215.0f, dy = (y - kH * 0.47f) / 165.0f;
    return clamp01(1.0f - (dx * dx + dy * dy));
}

// ---------------------------------------------------------------------------------------------------
// Water, light and sand, per pixel.

Rgba waterAt(float x, float y) {
    float t = std::pow(y / kH, 1.25f);  // the upper water stays bright a little longer
    Rgba c = t < 0.5f ? mix(hexColour(pal::waterTop), hexColour(pal::waterMid), t / 0.5f)
                      : mix(hexColour(pal::waterMid), hexColour(pal::waterDeep), (t - 0.5f) / 0.5f);
    // Sun glow under the surface, strongest above the left-centre where the shafts come from.
    float sun = std::exp(-y / 130.0f) * (0.35f + 0.65f * std::exp(-std::pow((x - 250) / 260.0f, 2.0f)));
    c = mix(c, hexColour(pal::lightCyan), sun * 0.30f);
    // Large, slow variation so the water is not a flat gradient.
    float cloud = fbm3(x / 180.0f, y / 120.0f, 0.5f, 71, 3) - 0.5f;
    return added(c, hexColour(pal::lightCyan), cloud * 0.05f);
}

// Sun shafts fanning down from a point above the surface, broken up along their length.
float shafts(float x, float y) {
    struct Shaft {
        float angle, width, strength;
    };
    const Shaft list[] = {{-0.52f, 0.030f, 0.55f}, {-0.40f, 0.018f, 0.40f}, {-0.27f, 0.045f, 0.70f},
                          {-0.12f, 0.022f, 0.45f}, {0.02f, 0.050f, 0.60f},  {0.17f, 0.020f, 0.50f},
                          {0.30f, 0.040f, 0.65f},  {0.45f, 0.026f, 0.45f},  {0.60f, 0.035f, 0.55f},
                          {0.74f, 0.020f, 0.35f}};
    float a = std::atan2(x - 250.0f, y + 320.0f);
    float sum = 0;
    for (const Shaft& s : list) sum += s.strength * std::exp(-std::pow((a - s.angle) / s.width, 2.0f));
    float streak = 0.55f + 0.45f * noise3(a * 60.0f, y * 0.004f, 0, 33);
    float fade = std::exp(-y / 300.0f) * smoothstep(-30.0f, 40.0f, y);
    return sum * streak * fade;
}

// The sand: layers of dunes, each a crest line with everything below it sand.
struct Dune {
    float base, rise, haze;
    float wave[3], freq[3], phase[3];
    uint32_t seed;
};

const Dune kDunes[] = {
    {412, 26, 0.38f, {5, 3, 6}, {0.011f, 0.029f, 0.006f}, {1.3f, 0.4f, 2.0f}, 91},
    {446, 40, 0.12f, {6, 3, 4}, {0.014f, 0.037f, 0.008f}, {2.1f, 1.1f, 0.2f}, 92},
    {470, 30, 0.0f, {4, 2, 5}, {0.019f, 0.045f, 0.010f}, {0.6f, 2.5f, 4.0f}, 93},
};

// Sand heaps up in the corners where the reef grows, and stays low in the middle.
float cornerRise(float x) {
    float t = x / kW;
    return smoothstep(0.32f, 0.0f, t) + smoothstep(0.68f, 1.0f, t);
}

float crest(const Dune& d, float x) {
    float y = d.base - d.rise * cornerRise(x);
    for (int i = 0; i < 3; ++i) y += d.wave[i] * std::sin(x * d.freq[i] + d.phase[i]);
    return y + (noise3(x / 40.0f, 0, 0, d.seed) - 0.5f) * 4.0f;
}

float grain(int x, int y) {
    return noise3(x * 0.9f, y * 0.9f, 0, 17) - 0.5f;
}

// Colour of a dune's sand at depth d below its crest.
Rgba sandAt(const Dune& d, float x, float y, float depth, float slope) {
    Rgba c = mix(hexColour(pal::sand), hexColour(pal::sandDark), smoothstep(2.0f, 80.0f, depth) * 0.7f);
    // Slopes that face the light (rising to the right) are brighter.
    c = scaled(c, 1.0f + clamp01(-slope * 1.5f) * 0.10f - clamp01(slope * 1.5f) * 0.14f);
    // Wind ripples, closer together further back.
    float ripple = std::sin(x * 0.16f + y * 0.05f + fbm3(x / 60.0f, y / 20.0f, 0, d.seed + 5, 2) * 9.0f);
    c = scaled(c, 1.0f - smoothstep(0.55f, 1.0f, ripple) * 0.07f + smoothstep(0.4f, 1.0f, -ripple) * 0.03f);
    c = scaled(c, 1.0f + grain(int(x), int(y)) * 0.10f);
    // Caustics dance on the floor, stretched by the low view.
    float light = caustic(x / 26.0f, y / 9.0f, float(d.seed));
    c = added(c, hexColour(pal::light), light * 0.30f * (1.0f - d.haze));
    // The lit rim of the crest.
    float rim = std::exp(-depth / 2.2f);
    c = mix(c, hexColour(0xfff6dc), rim * 0.85f);
    // The far dunes fade into the water.
    return mix(c, waterAt(x, y), d.haze);
}

// Far reef mounds on the horizon: lighter teal shapes just above the sand, mostly to the sides.
float farReefTop(float x) {
    float mounds = fbm3(x / 55.0f, 0.3f, 0, 81, 3);
    return 400.0f - (mounds * 60.0f - 12.0f) * (0.35f + 0.65f * cornerRise(x)) - 16.0f * cornerRise(x);
}

// The open water above the floor: gradient, sun shafts, the surface's ripples and the far reef.
Rgba openWater(float x, float y, float reefTop) {
    Rgba c = waterAt(x, y);
    c = added(c, hexColour(pal::light), shafts(x, y) * (0.22f - calmness(x, y) * 0.07f));
    float surface = caustic(x / 34.0f, y / 12.0f, 7.0f) * std::exp(-y / 18.0f);
    c = added(c, hexColour(pal::light), surface * 0.30f);
    float cover = clamp01(y - reefTop + 0.5f);
    if (cover > 0) {
        float depth = y - reefTop;
        Rgba far = mix(c, hexColour(0x1d6f7e), 0.45f - smoothstep(0, 40, depth) * 0.15f);
        far = added(far, hexColour(pal::light), std::exp(-depth / 3.0f) * 0.10f);
        c = mix(c, far, cover);
    }
    // Light scattered up from the sand warms the deep water above it.
    return added(c, hexColour(0x2f8f92), smoothstep(300, 430, y) * 0.16f);
}

Image waterAndSand() {
    constexpr int kDuneCount = int(std::size(kDunes));
    // Everything that depends on the column only, once per column.
    std::vector<float> reefTop(kW), top(size_t(kW) * kDuneCount), slope(size_t(kW) * kDuneCount);
    for (int x = 0; x < kW; ++x) {
        float fx = x + 0.5f;
        reefTop[size_t(x)] = farReefTop(fx);
        for (int i = 0; i < kDuneCount; ++i) {
            top[size_t(x) * kDuneCount + i] = crest(kDunes[i], fx);
            slope[size_t(x) * kDuneCount + i] = (crest(kDunes[i], fx + 2) - crest(kDunes[i], fx - 2)) / 4.0f;
        }
    }
    Image img(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            const float* crests = &top[size_t(x) * kDuneCount];
            // Start at the nearest dune that hides everything behind it.
            int first = -1;
            for (int i = kDuneCount - 1; i >= 0 && first < 0; --i)
                if (fy - crests[i] >= 0.5f) first = i;
            Rgba c = first < 0 ? openWater(fx, fy, reefTop[size_t(x)]) : Rgba{};
            for (int i = std::max(first, 0); i < kDuneCount; ++i) {
                float depth = fy - crests[i];
                float cov = clamp01(depth + 0.5f);
                if (cov <= 0) continue;
                Rgba s = sandAt(kDunes[i], fx, fy, std::fmax(depth, 0.0f), slope[size_t(x) * kDuneCount + i]);
                // The dune in front casts a soft band of shade just above its crest.
                if (i + 1 < kDuneCount) {
                    float above = crests[i + 1] - fy;
                    if (above > 0) s = scaled(s, 1.0f - std::exp(-above / 8.0f) * 0.18f);
                }
                c = mix(c, s, cov);
            }
            c.a = 1;
            img.at(x, y) = c;
        }
    return img;
}

// ---------------------------------------------------------------------------------------------------
// Bubbles over everything, and the whole picture back to front.

// Streams rising from the reef, plus a scatter over the water that thins out in the calm middle.
void bubbles(cairo_t* cr, Rng& rng) {
    struct Stream {
        double x, y, height;
    };
    const Stream streams[] = {
        {92, 398, 300}, {150, 420, 170}, {528, 404, 330}, {606, 380, 250}, {36, 330, 220}};
    for (const Stream& s : streams) {
        double y = s.y, r = 1.8, drift = rng.range(0, 6.28f);
        while (y > s.y - s.height) {
            double k = (s.y - y) / s.height;
            double x = s.x + std::sin(drift + y * 0.05) * (3 + 7 * k);
            bubble(cr, x, y, r, 0.95 - 0.45 * k * k);
            y -= r * 2.4 + rng.range(3, 9);
            r = std::fmin(7.0, r * rng.range(1.02f, 1.12f));
        }
    }
    // Specks drifting in the light, too small to disturb the menus.
    for (int i = 0; i < 90; ++i) {
        double x = rng.range(0, kW), y = rng.range(20, 400);
        cairo_arc(cr, x, y, rng.range(0.5f, 1.1f), 0, 2 * kPi);
        setColour(cr, pal::light, rng.range(0.15f, 0.4f));
        cairo_fill(cr);
    }
    for (int i = 0; i < 70; ++i) {
        double x = rng.range(0, kW), y = rng.range(10, 420);
        double r = 1.2 + std::pow(rng.uniform(), 3.0f) * 9.0;
        float calm = calmness(float(x), float(y));
        if (calm > 0 && r > 2.5) continue;
        bubble(cr, x, y, r, 0.9 * (1 - calm * 0.6));
    }
}

Image reef() {
    Image img = waterAndSand();
    Rng rng(0x5EEF);

    {  // Distant fish, blue on blue, well away from the middle.
        Canvas c(kW, kH);
        struct School {
            double x, y, spread, len;
            int count, dir;
        };
        const School schools[] = {
            {125, 100, 60, 17, 7, 1}, {525, 165, 45, 14, 5, -1}, {455, 60, 30, 10, 4, -1}};
        for (const School& s : schools)
            for (int i = 0; i < s.count; ++i) {
                double fx = s.x + rng.range(-1, 1) * s.spread, fy = s.y + rng.range(-0.4f, 0.4f) * s.spread;
                Rgba col = scaled(waterAt(float(fx), float(fy)), 0.55f);
                col.a = 0.55f;
                fishSilhouette(c.cr(), fx, fy, s.len * rng.range(0.8f, 1.15f), s.dir, col);
            }
        compositeOver(img, c.image(), 0, 0);
    }
    {  // Far kelp in the haze behind the reef.
        Canvas c(kW, kH);
        KelpTone far = kelpTone(0.74f);
        const double spots[][3] = {{92, 410, 300}, {140, 420, 220}, {488, 410, 260}, {548, 400, 320}};
        for (const auto& s : spots) kelp(c.cr(), rng, s[0], s[1], s[2], rng.range(-20, 20), far, 0);
        compositeOver(img, c.image(), 0, 0);
    }
    {  // The reef itself: back pieces a little hazed, front pieces in full colour.
        Canvas c(kW, kH);
        cairo_t* cr = c.cr();
        Rgba water = hexColour(0x0d5468);
        const double shadows[][4] = {{112, 446, 60, 9}, {32, 466, 48, 8},  {182, 474, 50, 8},
                                     {545, 452, 55, 9}, {592, 470, 44, 8}, {470, 480, 46, 8}};
        for (const auto& s : shadows) contactShadow(cr, s[0], s[1], s[2], s[3]);
        seaFan(cr, rng, 176, 434, 80, toneOf(pal::shellPink, 0.15f, water));
        seaFan(cr, rng, 474, 440, 78, toneOf(pal::coral, 0.15f, water));
        branchCoral(cr, rng, 112, 444, 135, toneOf(pal::coral, 0.0f, water), 3, 0.9);
        tubeSponges(cr, rng, 32, 466, 95, toneOf(pal::coralOrange, 0.0f, water));
        brainCoral(cr, rng, 182, 474, 42, 28, toneOf(pal::coralOrange, 0.0f, water));
        branchCoral(cr, rng, 545, 450, 125, toneOf(pal::coralOrange, 0.0f, water), 3, 1.0);
        tubeSponges(cr, rng, 590, 470, 88, toneOf(pal::shellPink, 0.0f, water));
        brainCoral(cr, rng, 470, 480, 38, 24, toneOf(pal::coral, 0.0f, water));
        scallop(cr, 262, 470, 26, -0.25, toneOf(pal::shellPink, 0.0f, water));
        starfish(cr, 395, 466, 13, 0.3, toneOf(pal::coralOrange, 0.0f, water));
        compositeOver(img, c.image(), 0, 0);
    }
    {  // Kelp in front at the very edges, then bubbles over everything.
        Canvas c(kW, kH);
        KelpTone near = kelpTone(0.0f);
        kelp(c.cr(), rng, 10, 482, 420, 20, near, 1.4);
        kelp(c.cr(), rng, 634, 482, 400, -22, near, 1.4);
        bubbles(c.cr(), rng);
        compositeOver(img, c.image(), 0, 0);
    }
    // A gentle vignette draws the eye to the middle; a whisper of noise keeps the gradient from banding.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            float dx = (x - kW * 0.5f) / (kW * 0.5f), dy = (y - kH * 0.45f) / (kH * 0.55f);
            Rgba& p = img.at(x, y);
            p = scaled(p, 1.0f - 0.12f * smoothstep(0.5f, 1.6f, dx * dx + dy * dy));
            float n = (noise3(x * 0.97f, y * 0.97f, 3.3f, 5) - 0.5f) * (1.5f / 255.0f);
            p = {p.r + n, p.g + n, p.b + n, 1.0f};
        }
    return img;
}

}  // namespace

Image reefPicture() {
    return reef();
}

void makeBackgrounds(Pack& pack) {
    pack.jpeg("data/menu/reef.jpg", reef());
}

Image menuReef() {
    return reef();
}
