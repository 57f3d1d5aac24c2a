/*
 * Lays out the game's texts in a given language without showing a screen, measures them with the
 * fonts the game loads, and collects those that leave their box or need a missing glyph.
 * captionFitProblems() switches the program-wide language, sprite libraries and menu font, lets
 * one Checker go through the layouts, the hero's lines, the controls page and the sliding
 * messages, and then puts those settings back. While it runs, other code that draws text would see
 * the switched settings. textLintProblems() joins these results for each language present with the
 * translation problems and the characters that layouts spell out directly.
 */
#include "screens/captionfit.h"

#include <strings.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "base/files.h"
#include "config/ini.h"
#include "config/language.h"
#include "config/latin1.h"
#include "config/text.h"
#include "config/translationcheck.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/sprite.h"
#include "gfx/spritelib.h"
#include "scene/floatmessages.h"
#include "scene/gamescene.h"
#include "screens/controlsscreen.h"
#include "screens/hero.h"
#include "screens/menuwidgets.h"
#include "ui/animwidgets.h"
#include "ui/buttons.h"
#include "ui/checkbutton.h"
#include "ui/layoutscreen.h"
#include "ui/switches.h"
#include "ui/textfields.h"
#include "ui/widgetfactory.h"
#include "ui/wnd.h"

namespace {

constexpr int kScreenWidth = 640;

// Inside a round bubble only its middle is wide enough for a line.
constexpr float kBubbleMiddle = 0.82f;
// The cloud's rim glows a few pixels into it.
constexpr int kCloudRim = 6;

// Sections the screens build themselves (no `type` in the file): their kind by name.
struct BuiltByScreen {
    const char* file;
    const char* sections[4];
};
// A row has to fill all four names, because builtAsFloatingButton() compares each of them with a
// std::string and a null pointer is not allowed there.
const BuiltByScreen kFloatingButtons[] = {
    {"data/main.ini", {"adventure", "strategy", "puzzle", "endless"}},
    {"data/main_real.ini", {"adventure", "strategy", "puzzle", "endless"}},
};

// One or two bytes per character, which covers codes up to 0x7FF. For 0xE9 the two bytes are 0xC3
// and 0xA9.
std::string utf8(const uint16_t* text) {
    std::string out;
    for (int i = 0; text[i]; ++i) {
        const unsigned c = text[i];
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

int textWidth(Font* font, const uint16_t* text, int n = -1) {
    return grTextWidthW(font, text, n);
}

// The text as the screens show it: a number where a format has %d (two wide digits: lives, stars), a
// player's name where it has %s (twelve letters, as long as a name may be).
void asShown(const uint16_t* text, uint16_t* out, int capacity) {
    static const char* const kNumber = "88";
    static const char* const kName = "Marie-Claire";
    int o = 0;
    // The margin of 16 holds the longest replacement and the terminator. With a capacity of 256
    // the last replacement can start at 239, its twelve letters end at 250, and the zero goes to
    // 251.
    for (int i = 0; text[i] && o < capacity - 16; ++i) {
        if (text[i] == '%' && (text[i + 1] == 'd' || text[i + 1] == 's')) {
            for (const char* c = text[i + 1] == 'd' ? kNumber : kName; *c; ++c) out[o++] = uint16_t(*c);
            ++i;
        } else {
            out[o++] = text[i];
        }
    }
    out[o] = 0;
}

// The line of a section's header in a file, 0 when it has none.
int sectionLine(const std::string& path, const char* section) {
    // Searches the raw bytes, because the report needs a line number. A file that yields no bytes
    // skips the loop and gives 0.
    uint8_t* data = nullptr;
    const int32_t size = iniLoadFile(path.c_str(), &data);
    int found = 0, line = 1;
    const size_t n = strlen(section);
    for (int32_t i = 0; i < size && !found; ++i) {
        // Accepts \n, \r\n and a lone \r as line ends. The \n of a \r\n pair is not taken for the
        // start of a line.
        const bool lineStart = i == 0 || data[i - 1] == '\n' || (data[i - 1] == '\r' && data[i] != '\n');
        // The closing bracket must lie inside the data before the name is compared, which keeps
        // the comparison within the buffer. It also demands the full name: for "menu" the bracket
        // must stand five bytes after the opening one, so "[menu2]" does not match.
        if (lineStart && data[i] == '[' && i + int32_t(n) + 1 < size && data[i + n + 1] == ']' &&
            strncasecmp(reinterpret_cast<const char*>(data + i + 1), section, n) == 0)
            found = line;
        // Counts a \r\n pair once, at its \n. This comes after the header test, so `found` gets
        // the number of the line that the header is on.
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= size || data[i + 1] != '\n'))) ++line;
    }
    delete[] data;
    return found;
}

// Where a text comes from, for the report: its file and line, and what it is.
struct Place {
    std::string file;
    int line;
    std::string what;
};

// Serves one language and gathers its findings in `problems`. The keys of both tables are read
// once, at construction, for placeOf() to search. `panels` is working state that belongs to the
// layout in hand, so it must be refilled before the words of another layout are checked.
class Checker {
  public:
    explicit Checker(const char* language)
        : language(language),
          own(textTableKeys(languageTable(language).c_str())),
          english(textTableKeys(kTranslationPath)) {}

    std::vector<LintProblem> problems;

    // Goes through the sections twice: the first pass collects the framed panels, the second
    // builds the widgets and checks their captions against them.
    void layoutFile(const std::string& path) {
        std::vector<char> names(1 << 16);
        iniListSections(path.c_str(), names.data(), int(names.size()));
        std::vector<std::string> sections;
        bool translated = false;
        // The names lie one after another, each ended by a zero, and an empty name ends the list.
        for (const char* s = names.data(); *s; s += strlen(s) + 1) {
            sections.push_back(s);
            // A name that starts with '#' is taken as a reference to a translated text. A file
            // without one reads the same in each language and is left out.
            translated = translated || iniGetString(path.c_str(), s, "name")[0] == '#';
        }
        if (!translated) return;
        // The panels have to be complete before the first caption is checked, since a file may
        // list a panel after the words that stand on it.
        panels.clear();
        for (const std::string& section : sections) {
            if (strcasecmp(iniGetString(path.c_str(), section.c_str(), "type"), "spriteResize") != 0)
                continue;
            Wnd root;
            if (auto* f = dynamic_cast<FrameWnd*>(createChild(&root, path.c_str(), section.c_str(), 0, -1)))
                panels.push_back(insideOf(*f));
        }
        // One widget at a time, as its screen would make it: a screen holds fewer than some files have.
        for (const std::string& section : sections) {
            Wnd root;
            char type[32];
            snprintf(type, sizeof type, "%s", iniGetString(path.c_str(), section.c_str(), "type"));
            if (type[0]) {
                const int state = LayoutScreen::sectionState(path.c_str(), section.c_str(), type);
                if (Wnd* w = createChild(&root, path.c_str(), section.c_str(), state, -1)) walk(path, *w);
            } else if (builtAsFloatingButton(path, section)) {
                if (Wnd* w = adoptChild(&root, new FloatingButton, path.c_str(), section.c_str(), 1, -1))
                    checkFloating(path, *w);
            }
        }
    }

    // Lays out each message as the cloud would show it, up to three centred lines, and compares
    // each line with the narrowest part of the cloud that its letters cross.
    void heroLines() {
        Font* font = grLoadFont("data/fonthero.tga", "data/_fonthero.tga");
        std::vector<int> left, right;
        int cloudW = 0, cloudH = 0;
        if (!font || !cloudSpans(left, right, cloudW, cloudH)) {
            problems.push_back({"data/cloud.tga", 0, false, "the hero's font or cloud is missing"});
            grFreeFont(font);
            return;
        }
        const int f = grFontHeight(font), x = cloudW / 2, y0 = Hero::textCentreY(cloudH);
        for (int m = 1; m < Hero::kMessages; ++m) {
            const char* key = Hero::messageKey(m);
            if (!key) continue;
            uint16_t lines[3][256];
            int count = 0;
            for (int line = 0; line < 3; ++line) {
                char name[48];
                snprintf(name, sizeof name, "%s%d", key, line + 1);
                const uint16_t* t = translateIn("hero", name);
                int n = 0;
                // Stops at 255 characters, so the terminator still fits into the row of 256.
                for (; t[n] && n < 255; ++n) lines[line][n] = t[n];
                lines[line][n] = 0;
                // kLineChars includes the terminator, so a line shows one character less than it
                // says. The report comes before the cut below and can quote the whole text.
                if (n > Hero::kLineChars - 1)
                    report(placeOf("hero", name), "\"" + utf8(lines[line]) + "\" has " + std::to_string(n) +
                                                      " characters; only " +
                                                      std::to_string(Hero::kLineChars - 1) + " are shown");
            }
            // The first empty line after line one ends the message: with an empty second line the
            // count is 1, even if a third one has text.
            count = !lines[1][0] ? 1 : !lines[2][0] ? 2 : 3;
            // The greeting's second line is the player's name, not a text.
            for (int i = 0; i < count; ++i) {
                if (m == 1 && i == 1) continue;
                // Cut to what is shown, so the width measured next does not include letters that
                // never appear.
                lines[i][Hero::kLineChars - 1] = 0;
                const int tw = textWidth(font, lines[i]);
                // Centred on the cloud: in a cloud 200 wide, a text of 90 runs from 55 to 145.
                const int l = x - tw / 2, r = l + tw;
                const int cy = Hero::lineCentreY(count, i, y0, f);
                // The letters fill the middle of the line; its empty top and bottom may touch the rim.
                int roomL = 0, roomR = cloudW;
                // With a font height of 24 this looks at 17 rows, eight on each side of the
                // centre, and keeps the tightest limits found. Rows outside the picture set no
                // limit.
                for (int y = cy - f / 3; y <= cy + f / 3; ++y) {
                    if (y < 0 || y >= cloudH) continue;
                    roomL = std::max(roomL, left[y] + kCloudRim);
                    roomR = std::min(roomR, right[y] - kCloudRim);
                }
                char name[48];
                snprintf(name, sizeof name, "%s%d", key, i + 1);
                const Place place = placeOf("hero", name);
                glyphs(place, "the hero's cloud", font, lines[i]);
                // A line can stick out on both sides, and the larger of the two distances is
                // reported.
                if (l < roomL || r > roomR)
                    overflow(place, "the hero's cloud", lines[i], std::max(roomL - l, r - roomR));
            }
        }
        grFreeFont(font);
    }

    // The controls page writes what each control does after its pictures, inside the page's panel.
    void controlsRows() {
        const char* path = "data/controls.ini";
        Wnd root;
        auto* frame = dynamic_cast<FrameWnd*>(createChild(&root, path, "menu", 0, -1));
        Font* font = grLoadFont(iniGetString(path, "glyphs", "textfont"), nullptr);
        if (frame && font) {
            // Replaces the panels left from the last layout file, which would otherwise be
            // searched for these rows too.
            panels = {insideOf(*frame)};
            for (const ControlsRowText& row : controlsRowTexts()) {
                const Place place{path, sectionLine(path, row.section.c_str()),
                                  "[" + row.section + "] " + iniGetString(path, row.section.c_str(), "name")};
                const uint16_t* text = row.text.data();
                glyphs(place, "its row", font, text);
                keepInPanel(place, row.x, row.y, row.x, row.x + textWidth(font, text), text);
            }
        }
        grFreeFont(font);
    }

    void gameMessages() {
        Font* font = grLoadFont("data/fontgame.tga", "data/_fontgame.tga");
        if (!font) return;
        // What remains of the screen's width to the right of the message's resting place, once the
        // text inset is taken off on both sides.
        const int room = kScreenWidth - GameScene::kMessageRestX - 2 * FloatMessages::kTextInset;
        auto check = [&](const std::string& key, const std::string& tail) {
            const uint16_t* t = translateIn("game", key.c_str());
            uint16_t text[256];
            int n = 0;
            // Stopping at 200 keeps room in the buffer of 256 for the tail, which is appended
            // without a check of its own. The tails used here have at most five characters.
            for (; t[n] && n < 200; ++n) text[n] = t[n];
            // Goes through uint8_t first, as a negative char would otherwise widen into a code
            // above 0xFF00.
            for (char c : tail) text[n++] = uint16_t(uint8_t(c));
            text[n] = 0;
            const Place place = placeOf("game", key.c_str());
            glyphs(place, "the sliding message", font, text);
            const int tw = textWidth(font, text);
            if (tw > room) overflow(place, "the sliding message", text, tw - room);
        };
        for (int i = 0; i < 4; ++i) check("Combo" + std::to_string(i), "");
        for (int i = 0; i <= 12; ++i) check("Bonus" + std::to_string(i), "");
        check("BestShot", "");
        // The tail stands in for the count that follows this message, at a width of two digits.
        check("In_a_row", " - 88");
        grFreeFont(font);
    }

  private:
    std::string language;
    std::vector<TextKey> own, english;

    // A framed panel of the layout being checked: the inside of its rope, where its words must stay.
    struct Panel {
        int left, top, right, bottom;
    };
    // Shared by layoutFile() and controlsRows(), which fill it, and keepInPanel(), which searches
    // it.
    std::vector<Panel> panels;

    // Only the sides are narrowed by the frame's pieces, and a missing piece counts as no width.
    // The size is used without its sign: at x 100 with a width of -300 and side pieces of 20, the
    // inside runs from 120 to 380.
    static Panel insideOf(const FrameWnd& f) {
        auto width = [&](FrameWnd::Piece p) { return f.pieces[p] ? int(f.pieces[p]->width) : 0; };
        return {f.x + width(FrameWnd::Left), f.y, f.x + std::abs(f.w) - width(FrameWnd::Right),
                f.y + std::abs(f.h)};
    }

    // Words written inside a panel (the innermost that holds where they start) must not cross its rope.
    void keepInPanel(const Place& place, int x, int y, int left, int right, const uint16_t* text) {
        // Of the panels that contain the starting point the narrowest is kept, which is the
        // innermost when they are nested. Words that start outside the panels are not checked
        // here.
        const Panel* holder = nullptr;
        for (const Panel& p : panels)
            if (x >= p.left && x < p.right && y >= p.top && y < p.bottom &&
                (!holder || p.right - p.left < holder->right - holder->left))
                holder = &p;
        if (holder && (left < holder->left || right > holder->right))
            overflow(place, "its panel", text, std::max(holder->left - left, right - holder->right));
    }

    // A text of the tables: the line of the language's own table, else of English, which shows it.
    Place placeOf(const char* section, const char* key) const {
        for (const std::vector<TextKey>* table : {&own, &english})
            for (const TextKey& k : *table)
                if (strcasecmp(k.section.c_str(), section) == 0 && strcasecmp(k.key.c_str(), key) == 0)
                    return {table == &own ? languageTable(language.c_str()) : kTranslationPath, k.line,
                            std::string("[") + section + "] " + key};
        return {languageTable(language.c_str()), 0, std::string("[") + section + "] " + key};
    }

    void report(const Place& place, const std::string& what) {
        problems.push_back({place.file, place.line, false, place.what + " in " + language + ": " + what});
    }

    static bool builtAsFloatingButton(const std::string& path, const std::string& section) {
        for (const BuiltByScreen& b : kFloatingButtons)
            for (const char* s : b.sections)
                if (path == b.file && section == s) return true;
        return false;
    }

    // Checks a widget and then what it contains, down to the last level. Floating buttons are left
    // out because their captions break into two lines, which checkFloating() measures.
    void walk(const std::string& path, Wnd& w) {
        if (w.captionKey[0] && !dynamic_cast<FloatingButton*>(&w)) checkCaption(path, w);
        for (int i = 0; i < Wnd::kMaxChildren && w.children[i]; ++i) walk(path, *w.children[i]);
        // The prompt, the switch's ends and the parts of a check button are held in members of
        // their own, so the loop over the children does not reach them.
        if (auto* p = dynamic_cast<PromptWnd*>(&w))
            if (p->prompt) walk(path, *p->prompt);
        if (auto* s = dynamic_cast<SwitchSelectWnd*>(&w))
            for (Widget* part : {s->left.get(), s->right.get()})
                if (part) walk(path, *part);
        if (auto* c = dynamic_cast<CheckButtonWnd*>(&w))
            for (Widget* part : {c->mark.get(), c->box.get(), c->label.get()})
                if (part) walk(path, *part);
    }

    static Place where(const std::string& path, const Wnd& w) {
        return {path, sectionLine(path, w.name), std::string("[") + w.name + "] " + w.captionKey};
    }

    void overflow(const Place& place, const char* box, const uint16_t* text, int by) {
        report(place, "\"" + utf8(text) + "\" leaves " + box + " by " + std::to_string(by) + " px");
    }

    // Reports each occurrence, so a character that is missing twice in a text gives two problems.
    void glyphs(const Place& place, const char* box, Font* font, const uint16_t* text) {
        for (int i = 0; text[i]; ++i) {
            const unsigned c = text[i];
            // Spaces and control codes need no picture. The test against 255 must stand before the
            // lookup, because larger codes lie outside the glyph table.
            if (c <= 32 || (c <= 255 && font->hasGlyph[c])) continue;
            char code[16];
            snprintf(code, sizeof code, "U+%04X", c);
            report(place, "\"" + utf8(text) + "\": " + box + "'s font has no " + code);
        }
    }

    // The box a caption may fill depends on the widget: wrapped text is held to the screen and its
    // panel, a button may use half of its caps, and a pictured option loses a part of its round
    // ends.
    void checkCaption(const std::string& path, Wnd& w) {
        if (!w.font) {
            report(where(path, w), "no font");
            return;
        }
        uint16_t text[256];
        asShown(w.text, text, 256);
        glyphs(where(path, w), "its widget", w.font, text);
        const int bw = std::abs(w.w);
        if (bw == 0) return;  // a caption placed at a point, not in a box
        if (auto* t = dynamic_cast<TextWnd*>(&w)) {
            // Whole words are taken until a line is wider than the box, so a line may stick out by its
            // last word: what must not happen is a line leaving the screen.
            for (int start = 0; text[start];) {
                // The wrapping comes from the text widget itself, so the lines measured here break
                // where the shown ones do.
                const int end = TextWnd::lineEnd(t->font, text, start, bw);
                const int left =
                    w.xalign < 0 ? w.x : w.x + bw / 2 - textWidth(w.font, text + start, end - start) / 2;
                const int right = left + textWidth(w.font, text + start, end - start);
                uint16_t line[256];
                int n = 0;
                for (int i = start; i < end; ++i) line[n++] = text[i];
                line[n] = 0;
                // A line that leaves the screen is reported for that alone. The panel is tested
                // only for lines that stay on it, and it is chosen by the widget's corner, not by
                // where the line starts.
                if (left < 0 || right > kScreenWidth)
                    overflow(where(path, w), "the screen", line, std::max(-left, right - kScreenWidth));
                else
                    keepInPanel(where(path, w), w.x, w.y, left, right, line);
                // Steps over the character that the line broke at. At the end of the text there is
                // none, and `start` stays on the terminator, which ends the loop.
                start = text[end] ? end + 1 : end;
            }
            return;
        }
        int boxL = w.x, boxR = w.x + bw;
        if (dynamic_cast<ButtonWnd*>(&w)) {
            // The caps are the button's rounded ends: a caption may reach half-way into them.
            const int s = w.state & 3;
            Sprite* l = w.sprites[ButtonWnd::kLeftCaps + s];
            Sprite* r = w.sprites[ButtonWnd::kRightCaps + s];
            // With caps 24 wide, a button at 100 that is 200 wide leaves the range from 112 to
            // 288. A missing cap takes nothing off.
            boxL += (l ? l->width : 0) / 2;
            boxR -= (r ? r->width : 0) / 2;
        } else if (Sprite* picture = w.sprites[w.state & 3]) {
            // Our pictured options are pills: their round ends take about a quarter of their height.
            boxL += picture->height / 4;
            // Both sides lose the same: a picture 40 high takes 10 pixels off each end.
            boxR -= picture->height / 4;
        }
        const int tw = textWidth(w.font, text);
        const int cx = w.xalign < 0 ? w.x : w.x + bw / 2;
        // The sign of xalign picks the anchor: negative starts the caption at the left edge and
        // zero centres it. In a box at 100 that is 200 wide, a centred text of 80 runs from 160 to
        // 240.
        const int l = w.xalign == 0 ? cx - tw / 2 : w.xalign > 0 ? cx - tw : cx;
        const int r = l + tw;
        if (l < boxL || r > boxR) overflow(where(path, w), "its box", text, std::max(boxL - l, r - boxR));
    }

    void checkFloating(const std::string& path, Wnd& w) {
        if (!w.captionKey[0] || !w.font) return;
        uint16_t text[256];
        asShown(w.text, text, 256);
        glyphs(where(path, w), "its bubble", w.font, text);
        // The caption breaks at its first space into two lines.
        int space = 0;
        while (text[space] && text[space] != ' ') ++space;
        const int bw = std::abs(w.w);
        // A bubble 100 wide leaves 82 pixels for each of the two lines.
        const int room = int(bw * kBubbleMiddle);
        for (int part = 0; part < 2; ++part) {
            // Only the first space breaks the caption, so a text of three words puts the last two
            // together on the second line. Without a space there is no second line, and the loop
            // stops before `line` is read.
            const uint16_t* line = part == 0 ? text : text + space + 1;
            if (part == 1 && !text[space]) break;
            const int n = part == 0 ? space : -1;
            const int tw = textWidth(w.font, line, n);
            if (tw > room) overflow(where(path, w), "its bubble", text, tw - room);
        }
    }

    // Per row of the speech cloud, where it starts and ends being drawn.
    static bool cloudSpans(std::vector<int>& left, std::vector<int>& right, int& w, int& h) {
        // Fills `left` and `right` with one span for each row, the right end exclusive. If the
        // picture cannot be read it returns false, and heroLines() reports that instead of
        // measuring.
        bool unknown = false;
        std::unique_ptr<Image> image(imageDecodeFile("data/cloud.tga", &unknown));
        if (!image || image->width == 0) return false;
        w = std::abs(image->width);
        h = std::abs(image->height);
        std::vector<uint32_t> pixels(size_t(w) * h);
        ImageRect r{0, 0, w, h, reinterpret_cast<uint8_t*>(pixels.data()), 0, 0, 4, w * 4};
        const PixelFormat argb{0, 8, 8, 8, 8, 16, 8, 0, 24, 4};
        image->writeColour(r, argb);
        image->writeAlpha(r, 8, 24);
        // A row with nothing drawn keeps left = w and right = 0. No text fits such a span, so a
        // line that crosses an empty row is reported.
        left.assign(size_t(h), w);
        right.assign(size_t(h), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = pixels[size_t(y) * w + x];
                // The top byte is the alpha and the lower three are the colour. Black adds nothing
                // in additive drawing, whatever its alpha is.
                if ((p >> 24) <= 1 || (p & 0xFFFFFF) == 0)
                    continue;  // the additive cloud draws nothing there
                left[y] = std::min(left[y], x);
                // One past the last drawn pixel: a row drawn from 5 to 9 gets the span 5 to 10.
                right[y] = std::max(right[y], x + 1);
            }
        return true;
    }
};

// Every INI file of the data folder but the translation tables.
std::vector<std::string> layoutFiles() {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code error;
    const fs::path root = fileResolvePath("data");
    // The error code overloads end the walk when a folder cannot be read, where the plain ones
    // would throw.
    for (fs::recursive_directory_iterator it(root, error), end; it != end && !error; it.increment(error)) {
        const fs::path& p = it->path();
        if (it->is_directory() && p.filename() == "lang") {
            // Keeps the walk from descending into the folder, so the tables inside it are never
            // looked at.
            it.disable_recursion_pending();
            continue;
        }
        if (p.extension() != ".ini" || p.filename() == "translation.ini") continue;
        // Rebuilt with the "data/" prefix and forward slashes, because builtAsFloatingButton()
        // compares these paths as plain text with the ones in its table.
        files.push_back("data/" + p.lexically_relative(root).generic_string());
    }
    // Directory order is unspecified, and sorting keeps the report in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// The language has to be switched before the checks, since the widgets and the table lookups take
// their texts from the current one. The old language is copied first, so it can be set again at
// the end.
std::vector<LintProblem> captionFitProblems(const char* language) {
    const std::string before = textLanguage();
    textSetLanguage(language);
    // Help pages and results show pearls from the libraries by name.
    grLoadSpriteLib("data/sprmenu.ini");
    grLoadSpriteLib("data/bubbles/bubbles.ini");
    Font* menuFont = grLoadFont("data/fontmenu.tga", "data/_fontmenu.tga");
    Font* previousMenuFont = widgetMenuFont();
    widgetSetMenuFont(menuFont);
    Checker checker(language);
    for (const std::string& file : layoutFiles()) checker.layoutFile(file);
    checker.heroLines();
    checker.controlsRows();
    checker.gameMessages();
    // The previous font goes back before this one is freed, so the widgets are never left pointing
    // at a freed font.
    widgetSetMenuFont(previousMenuFont);
    grFreeFont(menuFont);
    grUnloadSpriteLib("data/bubbles/bubbles.ini");
    grUnloadSpriteLib("data/sprmenu.ini");
    textSetLanguage(before.c_str());
    return checker.problems;
}

namespace {

// A caption written in a UTF-8 layout with a character the fonts lack: it shows as a look-alike or '?'.
void literalCaptions(std::vector<LintProblem>& problems) {
    for (const std::string& file : layoutFiles()) {
        uint8_t* data = nullptr;
        const int32_t size = iniLoadFile(file.c_str(), &data);
        std::vector<UnmappedChar> unmapped;
        if (size > 0) latin1FromFile(data, size_t(size), &unmapped);
        std::vector<std::string> lines;
        if (!unmapped.empty()) {
            std::string text(reinterpret_cast<const char*>(data), size_t(size));
            // The comparison includes the end, so a text that ends in a line break yields a last
            // empty line. After that `start` is past the size and the loop stops.
            for (size_t start = 0; start <= text.size();) {
                size_t end = text.find('\n', start);
                if (end == std::string::npos) end = text.size();
                lines.push_back(text.substr(start, end - start));
                start = end + 1;
            }
        }
        delete[] data;
        for (const UnmappedChar& u : unmapped) {
            // Problem lines count from 1 and the vector from 0. A number past the end gives an
            // empty line, which the next test skips.
            const std::string& line =
                u.line - 1 < int(lines.size()) ? lines[size_t(u.line - 1)] : std::string();
            const size_t key = line.find_first_not_of(" \t");
            // Only captions matter here, so a character in a comment or under another key is
            // passed over. The comparison ignores case and looks at the first four letters of the
            // key.
            if (key == std::string::npos || strncasecmp(line.c_str() + key, "name", 4) != 0) continue;
            char text[96];
            snprintf(text, sizeof text, "U+%04X is not in the fonts, shown as \"%s\"", unsigned(u.codePoint),
                     u.shownAs.c_str());
            problems.push_back({file, u.line, false, text});
        }
    }
}

}  // namespace

std::vector<LintProblem> textLintProblems() {
    std::vector<LintProblem> problems;
    // Done once and outside the loop, as the layouts are the same files for each language.
    literalCaptions(problems);
    for (const std::string& language : languagesPresent()) {
        for (TextProblem& p : translationProblems(language.c_str()))
            problems.push_back({p.file, p.line, false, std::move(p.text)});
        for (LintProblem& p : captionFitProblems(language.c_str())) problems.push_back(std::move(p));
    }
    return problems;
}
