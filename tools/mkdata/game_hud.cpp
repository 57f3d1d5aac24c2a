// The heads-up display of a level: a glass bar along the top with the score, level and star plates, two
// bottom corners for the lives and the decoration, the menu button, the progress gauge, the small icons and
// the panel frame behind "get ready" and the end-of-level bonus. Glass and gold, like the rest of the UI.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets.h"
#include "palette.h"
#include "shading.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Unlike the shared roundedRect, r is not held to half the shorter side: the HUD buttons' highlights are
// drawn with corners that overlap, and their pictures stay as they are.
void overlappingRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Teal glass: darker at the bottom, a bright sheen along the top half.
void glassFill(cairo_t* cr, double y0, double y1, double alpha) {
    // The gradient runs from y0 to y1 in the caller's coordinates, so these should span the
    // visible height of the shape.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(g, 0, 0x1f7f9c, alpha);
    addStop(g, 0.45, 0x0d5c78, alpha);
    addStop(g, 1, 0x06324a, alpha);
    cairo_set_source(cr, g);
    // The path survives the fill. Callers start a new path before drawing the outline again for
    // the rim.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source, so dropping this one right after use is
    // fine.
    cairo_pattern_destroy(g);
}

// Strokes the same path twice: first a wider dark line, then the gold on top, leaving 0.75 pixels
// of dark edge on either side whatever the width. The first stroke must keep the path for the
// second, which then uses it up, so a caller that needs the shape again has to rebuild it.
void goldRim(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width + 1.5);
    setColour(cr, pal::goldEdge);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    setColour(cr, pal::gold);
    cairo_stroke(cr);
}

// The outline of the top bar: straight along the top, its lower edge dipping round the level plate.
void topBarPath(cairo_t* cr) {
    // The top and sides lie 4 pixels outside the 640 wide canvas, so their rim is cut off and only
    // the lower edge shows gold. That edge sits at y 36 and dips to 42.5 at the middle, x 320,
    // which nearly fills the 44 pixel height.
    cairo_move_to(cr, -4, -4);
    cairo_line_to(cr, 644, -4);
    cairo_line_to(cr, 644, 36);
    cairo_curve_to(cr, 560, 36, 430, 36, 408, 38);
    cairo_curve_to(cr, 396, 44, 244, 44, 232, 38);
    cairo_curve_to(cr, 210, 36, 80, 36, -4, 36);
    cairo_close_path(cr);
}

Image topBar() {
    Canvas c(640, 44);
    cairo_t* cr = c.cr();
    // Only the shadow is moved down by 2 pixels; the restore below puts the glass and rim back at
    // the true position.
    cairo_save(cr);
    cairo_translate(cr, 0, 2);
    topBarPath(cr);
    setColour(cr, 0x000000, 0.28);  // soft shadow on the playfield
    cairo_fill(cr);
    cairo_restore(cr);
    topBarPath(cr);
    glassFill(cr, 0, 44, 0.86);
    // glassFill leaves its path behind, so it is dropped here before the outline is laid down
    // again.
    cairo_new_path(cr);
    topBarPath(cr);
    goldRim(cr, 1.6);
    // A sheen along the top.
    cairo_rectangle(cr, 0, 1, 640, 1.5);
    setColour(cr, pal::light, 0.35);
    cairo_fill(cr);
    // Small pearls set into the bar where the pieces meet the plates.
    for (double x : {204.0, 436.0}) {
        // With radius 4 the pearls cover x 200 to 208 and 432 to 440. They touch the seams at 208
        // and 432 where makeLevelHud cuts the bar, but no pearl is split between two pieces.
        cairo_arc(cr, x, 20, 4, 0, 2 * kPi);
        cairo_pattern_t* g = cairo_pattern_create_radial(x - 1.5, 18.5, 0.5, x, 20, 4);
        addStop(g, 0, 0xffffff);
        addStop(g, 1, pal::shellPink);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    return c.image();
}

// Copies a w by h rectangle pixel by pixel. Nothing here clips it, so it must lie inside src.
Image cut(const Image& src, int x, int y, int w, int h) {
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.at(i, j) = src.at(x + i, y + j);
    return out;
}

// A bottom corner tab; mirrored for the right-hand one.
Image bottomCorner(bool right) {
    Canvas c(208, 32);
    cairo_t* cr = c.cr();
    if (right) {
        // Maps x to 208 - x, so the same path serves both corners: its straight top, which ends at
        // x 150 on the left tab, ends at 58 on the right one.
        cairo_translate(cr, 208, 0);
        cairo_scale(cr, -1, 1);
    }
    // The left and bottom edges run off the canvas, which hides their rim and leaves gold on the
    // top and the sloping side only. The path is needed twice, once for the glass and once for the
    // rim.
    auto path = [&]() {
        cairo_move_to(cr, -4, 36);
        cairo_line_to(cr, -4, 4);
        cairo_line_to(cr, 150, 4);
        cairo_curve_to(cr, 178, 4, 186, 20, 200, 36);
        cairo_close_path(cr);
    };
    path();
    glassFill(cr, 4, 32, 0.86);
    cairo_new_path(cr);
    path();
    goldRim(cr, 1.6);
    return c.image();
}

// A raised plate for the level number and the star count: pearl-pink shell enamel in a gold rim.
Image plate(int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    overlappingRoundedRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2.0 - 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(g, 0, 0x2a8fae, 0.95);
    addStop(g, 0.5, 0x0f6585, 0.95);
    addStop(g, 1, 0x07405c, 0.95);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    goldRim(cr, 1.4);
    overlappingRoundedRect(cr, 6, 4, w - 12, h / 2.0 - 4, h / 4.0 - 2);
    setColour(cr, pal::light, 0.16);
    cairo_fill(cr);
    return c.image();
}

// The menu button: a glass pill in three looks, cut into left cap, stretchable middle and right cap.
Image pill(int w, int h, int look) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    double dy = look == 2 ? 1 : 0;
    overlappingRoundedRect(cr, 1.5, 1.5 + dy, w - 3, h - 4, (h - 4) / 2.0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    unsigned top = look == 2 ? 0x0b5470 : 0x2a93b3, mid = look == 2 ? 0x07405c : 0x10688a;
    addStop(g, 0, top);
    addStop(g, 0.5, mid);
    addStop(g, 1, 0x053047);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (look == 1)
        goldRim(cr, 1.8);
    else {
        cairo_set_line_width(cr, 1.5);
        setColour(cr, look == 2 ? 0x7fe3f0 : 0x9fd6e2, 0.9);
        cairo_stroke(cr);
    }
    overlappingRoundedRect(cr, 6, 4 + dy, w - 12, (h - 4) / 2.0 - 2, (h - 4) / 4.0);
    setColour(cr, pal::light, look == 2 ? 0.08 : 0.22);
    cairo_fill(cr);
    return c.image();
}

Image star(int size, double glow) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // At size 30 the points reach 13.8 from the centre, leaving 1.2 pixels for the outline.
    double cx = size / 2.0, cy = size / 2.0, r = size * 0.46;
    // The glow goes down first so that it lies behind the star. It fades to nothing at half the
    // size; a glow of 0 leaves the background clear.
    if (glow > 0) {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, size / 2.0);
        addStop(g, 0, pal::gold, glow);
        addStop(g, 1, pal::gold, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    for (int i = 0; i < 10; ++i) {
        // Same layout as starPath: ten vertices from the top, every second one pulled in to 0.45
        // of the radius.
        double a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? r * 0.45 : r;
        double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
    cairo_close_path(cr);
    // The bright centre is moved up and to the left, so the star looks lit from there.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r);
    addStop(g, 0, 0xfff7d6);
    addStop(g, 0.5, pal::gold);
    addStop(g, 1, 0xe0a400);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.3);
    setColour(cr, pal::goldEdge);
    cairo_stroke(cr);
    return c.image();
}

// The life creature's face in a bubble: the icon beside the lives.
// Puzzle's shots left: a pearl in flight, streaks of water behind it.
Image shotIcon() {
    Canvas c(30, 30);
    cairo_t* cr = c.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        const double y = 9.5 + i * 5.5, reach = i == 1 ? 3.0 : 6.0;
        cairo_move_to(cr, reach, y);
        cairo_line_to(cr, 14, y);
        setColour(cr, 0xd8f6ff, 0.85);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    Image icon = c.image();
    compositeOver(icon, pearlPicture(2, 0, 18, true), 11, 6);
    return icon;
}

// The life creature's face in a bubble: the icon beside the lives.
Image lifeIcon() {
    Canvas c(28, 28);
    cairo_t* cr = c.cr();
    cairo_arc(cr, 14, 14, 12.5, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_radial(10, 9, 1, 14, 14, 13);
    addStop(g, 0, 0x9ff0e6);
    addStop(g, 0.7, 0x2fb7a8);
    addStop(g, 1, 0x137a73);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        // The eyes sit at x 9.5 and 18.5, and the pupils 0.8 lower than the whites.
        cairo_arc(cr, 14 + side * 4.5, 13, 3, 0, 2 * kPi);
        setColour(cr, 0xffffff);
        cairo_fill(cr);
        cairo_arc(cr, 14 + side * 4.5, 13.8, 1.6, 0, 2 * kPi);
        setColour(cr, 0x1b1b24);
        cairo_fill(cr);
    }
    // These angles lie below the centre, since y points down, so the arc curves as a smile.
    cairo_arc(cr, 14, 17.5, 3.2, 0.15 * kPi, 0.85 * kPi);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The shine comes last so that it lies over the face as a reflection on the bubble.
    cairo_arc(cr, 9.5, 8.5, 2.2, 0, 2 * kPi);
    setColour(cr, 0xffffff, 0.7);
    cairo_fill(cr);
    return c.image();
}

// A string of small pearls with a glint running along it.
Image beads(int frame, int frames) {
    // frame picks the glint's place out of frames, which must not be 0; the beads themselves stay
    // put from frame to frame.
    Canvas c(120, 20);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 4, 10);
    cairo_curve_to(cr, 40, 16, 80, 4, 116, 10);
    setColour(cr, pal::goldEdge, 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    const int n = 7;
    for (int i = 0; i < n; ++i) {
        // The half step centres each bead in its share of the string: x runs from 12 to 108 in
        // steps of 16.
        double t = (i + 0.5) / n, x = 4 + 112 * t;
        double y = 10 + 3 * std::sin(t * 2 * kPi + 0.6);
        float hue = float(i % 8);
        unsigned col = pal::pearl[size_t(hue)];
        // The glint's centre moves from -1, before the first bead, towards n + 1, past the last,
        // and its light fades to 0 at 1.2 beads away. In frame 4 of 8 the centre is at 3.5, so
        // beads 3 and 4 both get about 0.58. Starting and ending off the string keeps the loop
        // from jumping while a bead is bright.
        double glint = std::max(0.0, 1 - std::fabs(double(frame) / frames * (n + 2) - 1 - i) / 1.2);
        cairo_arc(cr, x, y, 5.5, 0, 2 * kPi);
        cairo_pattern_t* g = cairo_pattern_create_radial(x - 1.8, y - 2, 0.5, x, y, 5.5);
        addStop(g, 0, 0xffffff);
        addStop(g, 0.45, col);
        addStop(g, 1, col, 0.9);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        if (glint > 0) {
            cairo_arc(cr, x, y, 7.5, 0, 2 * kPi);
            setColour(cr, pal::light, 0.5 * glint);
            cairo_fill(cr);
        }
    }
    return c.image();
}

// The vertical progress gauge: a glass tube (drawn over), the pearly fill, and a glinting marker.
Image gaugeFrame() {
    Canvas c(14, 36);
    cairo_t* cr = c.cr();
    overlappingRoundedRect(cr, 1, 1, 12, 34, 6);
    setColour(cr, pal::light, 0.10);
    cairo_fill_preserve(cr);
    goldRim(cr, 1.2);
    cairo_rectangle(cr, 3.5, 4, 2, 28);
    setColour(cr, 0xffffff, 0.35);
    cairo_fill(cr);
    return c.image();
}

Image gaugeLevel() {
    Canvas c(14, 36);
    cairo_t* cr = c.cr();
    overlappingRoundedRect(cr, 2, 2, 10, 32, 5);
    cairo_pattern_t* g = cairo_pattern_create_linear(2, 0, 12, 0);
    addStop(g, 0, 0xffe9a8);
    addStop(g, 0.5, pal::gold);
    addStop(g, 1, 0xd99a1e);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c.image();
}

Image gaugeMarker() {
    std::vector<Image> frames;
    for (int f = 0; f < 5; ++f) {
        Canvas c(14, 6);
        cairo_t* cr = c.cr();
        overlappingRoundedRect(cr, 1, 1, 12, 4, 2);
        setColour(cr, 0xffffff, 0.55 + 0.4 * std::sin(f * kPi / 4));
        cairo_fill(cr);
        frames.push_back(c.image());
    }
    return stackFrames(frames);
}

// The panel frame: gold-edged glass strips and pearl-studded corners around the translucent fill.
Image frameEdge(bool horizontal) {
    // The strip is 8 pixels thick and 32 long. The gradient crosses the thickness, so the colours
    // do not change along the length and strips can meet end to end without a visible seam.
    int w = horizontal ? 32 : 8, h = horizontal ? 8 : 32;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* g =
        horizontal ? cairo_pattern_create_linear(0, 0, 0, h) : cairo_pattern_create_linear(0, 0, w, 0);
    addStop(g, 0, pal::goldEdge);
    addStop(g, 0.35, pal::gold);
    addStop(g, 0.65, 0xffe9a8);
    addStop(g, 1, pal::goldEdge);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c.image();
}

Image frameCorner() {
    Canvas c(20, 20);
    cairo_t* cr = c.cr();
    // Radius 8.5 plus the 1.5 that the rim reaches outwards comes to 10, exactly the edge of the
    // 20 pixel canvas.
    cairo_arc(cr, 10, 10, 8.5, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_radial(7, 7, 0.5, 10, 10, 9);
    addStop(g, 0, 0xffffff);
    addStop(g, 0.5, pal::shellPink);
    addStop(g, 1, 0xd28f86);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    goldRim(cr, 1.5);
    return c.image();
}

}  // namespace

void makeLevelHud(Pack& pack) {
    Image bar = topBar();
    pack.sprite("data/gameinterf/top_left.tga", cut(bar, 0, 0, 208, 44));
    pack.sprite("data/gameinterf/top_center.tga", cut(bar, 208, 0, 224, 44));
    pack.sprite("data/gameinterf/top_right.tga", cut(bar, 432, 0, 208, 44));
    pack.sprite("data/gameinterf/bottom_left.tga", bottomCorner(false));
    pack.sprite("data/gameinterf/bottom_right.tga", bottomCorner(true));
    pack.sprite("data/gameinterf/level_podl.tga", plate(124, 36));
    pack.sprite("data/gameinterf/level_podr.tga", plate(84, 36));
    const char* looks[] = {"", "_a", "_p"};
    for (int look = 0; look < 3; ++look) {
        Image p = pill(48, 30, look);
        std::string s = looks[look];
        pack.sprite("data/gameinterf/btn_l" + s + ".tga", cut(p, 0, 0, 16, 30));
        pack.sprite("data/gameinterf/btn" + s + ".tga", cut(p, 16, 0, 16, 30));
        pack.sprite("data/gameinterf/btn_r" + s + ".tga", cut(p, 32, 0, 16, 30));
    }
    pack.sprite("data/gameinterf/star_icon.tga", star(30, 0.35));
    pack.sprite("data/gameinterf/aqwa_small.tga", lifeIcon());
    pack.sprite("data/gameinterf/shot_icon.tga", shotIcon());
    std::vector<Image> strip;
    for (int f = 0; f < 8; ++f) strip.push_back(beads(f, 8));
    pack.sprite("data/gameinterf/businki.tga", stackFrames(strip), 8);
    pack.sprite("data/gameinterf/bar_frame.tga", gaugeFrame());
    pack.sprite("data/gameinterf/bar_level.tga", gaugeLevel());
    pack.sprite("data/gameinterf/bar_marker.tga", gaugeMarker(), 5);
    pack.sprite("data/gameinterf/fr_t.tga", frameEdge(true));
    pack.sprite("data/gameinterf/fr_b.tga", frameEdge(true));
    pack.sprite("data/gameinterf/fr_l.tga", frameEdge(false));
    pack.sprite("data/gameinterf/fr_r.tga", frameEdge(false));
    Image corner = frameCorner();
    for (const char* name : {"fr_tl", "fr_tr", "fr_bl", "fr_br"})
        pack.sprite(std::string("data/gameinterf/") + name + ".tga", corner);
}
