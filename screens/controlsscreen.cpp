// The controls page of the options: what each button of a game pad does in the menus and in a level, and
// whether a pad is plugged in (it follows the pad as it comes and goes).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/strings.h"
#include "config/ini.h"
#include "config/text.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/sprite.h"
#include "screens/controlsscreen.h"
#include "screens/hero.h"
#include "screens/screens.h"
#include "screens/screenutil.h"
#include "ui/dialogscreen.h"
#include "ui/padstate.h"
#include "ui/screenstack.h"
#include "ui/widgetfactory.h"

namespace {

constexpr const char* kLayout = "data/controls.ini";
// Words of "keys" after the third are dropped, and sections from row16 on are not read.
constexpr int kMaxRows = 16, kMaxGlyphs = 3;

// The pictures a control's name is drawn on: the D-pad and the sticks have their own, short names (A, LB)
// sit on a round button and longer ones (Start, Back) on a long one.
enum Picture { Round, Long, Cross, Stick, PictureCount };
// Indexed by Picture, so the order here must follow the enum.
const char* const kPictureKeys[PictureCount] = {"round", "long", "dpad", "stick"};

struct Glyph {
    Picture picture = Round;
    char caption[8] = {};
};

struct Row {
    int x = 0, y = 0;
    Glyph glyphs[kMaxGlyphs];
    int glyphCount = 0;
    uint16_t text[128] = {};
    int textX = 0;  // after the pictures
};

// Words are matched in lower case exactly. "lstick" gives the stick picture with "L" ('l' is 108,
// less 32 is 76), "dpad" has no caption, "LB" with two characters goes on the round picture and
// "Start" on the long one.
Glyph glyphOf(const char* word) {
    Glyph g;
    if (strcmp(word, "dpad") == 0) {
        g.picture = Cross;
    } else if (strcmp(word, "lstick") == 0 || strcmp(word, "rstick") == 0) {
        g.picture = Stick;
        g.caption[0] = char(word[0] - 32);
    } else {
        g.picture = strlen(word) <= 2 ? Round : Long;
        strCopy(g.caption, word, int(sizeof g.caption));
    }
    return g;
}

// Sections row0, row1, ...: x, y, the controls ("keys", words apart: A, LB, Start, dpad, lstick ...) and what
// they do ("name"), written after the controls' pictures.
int readRows(Row* rows, Sprite* const* pictures) {
    int count = 0;
    for (int i = 0; i < kMaxRows; ++i) {
        char section[16];
        snprintf(section, sizeof section, "row%d", i);
        char keys[64];
        // strtok below writes zeros into the string it splits, so it gets a copy and not the ini's
        // own text.
        strCopy(keys, iniGetString(kLayout, section, "keys"), int(sizeof keys));
        // The first section without keys ends the list, so the rows must be numbered without a
        // gap: after row0, row1 and row3 only two rows are read.
        if (!keys[0]) break;
        Row& r = rows[count++];
        r = Row{};
        r.x = iniGetInt(kLayout, section, "x");
        r.y = iniGetInt(kLayout, section, "y");
        r.textX = r.x;
        for (char* word = strtok(keys, " ,"); word && r.glyphCount < kMaxGlyphs;
             word = strtok(nullptr, " ,")) {
            r.glyphs[r.glyphCount] = glyphOf(word);
            const Sprite* p = pictures[r.glyphs[r.glyphCount++].picture];
            // These steps must match those of drawRow, or the words no longer begin after the
            // pictures. With x 100 and two pictures 30 wide, textX is 100 + 34 + 34 + 6 = 174.
            r.textX += (p ? p->width : 30) + 4;
        }
        r.textX += 6;
        const uint16_t* t = iniGetText(kLayout, section, "name");
        int n = 0;
        // Stops at 127 characters, which leaves the last of the 128 places for the ending zero.
        for (; n < 127 && t[n]; ++n) r.text[n] = t[n];
        r.text[n] = 0;
    }
    return count;
}

// The caller owns the sprites and frees them. An entry may be null, and then the rows count it as
// 30 pixels wide.
void loadPictures(Sprite** pictures) {
    for (int i = 0; i < PictureCount; ++i)
        pictures[i] = grLoadSprite(iniGetString(kLayout, "glyphs", kPictureKeys[i]), nullptr, 0);
}

class ControlsScreen : public DialogScreen {
  public:
    ControlsScreen() {
        heroSay(kHeroHidden);  // the table fills the frame
        loadLayout(kLayout);
        for (const char* s : {"menu", "logo", "menus", "level", "name"}) addWidget(s, 0);
        status = addWidget("status", 0);
        addWidget("back", 1);
        loadPictures(pictures);
        glyphFont = grLoadFont(iniGetString(kLayout, "glyphs", "font"), nullptr);
        textFont = grLoadFont(iniGetString(kLayout, "glyphs", "textfont"), nullptr);
        // Needs the pictures loaded first, since their widths decide where each row's words begin.
        rowCount = readRows(rows, pictures);
        showStatus();
        focusChild("back");
    }

    ~ControlsScreen() override {
        for (Sprite* p : pictures) grFreeSprite(p);
        grFreeFont(glyphFont);
        grFreeFont(textFont);
    }

    int update(int dt) override {
        // The name is compared too, so one pad swapped for another between two updates is noticed
        // although the connected flag stays the same.
        if (padState.connected != shownConnected || strcmp(padState.name, shownName) != 0) showStatus();
        return DialogScreen::update(dt);
    }

    int draw() override {
        DialogScreen::draw();
        for (int i = 0; i < rowCount; ++i) drawRow(rows[i]);
        return 1;
    }

    int onCommand(Wnd* child) override {
        if (isNamed(child, "back") || isNamed(child, "escape")) return replaceScreen(this, nullptr);
        return 0;
    }

  private:
    void drawRow(const Row& r) {
        int cx = r.x;
        for (int g = 0; g < r.glyphCount; ++g) {
            const Glyph& glyph = r.glyphs[g];
            Sprite* p = pictures[glyph.picture];
            const int pw = p ? p->width : 30, ph = p ? p->height : 30;
            // A row's y is its middle: a picture 30 high in a row at y 200 starts at 185.
            if (p) grDrawSprite(cx, r.y - ph / 2, p, 0);
            if (glyph.caption[0] && glyphFont) {
                uint16_t caption[8];
                int n = 0;
                // The cast keeps a character above 127 from being sign-extended: 0xE9 stays 0x00E9
                // and does not become 0xFFE9.
                for (; glyph.caption[n]; ++n) caption[n] = uint8_t(glyph.caption[n]);
                caption[n] = 0;
                grDrawTextW(glyphFont, cx + pw / 2, r.y - 2, caption, 1, 0, 0);
            }
            cx += pw + 4;
        }
        // The menu font fills in when the layout's own did not load. It is borrowed, so the
        // destructor frees only textFont.
        if (Font* f = textFont ? textFont : widgetMenuFont()) grDrawTextW(f, r.textX, r.y, r.text, 0, -1, 0);
    }

    // "Game pad: NAME" while one is plugged in, else how to get one going.
    void showStatus() {
        // What is shown is noted before the test for the widget, so a layout without a status line
        // does not bring update back here on every call.
        shownConnected = padState.connected;
        strCopy(shownName, padState.name, int(sizeof shownName));
        if (!status) return;
        const uint16_t* t = iniGetText(kLayout, "status", shownConnected ? "connected" : "none");
        int n = 0;
        // Index 255 is the last one written, for the ending zero, so the words, the space and the
        // pad's name share 255 characters and the name is cut first.
        for (; n < 255 && t[n]; ++n) status->text[n] = t[n];
        if (shownConnected) {
            if (n < 255) status->text[n++] = ' ';
            for (int i = 0; n < 255 && shownName[i]; ++i) status->text[n++] = uint8_t(shownName[i]);
        }
        status->text[n] = 0;
        status->select = shownConnected ? 2 : 0;
    }

    Wnd* status = nullptr;
    Sprite* pictures[PictureCount] = {};
    Font* glyphFont = nullptr;
    Font* textFont = nullptr;
    Row rows[kMaxRows];
    int rowCount = 0;
    bool shownConnected = false;
    char shownName[64] = {};
};

}  // namespace

Wnd* createControls() {
    return new ControlsScreen;
}

// Runs the same readRows as the page, without making a screen, so the measured places are those
// drawn. The pictures are loaded only for their widths; rows keep no pointer to them, so they can
// be freed before the texts are copied.
std::vector<ControlsRowText> controlsRowTexts() {
    Sprite* pictures[PictureCount] = {};
    loadPictures(pictures);
    std::vector<Row> rows(kMaxRows);
    const int count = readRows(rows.data(), pictures);
    for (Sprite* p : pictures) grFreeSprite(p);
    std::vector<ControlsRowText> out;
    for (int i = 0; i < count; ++i) {
        ControlsRowText row;
        row.section = "row" + std::to_string(i);
        row.x = rows[i].textX;
        row.y = rows[i].y;
        for (const uint16_t* t = rows[i].text; *t; ++t) row.text.push_back(*t);
        row.text.push_back(0);
        out.push_back(row);
    }
    return out;
}
