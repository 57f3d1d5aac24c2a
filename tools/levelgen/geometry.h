#pragma once
// A level geometry: a shape, possibly mirrored, resampled into track points, with its gun, shells and
// tunnels, and the measures that tell whether it is fair to play.
#include <string>
#include <vector>

#include "shapes.h"

constexpr int kStep = 8;  // track units per segment; one unit is one pixel

struct GeoTrack {
    std::vector<Pt> pts;  // screen pixels, y down, start to shell, kStep apart
    std::vector<std::pair<int, int>> tunnels;
    int shellX = 0, shellY = 0;  // top-left of the 80 x 80 shell
    int shellYSign = 1;          // -1 turns the shell's mouth upwards
    int length() const { return int(pts.size()) * kStep; }
};

struct Geometry {
    std::string name;  // g00 ... g39
    std::string shape;
    bool mirrorX = false, mirrorY = false;
    Pt gun;
    std::vector<GeoTrack> tracks;
};

struct Measures {
    double gunDistance;  // nearest track point to the gun
    double separation;   // nearest approach of two passes outside tunnels
    double radius;       // tightest bend
    double shellClear;   // nearest other pass to a shell's centre
    int outsideField;    // visible pearl places outside the playfield
    int lengthMin, lengthSum;
};

Geometry makeGeometry(const std::string& name, const Shape& shape, bool mirrorX, bool mirrorY);
bool inTunnel(const GeoTrack& t, double units, double margin = 0);
Measures measure(const Geometry& g);
