#pragma once
// Track shapes are drawn as a pen moving in screen pixels (y down): straights, arcs and parametric curves,
// sampled densely and then resampled at an even arc length so one track unit is one pixel.
#include <functional>
#include <vector>

struct Pt {
    double x = 0, y = 0;
};

class Pen {
  public:
    Pen(double x, double y, double headingDeg);
    // Straight ahead for `len` pixels.
    Pen& line(double len);
    // Turns through `deg` degrees on a circle of radius `r`; positive turns clockwise on screen (right).
    Pen& arc(double r, double deg);
    // Appends f(s) for s in [0, 1]; the pen then stands at f(1) facing the curve's direction there.
    Pen& curve(const std::function<Pt(double)>& f);
    // Goes straight to (x, y).
    Pen& to(double x, double y);

    const std::vector<Pt>& points() const { return pts; }
    Pt at() const { return pts.back(); }
    double heading() const { return headingRad; }

  private:
    std::vector<Pt> pts;
    double headingRad;
};

// Points at arc lengths 0, step, 2 step, ... along a dense polyline.
std::vector<Pt> resample(const std::vector<Pt>& dense, double step);
// The same points in reverse order (a track run the other way).
std::vector<Pt> reversed(std::vector<Pt> p);
std::vector<Pt> mirrored(std::vector<Pt> p, bool mx, bool my);
double dist(Pt a, Pt b);
