/*
 * Turns a shape's dense pen tracks into evenly spaced track points, then measures the result.
 * makeGeometry mirrors, resamples and rounds each track, and places its opening tunnel and shell
 * from the rounded points; measure reads the finished Geometry without changing it. The measuring
 * relies on point i lying i * kStep units along its track, which is how tunnel ranges are matched
 * to points.
 */
#include "geometry.h"

#include <algorithm>
#include <cmath>

namespace {

bool onScreen(Pt p, double margin) {
    return p.x > -margin && p.x < 640 + margin && p.y > -margin && p.y < 480 + margin;
}

// The radius is the product of the sides over four times the triangle's area, and cross is twice
// that area. Points in a line have no finite circle and give 1e9.
double circumradius(Pt a, Pt b, Pt c) {
    double ab = dist(a, b), bc = dist(b, c), ca = dist(c, a);
    double cross = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    return cross < 1e-9 ? 1e9 : ab * bc * ca / (2 * cross);
}

}  // namespace

bool inTunnel(const GeoTrack& t, double units, double margin) {
    // Both ends are exclusive: for {0, 48} and margin 0, unit 8 is inside but 0 and 48 are not;
    // margin 8 takes in both.
    for (auto [s, f] : t.tunnels)
        if (units > s - margin && units < f + margin) return true;
    return false;
}

Geometry makeGeometry(const std::string& name, const Shape& shape, bool mirrorX, bool mirrorY) {
    Geometry g;
    g.name = name;
    g.shape = shape.name;
    g.mirrorX = mirrorX;
    g.mirrorY = mirrorY;
    g.gun = {mirrorX ? 640 - shape.gun.x : shape.gun.x, mirrorY ? 480 - shape.gun.y : shape.gun.y};
    for (const ShapeTrack& st : shape.tracks) {
        GeoTrack t;
        // Mirroring keeps arc lengths, so the tunnel ranges carry over unchanged. The dense track
        // must not be empty, because its first and last points are read below.
        t.pts = resample(mirrored(st.dense, mirrorX, mirrorY), kStep);
        for (Pt& p : t.pts) {  // one decimal, as the file stores them
            p.x = std::round(p.x * 10) / 10;
            p.y = std::round(p.y * 10) / 10;
        }
        t.tunnels = st.tunnels;
        // A chain that starts in sight rises out of a hole in the sea floor.
        if (onScreen(t.pts.front(), 24) && (t.tunnels.empty() || t.tunnels.front().first != 0))
            t.tunnels.insert(t.tunnels.begin(), {0, 48});
        Pt end = t.pts.back();
        t.shellX = int(std::lround(end.x)) - 40;
        t.shellY = int(std::lround(end.y)) - 40;
        // The shell's mouth faces down; a chain arriving from above needs it turned over.
        Pt before = t.pts[t.pts.size() > 8 ? t.pts.size() - 8 : 0];
        double dx = end.x - before.x, dy = end.y - before.y;
        // Half the distance means a descent steeper than 30 degrees: dx 40, dy 30 gives 30 > 25,
        // so the shell is turned.
        t.shellYSign = dy > 0.5 * std::hypot(dx, dy) ? -1 : 1;
        g.tracks.push_back(t);
    }
    return g;
}

Measures measure(const Geometry& g) {
    // Filled in the order of the struct's fields. A minimum that stays at 1e9 means nothing
    // qualified for it.
    Measures m{1e9, 1e9, 1e9, 1e9, 0, 1 << 30, 0};
    for (size_t a = 0; a < g.tracks.size(); ++a) {
        const GeoTrack& ta = g.tracks[a];
        m.lengthMin = std::min(m.lengthMin, ta.length());
        m.lengthSum += ta.length();
        for (size_t i = 0; i < ta.pts.size(); ++i) {
            Pt p = ta.pts[i];
            double u = double(i) * kStep;
            if (onScreen(p, 0)) m.gunDistance = std::min(m.gunDistance, dist(p, g.gun));
            if (i >= 4 && i + 4 < ta.pts.size())
                m.radius = std::min(m.radius, circumradius(ta.pts[i - 4], p, ta.pts[i + 4]));
            if (u > 96 && !inTunnel(ta, u, 8) && (p.x < 24 || p.x > 616 || p.y < 64 || p.y > 424))
                ++m.outsideField;
            if (inTunnel(ta, u) || !onScreen(p, 0)) continue;
            // Starting at a compares each pair of tracks once.
            for (size_t b = a; b < g.tracks.size(); ++b) {
                const GeoTrack& tb = g.tracks[b];
                for (size_t j = (a == b ? i + 1 : 0); j < tb.pts.size(); ++j) {
                    double v = double(j) * kStep;
                    // Places up to 128 units further along the same track are close by nature, not
                    // a second pass.
                    if (a == b && v - u <= 128) continue;
                    if (inTunnel(tb, v) || !onScreen(tb.pts[j], 0)) continue;
                    m.separation = std::min(m.separation, dist(p, tb.pts[j]));
                }
            }
        }
        // Shell clearance from its centre: every pass but the track's own last stretch.
        Pt centre{ta.shellX + 40.0, ta.shellY + 40.0};
        for (size_t b = 0; b < g.tracks.size(); ++b) {
            const GeoTrack& tb = g.tracks[b];
            // The last 15 points lead into this shell and are left out; the min keeps the unsigned
            // subtraction from wrapping on a shorter track.
            size_t own =
                b == a ? tb.pts.size() - std::min<size_t>(tb.pts.size(), 120 / kStep) : tb.pts.size();
            for (size_t j = 0; j < own; ++j)
                if (onScreen(tb.pts[j], 0)) m.shellClear = std::min(m.shellClear, dist(centre, tb.pts[j]));
        }
    }
    return m;
}
