// The pictures of the screens between levels: the loading screen with its bar, the results' empty
// sockets, the shop's upgrade rows and the adventure's reef chart with its markers, creatures and greeting
// animation; the stage pictures of Spindle's story are drawn in stage_pictures.cpp.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "assets.h"
#include "creatures_story.h"
#include "emblems.h"
#include "palette.h"
#include "reef_pieces.h"
#include "stage_pictures.h"
#include "text_render.h"

namespace {

// Paints the pictures for the loading screen, results, shop and adventure map, and puts them in
// the pack under fixed paths. The painters in the unnamed namespace build and return an Image,
// usually by drawing on a Canvas with cairo and then adjusting pixels or laying another image on
// top. makeStageArt calls them in turn, storing the full-screen backgrounds as JPEGs and the
// overlays as sprites. Animated sprites are drawn frame by frame and stacked into one image, whose
// frame count is passed along. The level spots are read from a map file, and the random scatter
// uses fixed seeds.
constexpr double kPi = 3.14159265358979;
constexpr int kW = 640, kH = 480;

// --- Loading screen -------------------------------------------------------------------------------------

Image loadingBack() {
    Canvas c(menuReef());
    cairo_t* cr = c.cr();
    // A darker band where the bar and the prompt sit.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 330, 0, 480);
    addStop(p, 0, pal::waterDeep, 0);
    addStop(p, 0.4, pal::waterDeep, 0.6);
    addStop(p, 1, pal::waterDeep, 0.8);
    // The gradient is transparent at y 330, reaches 0.6 at 40 percent of its length (y 390) and
    // 0.8 at the bottom, so the band has no visible upper edge. The octopus is drawn after it and
    // is not dimmed.
    cairo_rectangle(cr, 0, 330, kW, 150);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    drawOctopus(cr, 320, 268, 110, 0, 0.2, true);
    Image out = c.image();
    // The title is a finished image, so it is laid on after the canvas has been turned into
    // pixels. Its width is taken from the image, which keeps it centred.
    const Image title = titleLogo(96);
    compositeOver(out, title, (kW - title.w) / 2, 40);
    return out;
}

// Paints the loading bar's empty trough or its full bar. Both use the same outline, so at equal
// sizes the full bar covers the trough exactly; only colours and opacity differ.
Image barTrough(int w, int h, bool filled) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The radius is half the shape's height, which makes the ends semicircles: at 340 by 24 the
    // shape is 20 high with a radius of 10. The inset leaves room for the stroke, which reaches
    // one pixel outside the path.
    roundedRect(c.cr(), 1, 2, w - 2, h - 4, (h - 4) / 2.0);
    if (filled) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 2, 0, h - 2);
        addStop(p, 0, 0xfff1b8);
        addStop(p, 0.5, pal::gold);
        addStop(p, 1, 0xc77d12);
        cairo_set_source(cr, p);
        // Filling with preserve keeps the path, because the stroke after the branch outlines the
        // same shape.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
    } else {
        setColour(cr, 0x031522, 0.85);
        cairo_fill_preserve(cr);
    }
    setColour(cr, filled ? 0x7a4a0c : 0x7fe3f0, filled ? 1.0 : 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c.image();
}

// --- Level results -------------------------------------------------------------------------------------

Image socket(int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // The margin of 3 holds the outer half of the 2 pixel stroke: at size 32 the radius is 13 and
    // the ring ends at 14 of the 16 available.
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 3, 0, 2 * kPi);
    setColour(cr, 0x021b2b, 0.6);
    cairo_fill_preserve(cr);
    setColour(cr, pal::lightCyan, 0.5);
    cairo_set_line_width(cr, 2);
    // A dash count of zero turns dashing off, so the ring is solid.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_stroke(cr);
    return c.image();
}

// --- Shop ----------------------------------------------------------------------------------------------

// A bonus kind's emblem on a round shell plate; greyed when the row is not offered yet.
Image upgradeIcon(Emblem kind, bool grey) {
    const int size = 48;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    cairo_arc(cr, 24, 24, 21, 0, 2 * kPi);
    // The inner circle sits up and to the left of the plate's centre, which puts the light colour
    // there like a highlight.
    cairo_pattern_t* p = cairo_pattern_create_radial(17, 15, 2, 24, 24, 24);
    addStop(p, 0, grey ? 0x8a97a3 : 0x7fe3f0);
    addStop(p, 1, grey ? 0x3b4652 : 0x0b4f6c);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, grey ? 0x59636e : pal::gold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Image out = c.image();
    Image mark = emblemImage(kind, 0);
    // The emblem is pulled halfway to grey and made fainter. The new alpha comes from the pixel's
    // old alpha, so transparent parts stay transparent.
    if (grey)
        for (Rgba& q : mark.px) q = withAlpha(mix(q, hexColour(0x9aa4ad), 0.5f), q.a * 0.7f);
    // The offset of 8 centres an emblem of 32 pixels on the 48 pixel plate; it has to change if
    // either size does.
    compositeOver(out, mark, 8, 8);
    return out;
}

// The colour states of a shop star. Waiting has no branch of its own in starPicture: it is what
// the default colours give, so a new state without a branch would look the same as Waiting.
enum class StarLook { Grey, Waiting, Bought, Next };

// Draws one five-colour-state star shape for the shop: the look changes the colours and the edge
// width but not the outline, so stars of one size can replace each other without shifting.
Image starPicture(int size, StarLook look) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    starPath(cr, size / 2.0, size / 2.0 + 1, size * 0.48, size * 0.22, 0);
    unsigned fill = 0x2a4a5e, light = 0x5f8aa3, edge = 0x0b2232;
    if (look == StarLook::Grey) fill = 0x3b4248, light = 0x5c656c, edge = 0x1f2428;
    if (look == StarLook::Bought) fill = 0xf0a81c, light = 0xfff1b8, edge = 0x7a4a0c;
    if (look == StarLook::Next) fill = 0x3f7390, light = 0xffe08a, edge = pal::gold;
    cairo_pattern_t* p =
        cairo_pattern_create_radial(size * 0.4, size * 0.35, 1, size / 2.0, size / 2.0, size * 0.5);
    addStop(p, 0, light);
    addStop(p, 1, fill);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, edge);
    cairo_set_line_width(cr, look == StarLook::Next ? 2.5 : 2);
    cairo_stroke(cr);
    return c.image();
}

// Round shell buttons: a plus to buy, a curled arrow to take back.
Image roundButton(int w, int h, int look, bool undo) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double r = h / 2.0 - 2;
    // With a radius of half the inner height, a 40 by 40 button becomes a circle of radius 18,
    // while 56 by 40 becomes a capsule 52 wide.
    roundedRect(cr, 2, 2, w - 4, h - 4, r);
    // Both tables are indexed by look, which must be 0 to 3. The order is that of the looks array
    // in makeStageArt, where 0 is the greyed button.
    const unsigned top[4] = {0x59636e, 0x2e9fbf, 0x56d2ea, 0x1d7f99};
    const unsigned bottom[4] = {0x2c3239, 0x0b4f6c, 0x1a8fb0, 0x083c52};
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(p, 0, top[look]);
    addStop(p, 1, bottom[look]);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, look == 0 ? 0x6b747c : look == 2 ? 0xfff1b8 : pal::gold);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Look 3 moves the symbol down one pixel, which together with the darker colours makes the
    // button seem pushed in.
    const double cx = w / 2.0, cy = h / 2.0 + (look == 3 ? 1 : 0);
    setColour(cr, look == 0 ? 0x9aa4ad : 0xffffff);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    if (undo) {
        cairo_arc(cr, cx, cy, h * 0.24, kPi * 0.1, kPi * 1.6);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // This is the point where the arc ends, found from the same radius and angle; change them
        // together or the arrowhead comes loose. At h 40 the radius is 9.6 and the point lies
        // about 3 right of and 9 above the centre.
        const double ax = cx + std::cos(kPi * 1.6) * h * 0.24, ay = cy + std::sin(kPi * 1.6) * h * 0.24;
        cairo_move_to(cr, ax + 7, ay - 2);
        cairo_line_to(cr, ax, ay);
        cairo_line_to(cr, ax + 2, ay + 7);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, cx - h * 0.25, cy);
        cairo_line_to(cr, cx + h * 0.25, cy);
        cairo_move_to(cr, cx, cy - h * 0.25);
        cairo_line_to(cr, cx, cy + h * 0.25);
        cairo_stroke(cr);
    }
    return c.image();
}

// Seven frames of a soft golden halo swelling and fading, for additive drawing.
Image starGlow(int size) {
    std::vector<Image> frames;
    for (int f = 0; f < 7; ++f) {
        // One full sine period is spread over seven frames, so frame 7 would equal frame 0 and the
        // loop has no jump. k starts at 0.5, peaks near frame 2 at about 0.99 and is lowest near
        // frame 5 at about 0.01.
        const float k = 0.5f + 0.5f * std::sin(f / 7.0f * 2 * float(kPi));
        Image img(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Pixel centres are mapped to -1 to 1 on both axes, so d is 1 at the middle of an
                // edge and the halo has faded out before the corners.
                const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = clamp01(1 - d) * (0.45f + 0.45f * k);
                // Pixels that are almost invisible are cleared completely, colour included.
                img.at(x, y) = a > 0.01f ? Rgba{1.0f, 0.82f, 0.4f, a} : Rgba{};
            }
        frames.push_back(img);
    }
    Image out = stackFrames(frames);
    // Done once on the finished stack, because the sheet is meant for additive drawing;
    // makeStageArt also marks it additive in the pack.
    premultiplyForAdd(out);
    return out;
}

// A star bought during this visit: bright gold with a little sparkle.
Image newStarPicture(int size) {
    Image star = starPicture(size, StarLook::Bought);
    // The canvas starts from the finished star, so the glint is painted over it. At size 36 it
    // sits near (28, 7), in the upper right, with points about 6 long.
    Canvas c(star);
    cairo_t* cr = c.cr();
    starPath(cr, size * 0.78, size * 0.2, size * 0.16, size * 0.04, 0);
    setColour(cr, 0xffffff);
    cairo_fill(cr);
    return c.image();
}

Image shopBack() {
    Image reef = menuReef();
    Canvas c(reef);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kW, kH);
    setColour(cr, pal::waterDeep, 0.5);
    cairo_fill(cr);
    // The fixed seed makes repeated runs scatter the pearls the same way.
    Rng rng(0x5409u);
    for (int k = 0; k < 16; ++k)
        drawPearlDot(cr, rng.range(10, 630), rng.range(440, 475), rng.range(4, 8), pal::pearl[size_t(k % 8)]);
    Image out = c.image();
    // The picture is stored as a JPEG, which has no alpha channel, so every pixel is made opaque
    // first.
    for (Rgba& p : out.px) p.a = 1;
    return out;
}

Image starPlate(int w, int h) {
    Canvas c(w, h);
    roundedRect(c.cr(), 2, 2, w - 4, h - 4, h / 2.0 - 2);
    setColour(c.cr(), pal::waterDeep, 0.85);
    cairo_fill_preserve(c.cr());
    setColour(c.cr(), pal::gold);
    cairo_set_line_width(c.cr(), 2);
    cairo_stroke(c.cr());
    return c.image();
}

// --- Adventure map -------------------------------------------------------------------------------------

std::vector<std::pair<double, double>> readSpots() {
    // Holds the level spots in file order, which is also the order of the pearl path. A missing
    // file or unreadable count returns it empty, and a file that breaks off early returns the
    // pairs read so far.
    std::vector<std::pair<double, double>> spots;
    std::ifstream in(std::string(MKDATA_SOURCE_DATA) + "/maps/maps.p");
    int count = 0;
    if (!(in >> count)) return spots;
    // At most 40 spots are taken, whatever count the file gives.
    for (int i = 0; i < count && i < 40; ++i) {
        double x, y;
        if (!(in >> x >> y)) break;
        // The file measures y from the bottom and the picture from the top, so a stored y of 100
        // becomes 380.
        spots.push_back({x, 480 - y});
    }
    return spots;
}

// A reef chart seen from above: four regions in their own colours, the dotted pearl path through the level
// spots, and the giant shell at its end.
Image mapPicture(const std::vector<std::pair<double, double>>& spots) {
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    // One generator serves the whole map, so adding or removing a draw shifts the random details
    // that come after it.
    Rng rng(0x3a9u);
    cairo_rectangle(cr, 0, 0, kW, kH);
    setColour(cr, 0x1a6f8e);
    cairo_fill(cr);
    // Four regions: coral gardens, kelp forest, the wreck's shallows, the deep trench.
    struct Region {
        double x, y, r;
        unsigned colour;
    };
    // The details painted below have their own fixed coordinates for these areas: corals lower
    // left, kelp upper left, the wreck upper right and the trench to the right. Moving a region
    // does not move them.
    const Region regions[4] = {{150, 340, 190, 0xe8c9a0},
                               {170, 110, 170, 0x7fae7a},
                               {480, 100, 175, 0xd9c79a},
                               {490, 300, 170, 0x22506e}};
    for (const Region& g : regions)
        for (int k = 0; k < 14; ++k) {
            // Overlapping translucent discs build up a region that is dense in the middle with an
            // uneven rim. For the first one, radius 190, the discs lie up to 114 from the centre
            // and are about 67 to 105 in radius.
            const double a = rng.range(0, 2 * kPi), d = rng.range(0, g.r * 0.6);
            cairo_new_path(cr);
            cairo_arc(cr, g.x + std::cos(a) * d, g.y + std::sin(a) * d * 0.8, g.r * rng.range(0.35, 0.55), 0,
                      2 * kPi);
            setColour(cr, g.colour, 0.35);
            cairo_fill(cr);
        }
    // Region details seen from above.
    for (int k = 0; k < 26; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, rng.range(20, 300), rng.range(250, 460), rng.range(4, 10), 0, 2 * kPi);
        setColour(cr, k % 2 ? pal::coral : 0xf47cc3, 0.55);
        cairo_fill(cr);
    }
    for (int k = 0; k < 30; ++k) {
        const double x = rng.range(30, 300), y = rng.range(30, 200);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 6, y - 8, x - 4, y - 16, x + 3, y - 24);
        setColour(cr, 0x2f7a3a, 0.6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 520, 150);
    cairo_line_to(cr, 600, 175);
    cairo_line_to(cr, 590, 200);
    cairo_line_to(cr, 510, 176);
    cairo_close_path(cr);
    setColour(cr, 0x5a4028, 0.8);
    cairo_fill(cr);
    cairo_pattern_t* trench = cairo_pattern_create_radial(500, 300, 10, 500, 300, 140);
    addStop(trench, 0, 0x020d18, 0.8);
    addStop(trench, 1, 0x020d18, 0);
    cairo_arc(cr, 500, 300, 140, 0, 2 * kPi);
    cairo_set_source(cr, trench);
    cairo_fill(cr);
    cairo_pattern_destroy(trench);
    // The dotted path of small pearls between the spots.
    for (size_t i = 1; i < spots.size(); ++i) {
        const double x0 = spots[i - 1].first, y0 = spots[i - 1].second, x1 = spots[i].first,
                     y1 = spots[i].second;
        const double len = std::hypot(x1 - x0, y1 - y0);
        // The gap is divided evenly into steps of about 11 pixels: a length of 100 gives 9 steps
        // of 11.1 and so 8 pearls. Below 22 there is a single step and no pearl is drawn.
        const int dots = std::max(1, int(len / 11));
        // Both ends are left out, since the spots themselves get their rings below.
        for (int d = 1; d < dots; ++d) {
            const double t = double(d) / dots;
            drawPearlDot(cr, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 2.6, 0xeef2f5);
        }
    }
    for (const auto& s : spots) {
        cairo_new_path(cr);
        cairo_arc(cr, s.first, s.second, 9, 0, 2 * kPi);
        setColour(cr, pal::waterDeep, 0.55);
        cairo_fill_preserve(cr);
        setColour(cr, 0xfff8e8, 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The check matters because back() on an empty vector is undefined; without spots the map
    // simply has no shell.
    if (!spots.empty()) drawGiantShell(cr, spots.back().first - 70, spots.back().second + 50, 70, 0);
    // A chart's border.
    cairo_rectangle(cr, 4, 4, kW - 8, kH - 8);
    // A stroke 8 wide on a rectangle inset by 4 covers exactly the outer 8 pixels. The gold line
    // at 10 then leaves a narrow gap inside it.
    setColour(cr, 0x5a4028);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_rectangle(cr, 10, 10, kW - 20, kH - 20);
    setColour(cr, pal::gold, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The regions' names are captions of the map's layout, so they speak the player's language.
    Image out = c.image();
    for (Rgba& p : out.px) p.a = 1;
    return out;
}

// Draws a level marker. The plain one is only a pearl; at size 18 its radius of about 7.6 fits
// inside the ring of radius 9 that mapPicture paints at a spot. The next one has a smaller gold
// pearl to make room for its own ring.
Image marker(int size, bool next) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    if (next) {
        cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 2, 0, 2 * kPi);
        setColour(cr, pal::gold);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    drawPearlDot(cr, size / 2.0, size / 2.0, next ? size * 0.3 : size * 0.42, next ? pal::gold : 0xeef2f5);
    return c.image();
}

// Calls draw once per frame on a fresh transparent canvas and stacks the results. The time passed
// is f / frames, so it starts at 0 and stops short of 1: eight frames get 0, 0.125 up to 0.875,
// and a looping motion does not show the same pose twice in a row.
template <typename Draw>
Image strip(int w, int h, int frames, Draw draw) {
    std::vector<Image> out;
    for (int f = 0; f < frames; ++f) {
        Canvas c(w, h);
        draw(c.cr(), double(f) / frames);
        out.push_back(c.image());
    }
    Image img = stackFrames(out);
    bleedColour(img);
    return img;
}

}  // namespace

// Produces the whole set in screen order: loading, stage pictures, results, shop, map. The paths
// are the contract with whatever loads the pictures, and a frame count given to sprite has to
// equal the number of frames stacked in its image.
void makeStageArt(Pack& pack) {
    pack.jpeg("data/menu/loading.jpg", loadingBack());
    pack.sprite("data/menu/load_empty.tga", barTrough(340, 24, false), 1, true);
    pack.sprite("data/menu/load_fill.tga", barTrough(340, 24, true), 1, true);
    Image knob(24, 24);
    {
        Canvas c(24, 24);
        drawPearlDot(c.cr(), 12, 12, 10, 0xeef2f5);
        knob = c.image();
    }
    pack.sprite("data/menu/load_knob.tga", knob, 1, true);
    // stagePicture indexes a table of seven scenes, so n must stay within 0 to 6.
    for (int n = 0; n < 7; ++n) pack.jpeg("data/stage/stage" + std::to_string(n) + ".jpg", stagePicture(n));

    pack.sprite("data/results/socket.tga", socket(32), 1, true);

    pack.jpeg("data/menuupgrade/shopback.jpg", shopBack());
    // Pairs a file name with the emblem drawn for it; the names need not match, as "stop" shows
    // the Pause emblem. Each entry gives a normal icon and a greyed one ending in _i.
    const std::pair<const char*, Emblem> icons[5] = {{"rocket", Emblem::Rocket},
                                                     {"quake", Emblem::Quake},
                                                     {"stop", Emblem::Pause},
                                                     {"bomb", Emblem::Bomb},
                                                     {"back", Emblem::Back}};
    for (const auto& [name, kind] : icons) {
        pack.sprite(std::string("data/menuupgrade/") + name + ".tga", upgradeIcon(kind, false), 1, true);
        pack.sprite(std::string("data/menuupgrade/") + name + "_i.tga", upgradeIcon(kind, true), 1, true);
    }
    pack.sprite("data/menuupgrade/star_i.tga", starPicture(36, StarLook::Grey), 1, true);
    pack.sprite("data/menuupgrade/star_n.tga", starPicture(36, StarLook::Waiting), 1, true);
    pack.sprite("data/menuupgrade/star_a.tga", starPicture(36, StarLook::Bought), 1, true);
    pack.sprite("data/menuupgrade/star_p.tga", starPicture(36, StarLook::Next), 1, true);
    // The position of a letter here is the look number given to roundButton, so reordering the
    // letters would put the wrong colours under a file name.
    const char* looks[4] = {"i", "n", "a", "p"};
    for (int l = 0; l < 4; ++l) {
        pack.sprite(std::string("data/menuupgrade/apply_") + looks[l] + ".tga", roundButton(56, 40, l, false),
                    1, true);
        // The take-back button gets no greyed picture, so refresh_i.tga is not written.
        if (l > 0)
            pack.sprite(std::string("data/menuupgrade/refresh_") + looks[l] + ".tga",
                        roundButton(40, 40, l, true), 1, true);
    }
    pack.sprite("data/menuupgrade/starglow.tga", starGlow(64), 7, true);
    // The call names no sprite, so keep it directly after starglow, the sheet prepared for
    // additive drawing.
    pack.markAdditive();
    pack.sprite("data/menuupgrade/star1tr.tga", newStarPicture(36), 1, true);
    pack.sprite("data/menuupgrade/podl_star.tga", starPlate(180, 44), 1, true);
    pack.sprite("data/menuupgrade/small_star.tga", starPicture(30, StarLook::Bought), 1, true);

    const auto spots = readSpots();
    pack.jpeg("data/maps/map.jpg", mapPicture(spots));
    pack.sprite("data/maps/point.tga", marker(18, false), 1, true);
    pack.sprite("data/maps/point_a.tga", marker(28, true), 1, true);
    pack.sprite("data/maps/crab.tga",
                strip(56, 44, 8, [](cairo_t* cr, double t) { drawCrab(cr, 26, 27, 38, t); }), 8, true);
    pack.sprite("data/maps/fish.tga",
                strip(64, 40, 8,
                      [](cairo_t* cr, double t) {
                          // The two fish run 0.3 of a cycle apart, so they do not swim in step.
                          drawStoryFish(cr, 22, 16, 26, t, 0xbfd8e6, 1);
                          drawStoryFish(cr, 44, 26, 22, t + 0.3, 0xf5d03b, 1);
                      }),
                8, true);
    pack.sprite("data/maps/seahorse.tga",
                strip(40, 56, 8, [](cairo_t* cr, double t) { drawSeahorse(cr, 18, 30, 46, t); }), 8, true);
    pack.sprite("data/maps/shark.tga",
                strip(88, 44, 8, [](cairo_t* cr, double t) { drawShark(cr, 44, 24, 76, t, -1); }), 8, true);
    // Spindle rises from the sand, waves and swims off up the chart: 30 frames played once. The last
    // frames are empty sand, so nothing stays to mark a place the player may have left long ago.
    pack.sprite("data/maps/formap.tga",
                strip(100, 100, 30,
                      [](cairo_t* cr, double t) {
                          // The rise takes t from 0 to 0.3 (frame 9) and the exit runs from 0.6 to
                          // 0.9 (frames 18 to 27). The centre goes from y 110, below the 100 pixel
                          // frame, to 48 while waving, and then to -52 above it.
                          const double rise = std::min(1.0, t / 0.3);
                          const double leave = t > 0.6 ? std::min(1.0, (t - 0.6) / 0.3) : 0.0;
                          // Returning early leaves the canvas untouched, which makes frames 27 to
                          // 29 fully transparent.
                          if (leave >= 1.0) return;
                          const double y = 110 - rise * 62 - leave * 100;
                          // The figure is drawn into a group and faded as one picture. Fading its
                          // parts separately would let overlapping pieces show through each other.
                          cairo_push_group(cr);
                          drawOctopus(cr, 50, y, 60, 0, t * 3, t > 0.3);
                          if (t > 0.1 && t < 0.6) bubble(cr, 70, y - 34 - t * 20, 4, 0.7);
                          cairo_pop_group_to_source(cr);
                          cairo_paint_with_alpha(cr, 1.0 - leave);
                      }),
                30, true);
}
