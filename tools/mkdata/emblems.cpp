/*
 * Draws the 32x32 marks by painting a plain white shape with cairo and passing it to outlinedMark,
 * which returns the finished picture. emblemImage picks the shape by kind: most cases leave their
 * drawing on the shared canvas and break, so that finish dresses it at the end. The two
 * multipliers come from text instead of paths, and the star adds a glint after its outline, so
 * these return early with their own image. Holes are made by switching the cairo operator to
 * clear, which matters to whatever is drawn next on the same canvas.
 */
#include "emblems.h"

#include <cmath>

#include "palette.h"
#include "text_render.h"

namespace {

constexpr double kPi = 3.14159265358979;

// White filled shape with the house's dark outline and a soft shadow.
Image finish(Canvas& canvas, const Rgba& fill = hexColour(0xffffff)) {
    // The drawing serves only as a mask here; its final colour comes from fill, so cut-out holes
    // stay open and receive the outline too.
    Image mask = canvas.image();
    return outlinedMark(mask, fill, hexColour(pal::outline, 0.9f), 1.4f, 0);
}

// Centres the text by its mask size, then lowers it one pixel. A mask 20 wide and 11 high lands at
// x 6 and y 11, since the halves are whole numbers.
Image multiplier(const char* text) {
    Image mask = textMask(text, 15.0f);
    Image canvas(32, 32);
    compositeOver(canvas, mask, (32 - mask.w) / 2, (32 - mask.h) / 2 + 1);
    return outlinedMark(canvas, hexColour(0xffffff), hexColour(pal::outline, 0.9f), 1.4f, 0);
}

}  // namespace

// Adds ten vertices, 36 degrees apart, alternating between outer and inner. With rotation 0 the
// first lies straight up, because y grows downwards and the angle starts at minus a quarter turn.
// squashX scales only the horizontal distance from cx, which narrows the star without lowering it.
// The path is closed but not painted, so the caller must fill or stroke it.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double rotation,
              double squashX) {
    for (int i = 0; i < 10; ++i) {
        double a = rotation - kPi / 2 + i * kPi / 5;
        double r = (i % 2) ? inner : outer;
        double x = cx + std::cos(a) * r * squashX, y = cy + std::sin(a) * r;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Only the star reads phase; every other kind gives the same picture for any value.
Image emblemImage(Emblem kind, float phase) {
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (kind) {
        case Emblem::Times2:
            // The literal is split because a hex escape takes in every hex digit after it; joined
            // up, the 2 would become part of the escape.
            return multiplier(
                "\xd7"
                "2");
        case Emblem::Times3:
            return multiplier(
                "\xd7"
                "3");
        case Emblem::Eye: {
            // Almond eye with a dark iris cut out and a pupil.
            cairo_move_to(cr, 6, 16);
            // The two curves mirror each other about y 16. At x 16 the upper lid reaches y 10.375,
            // so the iris of radius 4.6 leaves about one pixel of white above and below.
            cairo_curve_to(cr, 11, 8.5, 21, 8.5, 26, 16);
            cairo_curve_to(cr, 21, 23.5, 11, 23.5, 6, 16);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_arc(cr, 16, 16, 4.6, 0, 2 * kPi);
            cairo_fill(cr);
            // Back to normal painting, or the pupil would erase instead of filling in white.
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_arc(cr, 16, 16, 2.3, 0, 2 * kPi);
            cairo_fill(cr);
            break;
        }
        case Emblem::Pause:
            // The bars span x 10 to 14.5 and 17.5 to 22, even about the centre at 16 with a gap of
            // 3.
            cairo_rectangle(cr, 10, 9, 4.5, 14);
            cairo_rectangle(cr, 17.5, 9, 4.5, 14);
            cairo_fill(cr);
            break;
        case Emblem::Back: {
            // A curled arrow turning back.
            cairo_set_line_width(cr, 3.6);
            // Runs against the clock for 1.25 pi, over the top and down to the left side.
            cairo_arc_negative(cr, 16, 17, 7, 0.15 * kPi, -1.1 * kPi);
            cairo_stroke(cr);
            // Finds the end of the arc again, about (9.3, 19.2), to hang the arrowhead on it.
            // Centre, radius and end angle must match the arc call above, or the head comes loose
            // from the line.
            double ax = 16 + 7 * std::cos(-1.1 * kPi), ay = 17 + 7 * std::sin(-1.1 * kPi);
            cairo_move_to(cr, ax - 5.5, ay + 1.5);
            cairo_line_to(cr, ax + 3.5, ay - 4.5);
            cairo_line_to(cr, ax + 2.5, ay + 5.5);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        }
        case Emblem::Bomb: {
            cairo_arc(cr, 15, 18, 7, 0, 2 * kPi);
            cairo_fill(cr);
            // The neck overlaps the ball, so the two fills merge into one shape and get a single
            // outline.
            cairo_rectangle(cr, 17.5, 9.5, 4, 4);
            cairo_fill(cr);
            cairo_set_line_width(cr, 1.8);
            cairo_move_to(cr, 20, 10.5);
            cairo_curve_to(cr, 21, 7, 24, 7, 25, 6);
            cairo_stroke(cr);
            // Highlight cut out of the ball.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_set_line_width(cr, 1.6);
            // Angles between pi and 1.5 pi are the upper left, as y points down. The clear
            // operator can stay set, as nothing more is drawn on this canvas.
            cairo_arc(cr, 15, 18, 4.2, 1.05 * kPi, 1.45 * kPi);
            cairo_stroke(cr);
            break;
        }
        case Emblem::Rocket: {
            // Nose forward: down the sprite, the way the pearl travels.
            cairo_move_to(cr, 16, 27);
            cairo_curve_to(cr, 21, 22, 21, 13, 20, 9);
            cairo_line_to(cr, 12, 9);
            cairo_curve_to(cr, 11, 13, 11, 22, 16, 27);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_move_to(cr, 12, 9);
            cairo_line_to(cr, 8, 5);
            cairo_line_to(cr, 12, 14);
            cairo_close_path(cr);
            // Starts a second subpath, so one fill paints both fins.
            cairo_move_to(cr, 20, 9);
            cairo_line_to(cr, 24, 5);
            cairo_line_to(cr, 20, 14);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_arc(cr, 16, 18, 2.2, 0, 2 * kPi);
            cairo_fill(cr);
            break;
        }
        case Emblem::Burst: {
            // Colour-bomb burst: a twelve-point flash.
            for (int i = 0; i < 24; ++i) {
                // Twelve points need 24 vertices, 15 degrees apart, with the odd ones pulled in to
                // radius 5.
                double a = i * kPi / 12 - kPi / 2;
                double r = (i % 2) ? 5.0 : 11.5;
                if (i == 0)
                    cairo_move_to(cr, 16 + std::cos(a) * r, 16 + std::sin(a) * r);
                else
                    cairo_line_to(cr, 16 + std::cos(a) * r, 16 + std::sin(a) * r);
            }
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        }
        case Emblem::Quake:
            cairo_set_line_width(cr, 3.2);
            cairo_move_to(cr, 6, 12);
            cairo_line_to(cr, 11, 20);
            cairo_line_to(cr, 15, 11);
            cairo_line_to(cr, 19, 21);
            cairo_line_to(cr, 23, 12);
            cairo_line_to(cr, 26, 18);
            cairo_stroke(cr);
            break;
        case Emblem::Star: {
            double squash = std::cos(phase * 2 * kPi);
            // Edge on, at phase 0.25, the cosine is 0 and the star would vanish. The floor of 0.12
            // keeps it about 2.6 pixels wide.
            if (std::fabs(squash) < 0.12) squash = squash < 0 ? -0.12 : 0.12;
            // The sign is dropped, so front and back look alike and the picture repeats twice per
            // phase cycle: 0 and 0.5 both give full width.
            starPath(cr, 16, 16.5, 11, 4.6, 0, std::fabs(squash));
            cairo_fill(cr);
            Image mask = canvas.image();
            // A gold star with a white glint, edged in gold brown.
            Image star = outlinedMark(mask, hexColour(pal::gold), hexColour(0x7a4a05, 0.95f), 1.3f, 0);
            Canvas glint(star);
            cairo_t* g = glint.cr();
            // The glint moves towards the axis as the star narrows: x 12.5 at full width, 15.58 at
            // the narrowest.
            double gx = 16 - 3.5 * std::fabs(squash);
            cairo_pattern_t* p = cairo_pattern_create_radial(gx, 12, 0, gx, 12, 4);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.9);
            cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
            cairo_set_source(g, p);
            // Paints the whole canvas, but the gradient is fully transparent from radius 4
            // outwards, so only the spot shows.
            cairo_paint(g);
            cairo_pattern_destroy(p);
            Image out = glint.image();
            // Keep the glint inside the star.
            for (size_t i = 0; i < out.px.size(); ++i) out.px[i].a = std::fmin(out.px[i].a, star.px[i].a);
            return out;
        }
        case Emblem::Aquabomb: {
            // A water drop with a fuse spark.
            cairo_move_to(cr, 16, 7);
            cairo_curve_to(cr, 20, 13, 23, 16, 23, 19.5);
            cairo_curve_to(cr, 23, 24, 19.5, 26.5, 16, 26.5);
            cairo_curve_to(cr, 12.5, 26.5, 9, 24, 9, 19.5);
            cairo_curve_to(cr, 9, 16, 12, 13, 16, 7);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_set_line_width(cr, 1.8);
            cairo_arc(cr, 16, 20, 4.2, 0.55 * kPi, 0.95 * kPi);
            cairo_stroke(cr);
            break;
        }
    }
    // Reached by the kinds that break out of the switch.
    return finish(canvas);
}
