#pragma once
// The controls page writes what each control does after the control's pictures; the caption check
// measures those words where the page puts them.
#include <cstdint>
#include <string>
#include <vector>

struct ControlsRowText {
    std::string section;         // its section of data/controls.ini
    int x = 0, y = 0;            // where the words begin; y is the row's middle
    std::vector<uint16_t> text;  // ends in 0
};

std::vector<ControlsRowText> controlsRowTexts();
