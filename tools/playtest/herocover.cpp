/*
 * Renders the desktop with and without the hero and counts the pixels that differ inside each
 * visible child of the top window. heroCoverage drives this: it focuses each usable widget in
 * turn, compares, puts the focus back, and can compare once more with the longest message forced
 * on. It works on the live hero and windows, so whatever a check changes has to be restored.
 */
#include "herocover.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gfx/renderer.h"
#include "screens/hero.h"
#include "ui/screenstack.h"
#include "ui/wnd.h"

namespace {

std::vector<uint32_t> drawn(bool withHero) {
    grBeginFrame();
    Desktop->draw();
    if (withHero) heroDraw();
    int w = 0, h = 0;
    const uint32_t* frame = grReadFrame(&w, &h);
    // The pixels are copied out because two frames have to exist side by side; a failed read gives
    // an empty vector, which compare rejects.
    return frame ? std::vector<uint32_t>(frame, frame + size_t(w) * size_t(h)) : std::vector<uint32_t>();
}

// The message with the most characters: the widest cloud text.
int longestMessage() {
    // Starting at -1 lets the first message win even if it is empty; on a tie the earlier one
    // stays.
    int best = 0, bestChars = -1;
    for (int m = 1; m < Hero::kMessages; ++m) {
        int chars = 0;
        for (int line = 0; line < 3; ++line)
            for (int i = 0; i < Hero::kLineChars && hero->messages[m][line][i]; ++i) ++chars;
        if (chars > bestChars) best = m, bestChars = chars;
    }
    return best;
}

void compare(Wnd* top, const std::string& how, std::vector<std::string>& out) {
    const std::vector<uint32_t> without = drawn(false), with = drawn(true);
    // The indexing below assumes rows of 640 pixels, so frames of another size are not compared.
    if (without.size() != 640u * 480u || with.size() != without.size()) return;
    for (int i = 0; i < Wnd::kMaxChildren && top->children[i]; ++i) {
        const Wnd* c = top->children[i];
        if (c->state == 0 || c->hidden) continue;
        int count = 0, firstX = 0, firstY = 0;
        // The rectangle is clipped to the screen to keep the indexes in range: x = -10 with w = 50
        // scans columns 0 to 39.
        const int x0 = c->x < 0 ? 0 : c->x, y0 = c->y < 0 ? 0 : c->y;
        const int x1 = std::min(640, c->x + std::abs(c->w)), y1 = std::min(480, c->y + std::abs(c->h));
        // Rows are scanned top down, so the position kept at the first difference is the topmost
        // one, leftmost in its row.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (with[size_t(y) * 640 + size_t(x)] != without[size_t(y) * 640 + size_t(x)] && count++ == 0)
                    firstX = x, firstY = y;
        const std::string line = std::string(c->name) + ": " + std::to_string(count) + " pixels from " +
                                 std::to_string(firstX) + "," + std::to_string(firstY) + how;
        // The text ends with the circumstance, so the same overlap is listed again under a
        // differently named focus, while exact repeats are dropped.
        if (count && std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
    }
}

}  // namespace

std::vector<std::string> heroCoverage(bool withLongestComment) {
    std::vector<std::string> out;
    Wnd* top = Desktop && Desktop->childCount() ? Desktop->children[Desktop->childCount() - 1] : nullptr;
    if (!top || !hero || hero->state == 0) return out;
    // Each widget in turn takes the focus, so the hero says what it says about that one.
    const int focus = top->focus;
    for (int i = 0; i < Wnd::kMaxChildren && top->children[i]; ++i) {
        if (top->children[i]->state == 0 || top->children[i]->hidden) continue;
        top->moveFocus(i, 1);
        compare(top, std::string(", when ") + top->children[i]->name + " has the focus", out);
    }
    // A negative focus means there was none to give back.
    if (focus >= 0) top->moveFocus(focus, 1);
    if (!withLongestComment) return out;
    // Forcing the message overwrites both fields, so both are saved for the screen to carry on as
    // before.
    const int message = hero->message;
    const Hero::Timer timer = hero->messageTimer;
    hero->message = longestMessage();
    hero->messageTimer = {hero->clock, 1 << 30};
    compare(top, ", with the longest comment", out);
    hero->message = message;
    hero->messageTimer = timer;
    return out;
}
