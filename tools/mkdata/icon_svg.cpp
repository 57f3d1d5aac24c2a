// The desktop icon drawn for any size: the same blue pearl as the PNG sizes, in gradients instead of
// pixels. Lit from the upper left like every pearl of the game, with its pale spots and a glint.
#include <cmath>
#include <cstdio>
#include <string>

#include "assets.h"
#include "palette.h"

namespace {

// Formats a colour for SVG, leaving alpha out. Clamping comes first, so a channel pushed past 1
// still gives two digits: 1.2 becomes ff, and 0.5 gives 127.5, rounded to 80. The eight chars hold
// the hash, six digits and the closing zero.
std::string hex(const Rgba& c) {
    auto byte = [](float v) { return int(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255.0f)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// Replaces each occurrence of a placeholder in place; $glow, for one, stands in two gradient
// stops. A name that is not found leaves the text as it was, without an error.
void fill(std::string& text, const std::string& name, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contained the name itself
    // could not loop forever.
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
        text.replace(at, name.size(), value);
}

// 256 units square; the pearl fills 95 % of it as the PNG sizes do.
const char* const kDrawing = R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <radialGradient id="body" cx="128" cy="128" r="122" fx="92" fy="84" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="$lit"/>
      <stop offset="0.45" stop-color="$body"/>
      <stop offset="0.85" stop-color="$shade"/>
      <stop offset="1" stop-color="$rim"/>
    </radialGradient>
    <radialGradient id="bounce" cx="150" cy="206" r="70" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="$glow" stop-opacity="0.35"/>
      <stop offset="1" stop-color="$glow" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="glint" cx="106" cy="100" r="22" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#ffffff" stop-opacity="1"/>
      <stop offset="0.35" stop-color="#ffffff" stop-opacity="0.8"/>
      <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </radialGradient>
    <clipPath id="inside"><circle cx="128" cy="128" r="121.6"/></clipPath>
  </defs>
  <circle cx="128" cy="128" r="121.6" fill="url(#body)"/>
  <g clip-path="url(#inside)" fill="#ffffff">
    <ellipse cx="64" cy="92" rx="32" ry="38" transform="rotate(35 64 92)" opacity="0.32"/>
    <ellipse cx="226" cy="58" rx="26" ry="40" transform="rotate(-40 226 58)" opacity="0.28"/>
    <ellipse cx="168" cy="212" rx="38" ry="22" transform="rotate(-18 168 212)" opacity="0.26"/>
  </g>
  <circle cx="128" cy="128" r="121.6" fill="url(#bounce)"/>
  <circle cx="106" cy="100" r="22" fill="url(#glint)"/>
</svg>
)svg";

}  // namespace

// Works on a copy of the drawing and derives the body's four tones from one pearl colour, so
// changing that palette entry recolours them together. A base channel of 0.2 becomes 0.48 in $lit,
// 0.11 in $shade and 0.06 in $rim. The names here must match the drawing's placeholders exactly,
// and none may be the start of another.
std::string pearlIconSvg() {
    const Rgba base = hexColour(pal::pearl[1]), white = hexColour(pal::white);
    std::string svg = kDrawing;
    fill(svg, "$lit", hex(mix(base, white, 0.35f)));
    fill(svg, "$body", hex(base));
    fill(svg, "$shade", hex(scaled(base, 0.55f)));
    fill(svg, "$rim", hex(scaled(base, 0.3f)));
    fill(svg, "$glow", hex(hexColour(pal::light)));
    return svg;
}
