// Particles and light: sparks, small pearls, air bubbles, the pop flare, the marker's ring, the soap
// bubble round a trapped fish and the moving caustics laid over the whole field.
#include <cmath>
#include <vector>

#include "assets.h"
#include "emblems.h"
#include "palette.h"
#include "shading.h"

namespace {

// Computes small effect sprites pixel by pixel and registers them with the pack. Most painters
// measure a pixel's distance from the middle and add up falling curves to get its brightness or
// coverage; the caustics sum waves instead. Animated ones take a frame index and the frame count,
// and makeEffects() stacks their frames into one image. The star and the caustics are marked
// additive and carry their light in the colour, while the others carry it in alpha.
constexpr float kPi = 3.14159265f;

Image sparkDot() {
    Image img(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            float d = std::hypot(x + 0.5f - 4, y + 0.5f - 4) / 4.0f;
            // The corners lie beyond d = 1, and the clamp makes them 0; a negative base with the
            // power 1.3 would give NaN.
            float a = std::pow(clamp01(1.0f - d), 1.3f);
            Rgba c = mix(hexColour(pal::lightCyan), hexColour(0xffffff), clamp01(1.0f - d * 1.5f));
            c.a = a;
            img.at(x, y) = c;
        }
    return img;
}

// A four-pointed twinkle that flares up and fades; added to the screen, so its colour carries the fade.
Image sparkStarFrame(int f, int count) {
    const int s = 24;
    // Dividing by count - 1 puts the last frame exactly at t = 1, so count must be at least 2.
    // With 9 frames the brightness is 0 at both ends and peaks at frame 4.
    float t = float(f) / (count - 1);
    float life = std::sin(t * kPi);
    // Growth ends before the fade does: full size is reached at t = 0.625, which is frame 5 of 9.
    float size = 0.45f + 0.55f * std::sin(std::fmin(1.0f, t * 1.6f) * kPi * 0.5f);
    float rot = t * 0.6f;
    Image img(s, s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            float dx = x + 0.5f - 12, dy = y + 0.5f - 12;
            float rx = dx * std::cos(rot) + dy * std::sin(rot), ry = -dx * std::sin(rot) + dy * std::cos(rot);
            float r = std::hypot(rx, ry) / (12 * size);
            // Each product falls steeply across one axis and gently along the other, giving one
            // long thin streak; the sum of two makes the cross.
            float rays = std::exp(-std::fabs(rx) * 1.3f / size) * std::exp(-std::fabs(ry) * 0.18f / size) +
                         std::exp(-std::fabs(ry) * 1.3f / size) * std::exp(-std::fabs(rx) * 0.18f / size);
            float core = std::exp(-r * r * 9);
            float v = clamp01((rays * 0.8f + core) * life);
            Rgba c = mix(hexColour(pal::gold), hexColour(0xffffff), clamp01(core * 1.2f));
            img.at(x, y) = {c.r * v, c.g * v, c.b * v, clamp01(v * 1.5f)};
        }
    return img;
}

Image pearlSmall() {
    return renderSphere(12, 12, 6, 6, 5.3f, [](Vec3 n, float, float) {
        return shadeSphere(mix(hexColour(pal::pearl[6]), hexColour(pal::shellPink), 0.3f), n, 0.9f, 1.0f,
                           0.8f);
    });
}

// An air bubble: clear body, bright rim, a window highlight; it wobbles, then bursts in its last frames.
Image bubbleFrame(int size, int f, int count) {
    float t = float(f) / (count - 1);
    // With 15 frames t passes 0.78 at frame 11, so the last four frames show the burst.
    float burst = smoothstep(0.78f, 1.0f, t);
    float wob = std::sin(t * 6 * kPi) * 0.06f * (1 - burst);
    float radius = size * 0.42f * (1 + 0.25f * burst);
    Image img(size, size);
    float c = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Width and height wobble in opposite directions, so the bubble looks squeezed rather
            // than pulsing. Distances are relative to the radius, which lets the same formulas
            // serve both sprite sizes.
            float dx = (x + 0.5f - c) / (radius * (1 + wob)), dy = (y + 0.5f - c) / (radius * (1 - wob));
            float d = std::sqrt(dx * dx + dy * dy);
            float shell = std::exp(-std::pow((d - 0.9f) / 0.13f, 2.0f));
            float inside = d < 1 ? 0.18f : 0.0f;
            float hl = std::exp(-(std::pow(dx + 0.35f, 2.0f) + std::pow(dy + 0.4f, 2.0f)) / 0.04f);
            float a = clamp01(shell * 0.9f + inside + hl);
            if (burst > 0) {
                // The film breaks into a ring of droplets.
                float ang = std::atan2(dy, dx);
                float drops = smoothstep(0.4f, 0.9f, std::cos(ang * 6));
                // The even shell fades out as six droplets, the peaks of cos(6 * ang), take over.
                // The last factor dims them to 30 percent by the final frame.
                a = clamp01(shell * (1 - burst) * 0.9f + drops * shell * burst) * (1 - burst * 0.7f);
            }
            Rgba col = mix(hexColour(pal::lightCyan), hexColour(0xffffff), clamp01(hl + shell * 0.3f));
            col.a = a * (d < 1.25f ? 1.0f : 0.0f);
            img.at(x, y) = col;
        }
    return img;
}

Image soapBubble() {
    const int s = 64;
    Image img(s, s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            float dx = (x + 0.5f - 32) / 30.5f, dy = (y + 0.5f - 32) / 30.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > 1.02f) continue;
            float edge = std::pow(clamp01(d), 6.0f);
            float swirl = fbm3(dx * 2.5f, dy * 2.5f, 0.5f, 21, 3);
            float hue = swirl * 2.2f + d * 0.8f;
            // Three cosines a third of a cycle apart turn one hue value into shifting film
            // colours. Their offsets keep every channel at 0.2 or higher, so the film never goes
            // black.
            Rgba film = {0.6f + 0.4f * std::cos(2 * kPi * hue),
                         0.7f + 0.3f * std::cos(2 * kPi * (hue - 0.33f)),
                         0.75f + 0.25f * std::cos(2 * kPi * (hue - 0.67f)), 1};
            float hl = std::exp(-(std::pow(dx + 0.4f, 2.0f) + std::pow(dy + 0.45f, 2.0f)) / 0.02f);
            float hl2 = std::exp(-(std::pow(dx - 0.45f, 2.0f) + std::pow(dy - 0.5f, 2.0f)) / 0.01f) * 0.6f;
            // The film is thin in the middle, 0.12, and dense at the rim. The final factor fades
            // it over about 1.2 pixels, which smooths the edge.
            float a = clamp01(0.12f + edge * 0.75f + hl + hl2) * (1 - smoothstep(0.98f, 1.02f, d));
            Rgba c = mix(film, hexColour(0xffffff), clamp01(hl + hl2));
            c.a = a;
            img.at(x, y) = c;
        }
    return img;
}

// The pop flare: a warm white burst with soft rays.
Image flare() {
    const int s = 64;
    Image img(s, s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
            float r = std::hypot(dx, dy) / 32.0f;
            float ang = std::atan2(dy, dx);
            // The absolute cosine peaks eight times per turn. The second set is narrower, shorter
            // and turned by pi / 32, so it lies just beside the first.
            float rays = std::pow(std::fabs(std::cos(ang * 4)), 8.0f) * std::exp(-r * 3.0f) * 0.7f +
                         std::pow(std::fabs(std::cos(ang * 4 + kPi / 8)), 16.0f) * std::exp(-r * 4.5f) * 0.4f;
            float core = std::exp(-r * r * 14);
            float halo = std::exp(-r * r * 3.5f) * 0.45f;
            float v = clamp01(core + halo + rays);
            Rgba c = mix(hexColour(pal::gold), hexColour(0xffffff), clamp01(core * 1.4f + 0.2f));
            // The fade reaches 0 at r = 1, the edge of the sprite, so the glow isn't cut off in a
            // visible square.
            c.a = v * (1 - smoothstep(0.9f, 1.0f, r));
            img.at(x, y) = c;
        }
    return img;
}

Image lightRing() {
    const int s = 64;
    Image img(s, s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            float r = std::hypot(x + 0.5f - 32, y + 0.5f - 32);
            float ring = std::exp(-std::pow((r - 22) / 3.5f, 2.0f));
            float glow = std::exp(-std::pow(r / 20.0f, 2.0f)) * 0.35f;
            Rgba c = mix(hexColour(pal::lightCyan), hexColour(0xffffff), ring * 0.6f);
            c.a = clamp01(ring * 0.95f + glow) * (1 - smoothstep(29, 31.5f, r));
            img.at(x, y) = c;
        }
    return img;
}

// Caustics: bright filaments where sun light focuses through the waves. Tiles in space and loops in time:
// every wave has a whole number of cycles across the tile and over the loop.
Image causticFrame(int f, int count) {
    const int s = 128;
    struct Wave {
        int kx, ky, cycles;
        float phase;
    };
    // kx, ky and cycles must stay whole numbers, or seams appear between tiles or a jump between
    // the last frame and the first.
    const Wave waves[] = {
        {2, 1, 1, 0.3f}, {-1, 2, -1, 1.7f}, {1, -3, 2, 4.1f}, {3, 2, -1, 2.2f}, {-2, -2, 1, 5.0f}};
    Image img(s, s);
    // Divided by count and not count - 1: frame 16 would equal frame 0, so the loop shows no
    // picture twice in a row.
    float time = 2 * kPi * f / count;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            float u = 2 * kPi * x / s, v = 2 * kPi * y / s;
            // Domain warp with the same tileable waves, then ridged lines.
            float wx = 0, wy = 0;
            for (const Wave& w : waves) {
                float a = w.kx * u + w.ky * v + w.cycles * time + w.phase;
                wx += std::sin(a) * 0.35f;
                wy += std::cos(a * 1.0f + 1.3f) * 0.35f;
            }
            float sum = 0;
            for (const Wave& w : waves) {
                // The warp itself repeats across the tile, so adding it keeps the edges matching.
                // Time runs against the sign used in the warp, so the pattern changes shape
                // instead of merely sliding.
                float a = w.kx * (u + wx) + w.ky * (v + wy) - w.cycles * time + w.phase * 2;
                sum += std::cos(a);
            }
            // Light gathers where the sum crosses zero: a sum of 0.1 gives about 0.52, while 0.5
            // gives only 0.03. The clamp is needed because the even power would turn large
            // negative values bright.
            float line = std::pow(clamp01(1.0f - std::fabs(sum) / 2.2f), 14.0f);
            float val = clamp01(line * 0.9f);
            // Added to the screen: the colour is the light, alpha only marks where there is any.
            img.at(x, y) = {val, val, val, val > 0.004f ? 1.0f : 0.0f};
        }
    return img;
}

}  // namespace

void makeEffects(Pack& pack) {
    pack.sprite("data/fx/spark_dot.tga", sparkDot(), 1, true);
    std::vector<Image> frames;
    // The count given to the painter, the number of frames stacked and the count passed to the
    // pack must agree.
    for (int f = 0; f < 9; ++f) frames.push_back(sparkStarFrame(f, 9));
    pack.sprite("data/fx/spark_star.tga", stackFrames(frames), 9, true);
    pack.markAdditive();
    pack.sprite("data/fx/pearl_sm.tga", pearlSmall(), 1, true);

    frames.clear();
    for (int f = 0; f < 15; ++f) frames.push_back(bubbleFrame(24, f, 15));
    pack.jpegWithAlpha("data/fx/bubble_big.jpg", stackFrames(frames), 15);
    frames.clear();
    for (int f = 0; f < 15; ++f) frames.push_back(bubbleFrame(12, f, 15));
    pack.jpegWithAlpha("data/fx/bubble_small.jpg", stackFrames(frames), 15);

    pack.sprite("data/soapbubble.tga", soapBubble());
    pack.sprite("data/inter/flare.tga", flare(), 1, true);
    pack.sprite("data/inter/ring.tga", lightRing(), 1, true);

    frames.clear();
    for (int f = 0; f < 16; ++f) frames.push_back(causticFrame(f, 16));
    pack.sprite("data/gameinterf/caustic2.tga", stackFrames(frames), 16);
    // The call names no sprite, so keep it directly behind the one it is meant for.
    pack.markAdditive();
}
