// The widget factory on a random screen INI: a screen loads its layout and adds a widget for every section
// (as the game's screens do), or the layout screen builds one from the same file; it then takes keys,
// mouse moves, ticks and a frame.
#include <cstring>
#include <string>
#include <vector>

#include "base/clock.h"
#include "config/ini.h"
#include "fuzz/fuzzinput.h"
#include "gfx/font.h"
#include "gfx/renderer.h"
#include "gfx/sprite.h"
#include "ui/dialogscreen.h"
#include "ui/layoutscreen.h"
#include "ui/widgetfactory.h"

namespace {

class FuzzScreen : public DialogScreen {
  public:
    // The flag passed to addWidget alternates 0, 1, 0, 1 in listing order, so one file tries both
    // values. The focus call comes after the widgets exist, and it names a child the input may not
    // have defined.
    FuzzScreen(const char* path, const std::vector<std::string>& sections) {
        loadLayout(path);
        int state = 0;
        for (const std::string& section : sections) addWidget(section.c_str(), state++ & 1);
        focusChild("a");
    }
};

// Adds the screen to the desktop and from then on talks only to the desktop, so input, ticks and
// drawing all pass down through the window tree. The caller destroys the desktop afterwards and
// does not touch the screen again.
void exercise(Wnd* desktop, Wnd* screen) {
    desktop->addChild(screen);
    const int keys[] = {0x28, 0x26, 0x09, 0x24, 0x23, 0x0D, 0x20, 0x25, 0x27};
    for (int k : keys) {
        desktop->keyDown(k, 0);
        desktop->keyUp(k, 0);
    }
    desktop->charInput('x', 0);
    for (int i = 0; i < 8; ++i) {
        // The position is packed with x in the low 16 bits and y above them: i = 7 gives x = 581
        // and y = 427, still inside 640 x 480.
        desktop->mouseMove(0, intptr_t((i * 83) % 640 | ((i * 61) % 480) << 16));
        desktop->update(25);
    }
    grBeginFrame();
    desktop->draw();
}

}  // namespace

FUZZ_TARGET(widgets) {
    fuzzing::useRenderer();
    fuzzing::beginInput();
    static Font* font = nullptr;
    if (!font) {
        plat::clockUseVirtual(true);
        fuzzing::writeFixtures({
            {"n.tga", fuzzing::tgaFile(40, 20)},
            {"a.tga", fuzzing::tgaFile(20, 10)},
            {"data/f.tga", fuzzing::tgaFile(24, 32)},
            {"data/f.fh", "99 8 2\n72 0 0 0 5 1\n105 6 0 1 1 1\n"},
        });
        font = grLoadFont("data/f.tga", nullptr);
        fuzzing::keepSprite(font);
    }
    widgetSetMenuFont(font);
    iniFreeAll();
    fuzzing::writeInput("screen.ini", data, size);
    char listing[4096];
    iniListSections("screen.ini", listing, sizeof listing);
    std::vector<std::string> sections;
    for (const char* s = listing; *s && sections.size() < 24; s += strlen(s) + 1) sections.push_back(s);

    // One screen kind per input, chosen by the length so a kept input replays the same way: building
    // both doubled the cost of every input for no new paths.
    Wnd* desktop = new Wnd;
    if (size & 1)
        exercise(desktop, new LayoutScreen("screen.ini"));
    else
        exercise(desktop, new FuzzScreen("screen.ini", sections));
    desktop->destroy(1);

    widgetSetMenuFont(nullptr);
    fuzzing::freeSprites();
    iniFreeAll();
    return 0;
}
