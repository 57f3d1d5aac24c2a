/*
 * Pixel work on float images with straight alpha, and the bridge between them and cairo's 8-bit
 * premultiplied surfaces. Images are blended, sampled, blurred and stacked directly, or copied
 * into a Canvas, drawn on through its cairo context and read back with image(). Sampling and
 * blurring weight colour by alpha and divide it out afterwards, so see-through pixels do not tint
 * their neighbours. The drawing helpers at the end work on the caller's context, and the colour
 * and line width they set stay in force.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

Rgba hexColour(unsigned rgb, float a) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// Blends the four channels independently and does not clamp t; sample() relies on this to mix
// premultiplied values.
Rgba mix(const Rgba& x, const Rgba& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Alpha stays as it is, and k above 1 may push channels past 1.
Rgba scaled(const Rgba& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Bilinear lookup where whole numbers are pixel centres: x = 2.25 takes three quarters of column 2
// and a quarter of column 3. Positions outside repeat the border pixel.
Rgba Image::sample(float x, float y) const {
    if (w == 0 || h == 0) return {};
    x = std::clamp(x, 0.0f, float(w - 1));
    y = std::clamp(y, 0.0f, float(h - 1));
    int x0 = int(x), y0 = int(y);
    // In the last column or row both neighbours are the same pixel, which keeps the read inside
    // the image.
    int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    float fx = x - x0, fy = y - y0;
    // Interpolate premultiplied so transparent neighbours do not darken the edge.
    auto pm = [](const Rgba& c) { return Rgba{c.r * c.a, c.g * c.a, c.b * c.a, c.a}; };
    Rgba a = pm(at(x0, y0)), b = pm(at(x1, y0)), c = pm(at(x0, y1)), d = pm(at(x1, y1));
    Rgba top = mix(a, b, fx), bottom = mix(c, d, fx), m = mix(top, bottom, fy);
    // Dividing by a vanishing alpha would blow up the colour.
    if (m.a <= 1e-6f) return {};
    return {m.r / m.a, m.g / m.a, m.b / m.a, m.a};
}

// Source-over for straight alpha. Half-opaque over half-opaque gives alpha 0.75, with the colour
// two thirds source and one third destination.
static void blendPixel(Rgba& d, const Rgba& s, float opacity) {
    float sa = s.a * opacity;
    if (sa <= 0) return;
    float oa = sa + d.a * (1 - sa);
    if (oa <= 1e-6f) {
        d = {};
        return;
    }
    d.r = (s.r * sa + d.r * d.a * (1 - sa)) / oa;
    d.g = (s.g * sa + d.g * d.a * (1 - sa)) / oa;
    d.b = (s.b * sa + d.b * d.a * (1 - sa)) / oa;
    // Alpha is stored last because the three colour lines still need the old value.
    d.a = oa;
}

// Here x and y place the top left corner of src; they may be negative, and whatever falls outside
// dst is skipped.
void compositeOver(Image& dst, const Image& src, int x, int y, float opacity) {
    for (int j = 0; j < src.h; ++j) {
        int dy = y + j;
        if (dy < 0 || dy >= dst.h) continue;
        for (int i = 0; i < src.w; ++i) {
            int dx = x + i;
            if (dx < 0 || dx >= dst.w) continue;
            blendPixel(dst.at(dx, dy), src.at(i, j), opacity);
        }
    }
}

// Walks the destination and maps each pixel back into src, so rotation or enlargement leaves no
// holes. The centre of src lands on (cx, cy), scaling happens before rotation, the angle is in
// radians and turns clockwise on screen, and a negative scale mirrors.
void compositeTransformed(Image& dst, const Image& src, float cx, float cy, float scaleX, float scaleY,
                          float angle, float opacity) {
    if (std::fabs(scaleX) < 1e-4f || std::fabs(scaleY) < 1e-4f) return;
    float c = std::cos(angle), s = std::sin(angle);
    float scx = (src.w - 1) * 0.5f, scy = (src.h - 1) * 0.5f;
    for (int y = 0; y < dst.h; ++y) {
        for (int x = 0; x < dst.w; ++x) {
            float dx = x - cx, dy = y - cy;
            float u = (c * dx + s * dy) / scaleX + scx;
            float v = (-s * dx + c * dy) / scaleY + scy;
            if (u < -1 || v < -1 || u > src.w || v > src.h) continue;
            Rgba p = src.sample(u, v);
            // Fade the outermost half texel so the sprite edge stays anti-aliased.
            float edge = std::min({u + 0.5f, v + 0.5f, src.w - 0.5f - u, src.h - 0.5f - v, 1.0f});
            // At u = -0.25 the pixel keeps a quarter of its alpha; from -0.5 outwards it is
            // dropped, where sample() would go on repeating the border.
            if (edge <= 0) continue;
            p.a *= edge;
            blendPixel(dst.at(x, y), p, opacity);
        }
    }
}

// Puts the frames below each other, so frame f starts at row f * height. All frames must share the
// first one's size, since both the strip and the copy offsets are computed from it.
Image stackFrames(const std::vector<Image>& frames) {
    if (frames.empty()) return {};
    Image out(frames[0].w, frames[0].h * int(frames.size()));
    for (size_t f = 0; f < frames.size(); ++f)
        std::copy(frames[f].px.begin(), frames[f].px.end(), out.px.begin() + f * frames[0].px.size());
    return out;
}

// Spreads colour from visible pixels into transparent ones while leaving alpha alone, so later
// filtering does not pick up a wrong colour at the edges.
void bleedColour(Image& img) {
    // A few passes of neighbour averaging reach far enough for bilinear filtering and scaling.
    for (int pass = 0; pass < 4; ++pass) {
        // Reading the old pixels and writing to a copy makes colour advance one pixel per pass in
        // all directions, whatever the scan order.
        std::vector<Rgba> next = img.px;
        bool changed = false;
        for (int y = 0; y < img.h; ++y) {
            for (int x = 0; x < img.w; ++x) {
                if (img.at(x, y).a > 0.002f) continue;
                float r = 0, g = 0, b = 0, wsum = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= img.w || ny >= img.h) continue;
                        const Rgba& n = img.at(nx, ny);
                        // Visible neighbours count four times as much as ones filled earlier; a
                        // transparent black one counts as having no colour yet.
                        float wgt = n.a > 0.002f ? 1.0f : (n.r + n.g + n.b > 0 ? 0.25f : 0.0f);
                        r += n.r * wgt;
                        g += n.g * wgt;
                        b += n.b * wgt;
                        wsum += wgt;
                    }
                }
                if (wsum > 0) {
                    Rgba& o = next[size_t(y) * img.w + x];
                    o.r = r / wsum;
                    o.g = g / wsum;
                    o.b = b / wsum;
                    changed = true;
                }
            }
        }
        img.px.swap(next);
        if (!changed) break;
    }
}

// Run it once per image: a channel of 0.8 at alpha 0.5 becomes 0.4, and a second run would make it
// 0.2.
void premultiplyForAdd(Image& img) {
    for (Rgba& p : img.px) {
        p.r *= p.a;
        p.g *= p.a;
        p.b *= p.a;
    }
}

// Box blur done as a horizontal and then a vertical pass, which costs two short sums per pixel
// instead of a whole square.
Image blurred(const Image& img, int radius) {
    if (radius <= 0) return img;
    auto pass = [radius](const Image& in, bool horizontal) {
        Image out(in.w, in.h);
        int n = horizontal ? in.w : in.h, lines = horizontal ? in.h : in.w;
        for (int l = 0; l < lines; ++l) {
            for (int i = 0; i < n; ++i) {
                float r = 0, g = 0, b = 0, a = 0;
                for (int k = -radius; k <= radius; ++k) {
                    int j = i + k;
                    if (j < 0 || j >= n) continue;
                    const Rgba& p = horizontal ? in.at(j, l) : in.at(l, j);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
                // The full window width counts even at the border, so alpha fades there: with
                // radius 2, the first pixel of an opaque row sums 3 of 5 and gets 0.6. Colour is
                // divided by the alpha sum instead and does not darken.
                float cnt = 2.0f * radius + 1;
                Rgba& o = horizontal ? out.at(i, l) : out.at(l, i);
                o.a = a / cnt;
                if (a > 1e-6f) o = {r / a, g / a, b / a, o.a};
            }
        }
        return out;
    };
    return pass(pass(img, true), false);
}

Canvas::Canvas(int w, int h) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
}

// Writes the pixels straight into cairo's memory, hence the flush before and the mark_dirty after.
// Rows are stepped by stride, which is in bytes and may exceed four times the width.
Canvas::Canvas(const Image& start) : Canvas(start.w, start.h) {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < start.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < start.w; ++x) {
            const Rgba& p = start.at(x, y);
            // Cairo expects colour already multiplied by alpha: full red at alpha 0.5 is stored as
            // 128 in both bytes.
            auto q = [&](float v) { return uint32_t(std::lround(std::clamp(v * p.a, 0.0f, 1.0f) * 255)); };
            uint32_t a = uint32_t(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255));
            row[x] = (a << 24) | (q(p.r) << 16) | (q(p.g) << 8) | q(p.b);
        }
    }
    cairo_surface_mark_dirty(surface_);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Returns a copy, so drawing can go on afterwards. Dividing alpha out of 8-bit values is coarse
// for faint pixels: at alpha 3 of 255 a channel has only the steps 0 to 3.
Image Canvas::image() {
    cairo_surface_flush(surface_);
    int w = cairo_image_surface_get_width(surface_), h = cairo_image_surface_get_height(surface_);
    Image out(w, h);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t v = row[x];
            float a = (v >> 24) / 255.0f;
            Rgba& o = out.at(x, y);
            o.a = a;
            if (a > 0) {
                o.r = std::min(1.0f, ((v >> 16) & 255) / 255.0f / a);
                o.g = std::min(1.0f, ((v >> 8) & 255) / 255.0f / a);
                o.b = std::min(1.0f, (v & 255) / 255.0f / a);
            }
        }
    }
    return out;
}

void setColour(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// The opacity comes from the argument alone; the alpha that hexColour fills in is not used.
void setColour(cairo_t* cr, unsigned rgb, double a) {
    Rgba c = hexColour(rgb);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void addStop(cairo_pattern_t* p, double offset, unsigned rgb, double a) {
    Rgba c = hexColour(rgb);
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    const double kHalfPi = 1.57079632679489662;
    // A radius too large for the box is cut to half its shorter side: 40 by 10 with r = 8 uses 5,
    // giving round ends.
    r = std::min(r, std::min(w, h) / 2);
    // Starts a fresh piece without clearing the path, so shapes can be combined and no line runs
    // in from the previous point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kHalfPi, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kHalfPi);
    cairo_arc(cr, x + r, y + h - r, r, kHalfPi, 2 * kHalfPi);
    cairo_arc(cr, x + r, y + r, r, 2 * kHalfPi, 3 * kHalfPi);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979);
    // The path keeps its stretched shape after the restore, while a later stroke gets an even line
    // width.
    cairo_restore(cr);
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, unsigned rgb, double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColour(cr, rgb);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}
