/*
 * Computes repeatable value noise, the colour of a lit sphere point and a caustic light pattern.
 * Noise begins as an integer hash of lattice point and seed; lattice scales it to 0 to 1, and the
 * noise functions blend neighbouring points with fade weights. fbm3 layers noise3, and shadeSphere
 * takes its light direction from keyLight. No function keeps state, so calls may come in any
 * order.
 */
#include "shading.h"

#include <algorithm>

namespace {

// Unsigned arithmetic wraps by definition, so negative coordinates and overflow are well defined
// here.
uint32_t hash(int x, int y, int z, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= uint32_t(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= uint32_t(y) * 0xC2B2AE3Du;
    h = (h << 11) | (h >> 21);
    h ^= uint32_t(z) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

float lattice(int x, int y, int z, uint32_t seed) {
    return (hash(x, y, z, seed) & 0xFFFF) / 65535.0f;
}

float fade(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

float noise3(float x, float y, float z, uint32_t seed) {
    // floor, not a plain cast: -0.25 must fall in cell -1 with fraction 0.75, or the noise would
    // break at zero.
    int xi = int(std::floor(x)), yi = int(std::floor(y)), zi = int(std::floor(z));
    float fx = fade(x - xi), fy = fade(y - yi), fz = fade(z - zi);
    auto l = [&](int a, int b, int c) { return lattice(xi + a, yi + b, zi + c, seed); };
    float x00 = l(0, 0, 0) + (l(1, 0, 0) - l(0, 0, 0)) * fx;
    float x10 = l(0, 1, 0) + (l(1, 1, 0) - l(0, 1, 0)) * fx;
    float x01 = l(0, 0, 1) + (l(1, 0, 1) - l(0, 0, 1)) * fx;
    float x11 = l(0, 1, 1) + (l(1, 1, 1) - l(0, 1, 1)) * fx;
    float y0 = x00 + (x10 - x00) * fy, y1 = x01 + (x11 - x01) * fy;
    return y0 + (y1 - y0) * fz;
}

float fbm3(float x, float y, float z, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += noise3(x, y, z, seed + uint32_t(o) * 101u) * amp;
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        z *= 2.03f;
        amp *= 0.5f;
    }
    // Dividing by the summed weights, 0.9375 for four octaves, keeps the result within 0 to 1.
    // octaves must be at least 1, or this is 0 / 0.
    return sum / norm;
}

float noiseTile(float x, float y, int period, uint32_t seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = fade(x - xi), fy = fade(y - yi);
    auto l = [&](int a, int b) {
        // The second modulo handles negative cells: with period 8, -1 becomes 7. period must be
        // positive.
        int px = ((xi + a) % period + period) % period, py = ((yi + b) % period + period) % period;
        return lattice(px, py, 0, seed);
    };
    float top = l(0, 0) + (l(1, 0) - l(0, 0)) * fx;
    float bottom = l(0, 1) + (l(1, 1) - l(0, 1)) * fx;
    return top + (bottom - top) * fy;
}

Vec3 keyLight() {
    return normalized({-0.32f, -0.42f, 0.85f});
}

Rgba shadeSphere(const Rgba& albedo, Vec3 n, float gloss, float specular, float rim) {
    Vec3 l = keyLight();
    float diffuse = std::max(0.0f, dot(n, l));
    // Light reaches past the edge, fading out at a dot product of -0.35 instead of 0.
    float wrap = std::max(0.0f, (dot(n, l) + 0.35f) / 1.35f);  // soft terminator
    float ambient = 0.30f;
    Vec3 h = normalized(l + Vec3{0, 0, 1});
    float nh = std::max(0.0f, dot(n, h));
    float spec = std::pow(nh, 20.0f + 180.0f * gloss) * specular;
    float sheen = std::pow(nh, 6.0f) * 0.10f * specular;
    // Rim light from below right: the water bouncing light back up.
    float fres = std::pow(1.0f - std::max(0.0f, n.z), 3.0f);
    float under = clamp01(0.5f + 0.5f * (n.x * 0.5f + n.y * 0.8f));
    float rimAmt = fres * rim * (0.35f + 0.65f * under);
    Rgba rimCol = hexColour(0x7fe3f0);
    float lit = ambient + 0.55f * wrap + 0.25f * diffuse;
    Rgba c;
    c.r = albedo.r * lit + rimCol.r * rimAmt + spec + sheen;
    c.g = albedo.g * lit + rimCol.g * rimAmt + spec + sheen;
    c.b = albedo.b * lit + rimCol.b * rimAmt + spec + sheen;
    c.a = 1.0f;
    c.r = std::min(1.0f, c.r);
    c.g = std::min(1.0f, c.g);
    c.b = std::min(1.0f, c.b);
    return c;
}

// Bright filaments of focused sun light: ridges of a warped sum of waves.
float caustic(float u, float v, float phase) {
    const float kx[] = {1.0f, -0.6f, 0.4f, 0.9f, -0.8f}, ky[] = {0.5f, 1.0f, -1.1f, 0.7f, -0.6f};
    const float ph[] = {0.3f, 1.7f, 4.1f, 2.2f, 5.0f};
    float wx = 0, wy = 0;
    for (int i = 0; i < 5; ++i) {
        float a = kx[i] * u + ky[i] * v + ph[i] + phase;
        wx += std::sin(a) * 0.45f;
        wy += std::cos(a + 1.3f) * 0.45f;
    }
    float sum = 0;
    for (int i = 0; i < 5; ++i)
        sum += std::cos(kx[i] * (u + wx) * 1.7f + ky[i] * (v + wy) * 1.7f + ph[i] * 2);
    // Bright where the waves cancel, dark once the sum reaches 2.4 either way. The ninth power
    // thins the lines: a sum of 0.24 already drops to about 0.39.
    return std::pow(clamp01(1.0f - std::fabs(sum) / 2.4f), 9.0f);
}
