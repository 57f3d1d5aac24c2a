/*
 * Draws tracks as dense point lists and turns them into evenly spaced ones. Each Pen stroke
 * appends points and leaves the heading at its end, so the next line or arc continues smoothly;
 * resample then walks the list by arc length.
 */
#include "path.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDense = 0.25;  // pixels between the samples of the pen
}  // namespace

double dist(Pt a, Pt b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Pen::Pen(double x, double y, double headingDeg) : headingRad(headingDeg * kPi / 180) {
    pts.push_back({x, y});
}

Pen& Pen::line(double len) {
    Pt p = at();
    int n = std::max(1, int(std::ceil(len / kDense)));
    // Starts at 1 because the pen's position is already in the list; the last sample lands exactly
    // on len.
    for (int i = 1; i <= n; ++i) {
        double d = len * i / n;
        pts.push_back({p.x + std::cos(headingRad) * d, p.y + std::sin(headingRad) * d});
    }
    return *this;
}

// With y down, positive degrees turn clockwise on screen. From heading 0, arc(100, 90) has its
// centre 100 below the pen and ends 100 right and 100 down, heading down.
Pen& Pen::arc(double r, double deg) {
    Pt p = at();
    double side = deg >= 0 ? 1 : -1;
    // The centre lies to the right of the heading for a clockwise turn, to the left otherwise.
    double cx = p.x + std::cos(headingRad + side * kPi / 2) * r;
    double cy = p.y + std::sin(headingRad + side * kPi / 2) * r;
    double a0 = std::atan2(p.y - cy, p.x - cx);
    double sweep = deg * kPi / 180;
    int n = std::max(1, int(std::ceil(std::fabs(sweep) * r / kDense)));
    for (int i = 1; i <= n; ++i) {
        double a = a0 + sweep * i / n;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    headingRad += sweep;
    return *this;
}

// The points come from f alone, so f(0) should be the pen's position; otherwise a straight jump
// joins them. The heading is taken from the last tiny chord.
Pen& Pen::curve(const std::function<Pt(double)>& f) {
    // Sample finely enough that no step exceeds the dense spacing by much.
    const int n = 20000;
    for (int i = 0; i <= n; ++i) pts.push_back(f(double(i) / n));
    Pt a = f(1 - 1e-4), b = f(1);
    headingRad = std::atan2(b.y - a.y, b.x - a.x);
    return *this;
}

Pen& Pen::to(double x, double y) {
    Pt p = at();
    headingRad = std::atan2(y - p.y, x - p.x);
    return line(dist(p, {x, y}));
}

std::vector<Pt> resample(const std::vector<Pt>& dense, double step) {
    std::vector<Pt> out;
    if (dense.empty()) return out;
    out.push_back(dense[0]);
    double want = step;  // arc length of the next output point
    double walked = 0;
    for (size_t i = 1; i < dense.size(); ++i) {
        double seg = dist(dense[i - 1], dense[i]);
        // One long segment can yield several points, and repeated points are skipped to avoid
        // dividing by zero. The step must be positive or this never ends. A remainder shorter than
        // a step is dropped: length 20 at step 8 gives points at 0, 8 and 16.
        while (seg > 0 && walked + seg >= want) {
            double t = (want - walked) / seg;
            out.push_back({dense[i - 1].x + (dense[i].x - dense[i - 1].x) * t,
                           dense[i - 1].y + (dense[i].y - dense[i - 1].y) * t});
            want += step;
        }
        walked += seg;
    }
    return out;
}

std::vector<Pt> reversed(std::vector<Pt> p) {
    std::reverse(p.begin(), p.end());
    return p;
}

// Reflects within the 640 x 480 screen; the order of the points, and so the direction of travel,
// stays.
std::vector<Pt> mirrored(std::vector<Pt> p, bool mx, bool my) {
    for (Pt& q : p) {
        if (mx) q.x = 640 - q.x;
        if (my) q.y = 480 - q.y;
    }
    return p;
}
