// Pearls are lit spheres rendered per pixel; the surface pattern turns about the sprite's x axis as the
// strip advances, so a pearl drawn along its path rolls forward (towards +y of the sprite).
#include <cmath>
#include <string>

#include "assets.h"
#include "emblems.h"
#include "palette.h"
#include "shading.h"

namespace {

constexpr float kPi = 3.14159265f;

// Fixed orientation of the marks so they do not sit on the rolling axis.
Vec3 markSpace(Vec3 p) {
    return rotateZ(rotateY(p, 0.6f), 0.45f);
}

float spot(Vec3 p, Vec3 centre, float radius) {
    float d = std::sqrt(std::fmax(0.0f, dot(p - centre, p - centre)));
    return 1.0f - smoothstep(radius * 0.75f, radius, d);
}

// Each colour has its own surface mark, so the colours stay apart for every eye: 0..1 strength.
float colourMark(int colour, Vec3 p) {
    Vec3 q = markSpace(p);
    switch (colour) {
        case 0:  // red: one broad band
            return 1.0f - smoothstep(0.16f, 0.22f, std::fabs(q.y));
        case 1: {  // blue: six dots
            const Vec3 c[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
            float m = 0;
            for (const Vec3& v : c) m = std::fmax(m, spot(q, v, 0.38f));
            return m;
        }
        case 2: {  // green: two thin parallel rings
            float a = 1.0f - smoothstep(0.07f, 0.11f, std::fabs(q.y - 0.42f));
            float b = 1.0f - smoothstep(0.07f, 0.11f, std::fabs(q.y + 0.42f));
            return std::fmax(a, b);
        }
        case 3: {  // yellow: four big spots
            const float k = 0.57735f;
            const Vec3 c[4] = {{k, k, k}, {-k, -k, k}, {-k, k, -k}, {k, -k, -k}};
            float m = 0;
            for (const Vec3& v : c) m = std::fmax(m, spot(q, v, 0.5f));
            return m;
        }
        case 4: {  // pink: beach-ball gores
            float phi = std::atan2(q.z, q.y);
            return smoothstep(-0.12f, 0.12f, std::sin(phi * 3.0f)) *
                   (1.0f - smoothstep(0.8f, 0.92f, std::fabs(q.x)));
        }
        case 5: {  // purple: a ring of small dots
            float m = 0;
            for (int i = 0; i < 8; ++i) {
                float a = i * kPi / 4;
                m = std::fmax(m, spot(q, {std::cos(a), 0, std::sin(a)}, 0.24f));
            }
            return m;
        }
        case 6:  // white: nacre, no printed mark (its colour alone is unmistakable)
            return 0.0f;
        default: {  // black: scattered sparkles
            float n = noise3(q.x * 7.0f, q.y * 7.0f, q.z * 7.0f, 77);
            return smoothstep(0.78f, 0.86f, n);
        }
    }
}

Rgba markTone(int colour) {
    Rgba base = hexColour(pal::pearl[colour]);
    if (colour == 3 || colour == 6) return mix(base, hexColour(0x8a5a10), colour == 3 ? 0.45f : 0.3f);
    if (colour == 7) return hexColour(0xbff6ff);
    return mix(base, hexColour(0xffffff), 0.55f);
}

Rgba pearlAlbedo(int colour, int style, Vec3 p, bool marks) {
    Rgba base = hexColour(pal::pearl[colour]);
    Rgba tone = markTone(colour);
    if (style == 1) {
        // Marbled swirl: thin light veins winding through the colour, with a deeper tone between them.
        float w = fbm3(p.x * 1.4f + 3, p.y * 1.4f, p.z * 1.4f, 11 + colour, 3);
        float v = std::sin((p.x * 1.7f + p.y * 1.1f - p.z * 0.8f + w * 4.0f) * 3.0f);
        float vein = 1.0f - smoothstep(0.0f, 0.32f, std::fabs(v));
        float depth = smoothstep(0.3f, 0.7f, w);
        base = mix(base, scaled(base, 0.72f), depth * 0.6f);
        base = mix(base, mix(hexColour(pal::pearl[colour]), hexColour(0xffffff), 0.5f), vein * 0.75f);
        base.a = 1;
    }
    if (colour == 6) {
        // Nacre: a faint rainbow sheen over the white.
        float n = fbm3(p.x * 2.5f, p.y * 2.5f, p.z * 2.5f, 5, 3);
        Rgba sheen = {0.80f + 0.2f * std::sin(n * 9), 0.86f + 0.14f * std::sin(n * 9 + 2),
                      0.92f + 0.08f * std::sin(n * 9 + 4), 1};
        base = mix(base, sheen, 0.5f);
    }
    if (marks) base = mix(base, tone, colourMark(colour, p) * (style == 1 ? 0.75f : 0.85f));
    return base;
}

// Facet directions of the cut gem: a Fibonacci sphere of 26 points.
Vec3 facetOf(Vec3 p) {
    static Vec3 dirs[26];
    static bool made = false;
    if (!made) {
        for (int i = 0; i < 26; ++i) {
            float y = 1.0f - (i + 0.5f) * 2.0f / 26;
            float r = std::sqrt(1 - y * y), a = i * 2.39996323f;
            dirs[i] = {std::cos(a) * r, y, std::sin(a) * r};
        }
        made = true;
    }
    Vec3 best = dirs[0];
    float bd = -2;
    for (const Vec3& d : dirs) {
        float v = dot(d, p);
        if (v > bd) {
            bd = v;
            best = d;
        }
    }
    return best;
}

Rgba shadePearl(int colour, int style, float roll, Vec3 n, bool marks) {
    Vec3 p = rotateX(n, -roll);  // surface point in the pearl's own frame
    if (style == 2) {
        Vec3 f = facetOf(p);
        Vec3 fn = normalized(rotateX(f, roll));  // facet normal in view space
        Vec3 bent = normalized(n * 0.35f + fn * 0.65f);
        Rgba alb = pearlAlbedo(colour, 0, p, marks);
        // Light entering a gem: each facet a little brighter or darker, with a glint on the lit ones.
        float facetShade = 0.82f + 0.3f * noise3(f.x * 9, f.y * 9, f.z * 9, 3);
        alb = scaled(alb, facetShade);
        Rgba c = shadeSphere(alb, bent, 0.9f, 1.1f, 0.8f);
        float edge = 1.0f - smoothstep(0.0f, 0.05f, dot(p, f) - 0.93f);  // facet borders
        c = mix(c, scaled(c, 1.25f), edge * 0.5f);
        c.r = std::fmin(1, c.r);
        c.g = std::fmin(1, c.g);
        c.b = std::fmin(1, c.b);
        return c;
    }
    Rgba alb = pearlAlbedo(colour, style, p, marks);
    return shadeSphere(alb, n, style == 0 ? 0.85f : 0.55f, style == 0 ? 1.0f : 0.75f, 0.9f);
}

Image pearlStrip(int colour, int style, bool marks) {
    std::vector<Image> frames;
    for (int f = 0; f < kPearlFrames; ++f) {
        float roll = 2 * kPi * f / kPearlFrames;
        frames.push_back(renderSphere(kPearlSize, kPearlSize, 16, 16, 15.2f, [&](Vec3 n, float, float) {
            return shadePearl(colour, style, roll, n, marks);
        }));
    }
    return stackFrames(frames);
}

// The wild pearl: rainbow gores on a glossy sphere.
Image wildStrip() {
    std::vector<Image> frames;
    for (int f = 0; f < kPearlFrames; ++f) {
        float roll = 2 * kPi * f / kPearlFrames;
        frames.push_back(renderSphere(kPearlSize, kPearlSize, 16, 16, 15.2f, [&](Vec3 n, float, float) {
            Vec3 p = markSpace(rotateX(n, -roll));
            float phi = std::atan2(p.z, p.y) / (2 * kPi) + 0.5f;
            int seg = int(phi * 6) % 6;
            float inSeg = phi * 6 - std::floor(phi * 6);
            Rgba a = hexColour(pal::pearl[seg]), b = hexColour(pal::pearl[(seg + 1) % 6]);
            Rgba alb = mix(a, b, smoothstep(0.8f, 1.0f, inSeg));
            float cap = smoothstep(0.75f, 0.9f, std::fabs(p.x));
            alb = mix(alb, hexColour(0xffffff), cap);
            return shadeSphere(alb, n, 0.9f, 1.0f, 0.9f);
        }));
    }
    return stackFrames(frames);
}

// The aquabomb: a water sphere with a swirling bubble core and a bold drop-bomb emblem.
Image aquabombStrip() {
    std::vector<Image> frames;
    Image emblem = emblemImage(Emblem::Aquabomb, 0);
    for (int f = 0; f < kPearlFrames; ++f) {
        float roll = 2 * kPi * f / kPearlFrames;
        Image body = renderSphere(kPearlSize, kPearlSize, 16, 16, 15.2f, [&](Vec3 n, float, float) {
            Vec3 p = rotateX(n, -roll);
            float sw = fbm3(p.x * 2.4f, p.y * 2.4f, p.z * 2.4f, 42, 3);
            Rgba deep = hexColour(0x0b6fa8), shallow = hexColour(0x5fe0f0);
            Rgba alb = mix(deep, shallow, smoothstep(0.35f, 0.7f, sw));
            Rgba c = shadeSphere(alb, n, 1.0f, 1.2f, 1.2f);
            return c;
        });
        compositeOver(body, emblem, (kPearlSize - emblem.w) / 2, (kPearlSize - emblem.h) / 2);
        frames.push_back(body);
    }
    return stackFrames(frames);
}

Image bonusStrip(int colour, Emblem kind) {
    std::vector<Image> frames;
    bool spins = kind == Emblem::Star;
    int count = spins ? 17 : kPearlFrames;
    for (int f = 0; f < count; ++f) {
        // Star pearls are drawn upright and do not roll; their star turns instead.
        float roll = spins ? 0.0f : 2 * kPi * f / kPearlFrames;
        Image body = renderSphere(kPearlSize, kPearlSize, 16, 16, 15.2f, [&](Vec3 n, float, float) {
            return shadePearl(colour, 0, roll, n, false);
        });
        Image emblem = emblemImage(kind, spins ? float(f) / count : 0.0f);
        compositeOver(body, emblem, (kPearlSize - emblem.w) / 2, (kPearlSize - emblem.h) / 2);
        frames.push_back(body);
    }
    return stackFrames(frames);
}

// Soft radial glow; the colour fades with the alpha so it reads the same blended or added.
Image radialGlow(int size, const Rgba& colour, float inner, float power) {
    Image img(size, size);
    float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (size * 0.5f);
            float a = std::pow(clamp01((1.0f - d) / (1.0f - inner)), power);
            img.at(x, y) = {colour.r, colour.g, colour.b, a};
        }
    return img;
}

Image shadowImage() {
    Image img(kPearlSize, kPearlSize);
    for (int y = 0; y < kPearlSize; ++y)
        for (int x = 0; x < kPearlSize; ++x) {
            float dx = (x + 0.5f - 16) / 15.0f, dy = (y + 0.5f - 16) / 15.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = 0.55f * (1.0f - smoothstep(0.55f, 1.0f, d));
            img.at(x, y) = {0.0f, 0.08f, 0.14f, a};
        }
    return img;
}

// The wild pearl's overlay: a shimmering rainbow ring.
Image rainbowOverlay() {
    Image img(kPearlSize, kPearlSize);
    for (int y = 0; y < kPearlSize; ++y)
        for (int x = 0; x < kPearlSize; ++x) {
            float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
            float d = std::sqrt(dx * dx + dy * dy);
            float ring = std::exp(-std::pow((d - 13.5f) / 2.2f, 2.0f));
            float hue = std::atan2(dy, dx) / (2 * kPi) + 0.5f;
            Rgba c = {0.5f + 0.5f * std::cos(2 * kPi * hue), 0.5f + 0.5f * std::cos(2 * kPi * (hue - 0.33f)),
                      0.5f + 0.5f * std::cos(2 * kPi * (hue - 0.67f)), ring * 0.85f};
            c = mix(c, hexColour(0xffffff), 0.25f);
            c.a = ring * 0.85f;
            img.at(x, y) = c;
        }
    return img;
}

// The rocket's vapour trail, pointing back (up the sprite) from the pearl at the bottom.
Image rocketLine() {
    const int w = 32, h = 64;
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float t = 1.0f - (y + 0.5f) / h;  // 0 at the pearl, 1 at the tail end
            float width = 11.0f * (1.0f - t) + 2.0f;
            float dx = std::fabs(x + 0.5f - 16);
            float body = 1.0f - smoothstep(width * 0.45f, width, dx);
            float flick = 0.8f + 0.2f * noise3(x * 0.4f, y * 0.25f, 0, 9);
            float a = body * std::pow(1.0f - t, 0.8f) * flick;
            Rgba hot = hexColour(0xfff4c2), warm = hexColour(pal::coralOrange),
                 cool = hexColour(pal::lightCyan);
            Rgba c = t < 0.35f ? mix(hot, warm, t / 0.35f) : mix(warm, cool, (t - 0.35f) / 0.65f);
            c.a = a;
            img.at(x, y) = c;
        }
    return img;
}

const char* const kBonusPart[] = {"x2",   "x3",     "help",      "pause",      "back",
                                  "bomb", "rocket", "colorbomb", "earthquake", "star"};
const Emblem kBonusEmblem[] = {Emblem::Times2, Emblem::Times3, Emblem::Eye,   Emblem::Pause, Emblem::Back,
                               Emblem::Bomb,   Emblem::Rocket, Emblem::Burst, Emblem::Quake, Emblem::Star};

}  // namespace

Image pearlFrame(int colour, int style, float roll) {
    return renderSphere(kPearlSize, kPearlSize, 16, 16, 15.2f,
                        [&](Vec3 n, float, float) { return shadePearl(colour, style, roll, n, true); });
}

Image pearlPicture(int colour, int style, int size, bool marks) {
    float c = size * 0.5f;
    return renderSphere(size, size, c, c, size * 0.475f,
                        [&](Vec3 n, float, float) { return shadePearl(colour, style, 0.4f, n, marks); });
}

void makePearls(Pack& pack) {
    for (int c = 0; c < 8; ++c) {
        std::string dir = std::string("data/bubbles/") + pal::pearlWord[c] + "/";
        for (int s = 0; s < 3; ++s)
            pack.sprite(dir + "pearl" + std::to_string(s) + ".tga", pearlStrip(c, s, true), kPearlFrames);
        for (int k = 0; k < 10; ++k) {
            int frames = kBonusEmblem[k] == Emblem::Star ? 17 : kPearlFrames;
            pack.sprite(dir + kBonusPart[k] + ".tga", bonusStrip(c, kBonusEmblem[k]), frames);
        }
        Rgba glow = mix(hexColour(pal::pearl[c]), hexColour(0xffffff), c == 7 ? 0.55f : 0.25f);
        pack.sprite(dir + "bfon.tga", radialGlow(64, glow, 0.25f, 1.6f));
    }
    pack.sprite("data/bubbles/color.tga", wildStrip(), kPearlFrames);
    pack.sprite("data/bubbles/aquabomb.tga", aquabombStrip(), kPearlFrames);
    pack.sprite("data/bubbles/bonus_glow.tga", radialGlow(64, hexColour(0xfff1b8), 0.3f, 1.4f));
    pack.sprite("data/bubbles/shad.tga", shadowImage());
    pack.sprite("data/bubbles/rainadd.tga", rainbowOverlay());
    pack.sprite("data/bubbles/line.tga", rocketLine());
}
