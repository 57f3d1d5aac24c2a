#pragma once
// Small vector maths, deterministic noise and the lit-sphere model shared by pearls, bubbles and creatures.
#include <cmath>
#include <cstdint>

#include "image.h"

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}
inline float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 normalized(Vec3 a) {
    float l = std::sqrt(dot(a, a));
    return l > 0 ? a * (1.0f / l) : a;
}
// Rotation about the x axis (the pearls' rolling axis: the surface travels towards +y of the sprite).
inline Vec3 rotateX(Vec3 v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}
inline Vec3 rotateZ(Vec3 v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}
inline Vec3 rotateY(Vec3 v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

inline float smoothstep(float e0, float e1, float x) {
    float t = std::fmin(1.0f, std::fmax(0.0f, (x - e0) / (e1 - e0)));
    return t * t * (3 - 2 * t);
}
inline float clamp01(float v) {
    return std::fmin(1.0f, std::fmax(0.0f, v));
}

// Value noise in 3D from an integer hash: the same numbers on every run and machine.
float noise3(float x, float y, float z, uint32_t seed);
float fbm3(float x, float y, float z, uint32_t seed, int octaves = 4);
// Bright filaments of focused sun light, as on a sunlit sea floor; about one cell per unit of u and v.
float caustic(float u, float v, float phase);
// Tileable 2D noise with the given integer period.
float noiseTile(float x, float y, int period, uint32_t seed);

// The fixed generator of the pack: same sequence every run.
class Rng {
  public:
    explicit Rng(uint32_t seed) : state_(seed) {}
    uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    float uniform() { return float(next() & 0xFFFFFF) / float(0x1000000); }
    float range(float a, float b) { return a + (b - a) * uniform(); }

  private:
    uint32_t state_;
};

// Light for everything seen from above: mostly from the viewer, a little from the top left, so that a
// sprite turned along its path does not swing its highlight across the screen.
Vec3 keyLight();

// Shading of a lit sphere point: base albedo, normal in view space, gloss 0..1. Returns the lit colour.
Rgba shadeSphere(const Rgba& albedo, Vec3 n, float gloss, float specular, float rim);

// Renders a w x h sphere picture with 4x4 supersampling. The callback gets the view-space normal and the
// position in the sprite (pixels) and returns the colour; coverage becomes alpha.
template <class Fn>
Image renderSphere(int w, int h, float cx, float cy, float radius, Fn&& shadeFn) {
    Image img(w, h);
    const int ss = 4;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, cover = 0;
            for (int sy = 0; sy < ss; ++sy) {
                for (int sx = 0; sx < ss; ++sx) {
                    float px = x + (sx + 0.5f) / ss, py = y + (sy + 0.5f) / ss;
                    float dx = (px - cx) / radius, dy = (py - cy) / radius;
                    float d2 = dx * dx + dy * dy;
                    if (d2 >= 1.0f) continue;
                    Vec3 n{dx, dy, std::sqrt(1.0f - d2)};
                    Rgba c = shadeFn(n, px, py);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    cover += c.a;
                }
            }
            Rgba& o = img.at(x, y);
            o.a = cover / (ss * ss);
            if (cover > 0) o = {r / cover, g / cover, b / cover, o.a};
        }
    }
    return img;
}
