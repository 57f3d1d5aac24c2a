#pragma once
// The track shapes the levels are built from, as pen recipes in screen pixels (y down).
#include <string>
#include <vector>

#include "path.h"

struct ShapeTrack {
    std::vector<Pt> dense;  // the designed curve, start to shell
    // Tunnels as ranges of arc length (pixels = track units).
    std::vector<std::pair<int, int>> tunnels;
};

struct Shape {
    std::string name;
    Pt gun;
    std::vector<ShapeTrack> tracks;
};

// Every shape, in catalogue order ("01_meander" ... "16_clover").
const std::vector<Shape>& shapes();
const Shape& shapeNamed(const std::string& name);
