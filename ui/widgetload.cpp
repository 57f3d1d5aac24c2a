// The properties every widget kind reads from its section. Values beyond the fields' sizes are cut, never
// written past a field.
#include <cstdlib>
#include <cstring>

#include "base/strings.h"
#include "config/ini.h"
#include "config/text.h"
#include "gfx/font.h"
#include "gfx/sprite.h"
#include "ui/wnd.h"

namespace {

// Both tables are indexed by the state number, which is also the index into sprites, so their
// order must match the states 0 to 3.
const char* const kStateKeys[4] = {"ignore", "normal", "active", "press"};
const char* const kAlphaKeys[4] = {"aignore", "anormal", "aactive", "apress"};

}  // namespace

void Wnd::load(const char* iniPath, const char* section) {
    setName(section);
    x = int16_t(iniGetInt(iniPath, section, "x"));
    y = int16_t(iniGetInt(iniPath, section, "y"));
    w = int16_t(iniGetInt(iniPath, section, "xs"));
    h = int16_t(iniGetInt(iniPath, section, "ys"));
    // Only a key that fits captionKey with its terminator, 47 characters at most, is remembered. A
    // longer one still gives the caption below, but a language change will not read it again.
    const char* value = iniGetString(iniPath, section, "name");
    if (value[0] == '#' && strlen(value) < sizeof captionKey)
        strCopy(captionKey, value, sizeof captionKey);
    else
        captionKey[0] = 0;
    const uint16_t* caption = iniGetText(iniPath, section, "name");
    int n = 0;
    for (; n < 255 && caption[n]; ++n) text[n] = caption[n];
    text[n] = 0;
    select = int8_t(iniGetInt(iniPath, section, "select"));
    xalign = int8_t(iniGetInt(iniPath, section, "xalign"));
    strCopy(sndNormalActive, iniGetString(iniPath, section, "sndNormalActive"), kNameSize);
    strCopy(sndActivePress, iniGetString(iniPath, section, "sndActivePress"), kNameSize);

    char path[256];
    strCopy(path, iniGetString(iniPath, section, "font"), sizeof path);
    if (path[0]) {
        Font* loaded = grLoadFont(path, nullptr);
        // The widget holds one font reference, so the old one, perhaps shared with the parent, is
        // released as the new one takes its place.
        grFreeFont(font);
        font = loaded;
    }
    for (int s = 0; s < 4; ++s) {
        char alpha[128];
        strCopy(alpha, iniGetString(iniPath, section, kAlphaKeys[s]), sizeof alpha);
        strCopy(path, iniGetString(iniPath, section, kStateKeys[s]), sizeof path);
        // A state without a picture key keeps the sprite it had.
        if (!path[0]) continue;
        grFreeSprite(sprites[s]);
        sprites[s] = grLoadSprite(path, alpha[0] ? alpha : nullptr, 0);
        // A size of 0 in the section is filled from the first loaded picture that has one; later
        // pictures find it set and leave it alone.
        if (w == 0) w = sprites[s] ? sprites[s]->width : 0;
        if (h == 0) h = sprites[s] ? sprites[s]->height : 0;
    }
    strCopy(path, iniGetString(iniPath, section, "addSprite"), sizeof path);
    if (path[0]) {
        grFreeSprite(addSprite);
        addSprite = grLoadSprite(path, nullptr, 0);
    }
}
