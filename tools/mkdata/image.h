#pragma once
// Pictures in memory while the pack is made: straight (not premultiplied) RGBA floats, 0..1.
#include <cairo.h>

#include <cstddef>
#include <cstdint>

#include <vector>

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Colour from 0xRRGGBB and an alpha.
Rgba hexColour(unsigned rgb, float a = 1.0f);
Rgba mix(const Rgba& x, const Rgba& y, float t);
Rgba scaled(const Rgba& c, float k);  // colour channels only

struct Image {
    int w = 0, h = 0;
    std::vector<Rgba> px;

    Image() = default;
    Image(int width, int height) : w(width), h(height), px(size_t(width) * height) {}
    Rgba& at(int x, int y) { return px[size_t(y) * w + x]; }
    const Rgba& at(int x, int y) const { return px[size_t(y) * w + x]; }
    // Bilinear sample with clamping; coordinates are pixel centres at integers.
    Rgba sample(float x, float y) const;
};

// Source-over compositing of src (straight alpha) onto dst at integer offset.
void compositeOver(Image& dst, const Image& src, int x, int y, float opacity = 1.0f);
// Scales and rotates src about its centre and composites it with its centre at (cx, cy).
void compositeTransformed(Image& dst, const Image& src, float cx, float cy, float scaleX, float scaleY,
                          float angle, float opacity = 1.0f);
// Frames of equal size stacked top to bottom: the layout the sprite loader reads as an animation.
Image stackFrames(const std::vector<Image>& frames);
// Fills the colour of fully transparent pixels from their neighbours so filtering shows no dark fringe.
void bleedColour(Image& img);
// Additive sprites: colour multiplied by alpha, alpha kept as coverage (the blend adds the colour as it is).
void premultiplyForAdd(Image& img);
// Box blur of all four channels, radius in pixels, done in premultiplied space.
Image blurred(const Image& img, int radius);

// A cairo surface to draw on, handed back as an Image.
class Canvas {
  public:
    Canvas(int w, int h);
    explicit Canvas(const Image& start);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cr() { return cr_; }
    Image image();

  private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Small cairo conveniences with our colour type.
void setColour(cairo_t* cr, const Rgba& c);
void setColour(cairo_t* cr, unsigned rgb, double a = 1.0);
void addStop(cairo_pattern_t* p, double offset, unsigned rgb, double a = 1.0);
// A rectangle with corners rounded by r (at most half its shorter side), added to the path as a closed
// sub-path of its own.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A new path: the ellipse centred at (cx, cy) with radii rx, ry.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// A straight stroke from (x0, y0) to (x1, y1).
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, unsigned rgb, double width);
