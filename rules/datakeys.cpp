/*
 * Describes which sections and keys the game's data files may hold, with the kind, range and unit
 * of their values, and phrases those rules as text. A caller goes from a path's FileKind to its
 * FileDef, then through sectionDefFor and keyDefFor to one KeyDef, and keyExpectation words what
 * that key accepts. Both tables are built on first use and kept for the rest of the run, so
 * references and pointers into them stay valid. No data file is opened here.
 */
#include "rules/datakeys.h"

#include <cstdio>
#include <cstdlib>

#include "base/strings.h"
#include "config/herolines.h"

namespace {

// Both ends of the range are allowed values. A `multiple` of 0 means no step is asked for;
// otherwise keyExpectation words the rule as a multiple, as for BonusTrack with 25. `unit` is the
// text that follows the range.
KeyDef whole(const char* name, double lo, double hi, const char* unit = "", int multiple = 0) {
    KeyDef k{name, ValueKind::Whole, lo, hi};
    k.unit = unit;
    k.multiple = multiple;
    return k;
}
// Differs from whole() in its kind, which admits fractions, and in having no step.
KeyDef number(const char* name, double lo, double hi, const char* unit = "") {
    KeyDef k{name, ValueKind::Number, lo, hi};
    k.unit = unit;
    return k;
}
// For values judged by their kind alone: lo and hi keep the defaults of KeyDef, and keyExpectation
// does not print them for these kinds.
KeyDef ref(const char* name, ValueKind kind) {
    return KeyDef{name, kind};
}
// Works on its own copy and returns it, so it can wrap another helper's result inside a table, as
// in required(whole(...)).
KeyDef required(KeyDef k) {
    k.required = true;
    return k;
}
// Turns one name into a numbered family. A count above 0 is what makes keyDefFor look for a number
// after the name: first 0 and count 3 on `track` stand for track0, track1 and track2, and the bare
// name no longer matches this entry.
KeyDef indexed(KeyDef k, int first, int count) {
    k.first = first;
    k.count = count;
    return k;
}

// Used with both signs for positions, so negative ones are accepted, and as the upper end alone
// where a value starts at 0, as for LayerStart.
constexpr double kCoord = 32767;
constexpr double kScore = 10000000;

// Keys of a numbered level section in a mode file. Only those wrapped in required() are marked as
// needed; the rest may be absent. The upper end of 8 for the colour counts agrees with
// GameRules::newChainColour, which cuts larger counts to 8 before it indexes its bias table.
std::vector<KeyDef> levelKeys() {
    return {
        required(ref("level", ValueKind::Geometry)),
        whole("xmul", -1, 1),
        whole("ymul", -1, 1),
        whole("TimeGamePlay", 1000, 3600000, "ms"),
        required(whole("nElem", 1, 1000, "pearls")),
        whole("nShot", 0, 1000, "shots"),
        whole("nStar", 0, 20, "star pearls"),
        number("VelocityStartMin", 0, 32, "units a tick"),
        number("VelocityStartMax", 0, 32, "units a tick"),
        required(number("vMinStart", 0, 10, "units a tick")),
        required(number("vMaxStart", 0, 10, "units a tick")),
        number("vMinFinish", 0, 10, "units a tick"),
        number("vMaxFinish", 0, 10, "units a tick"),
        whole("BonusStart", 0, 11, "bonus kinds"),
        whole("BonusFinish", 0, 11, "bonus kinds"),
        whole("BonusTrack", 0, 600000, "ms", 25),
        whole("BonusGun", 0, 32767),
        required(whole("BubbleStart", 1, 8, "colours")),
        whole("BubbleFinish", 0, 8, "colours"),
        ref("boss", ValueKind::BossFile),
        ref("fgun", ValueKind::SequenceFile),
        whole("scoreStars", 0, kScore, "points"),
        ref("puzzlepoint", ValueKind::Points4),
        whole("live", 0, 1),
        ref("livepoint", ValueKind::Points2),
        whole("scoreLive", 0, kScore, "points"),
    };
}

// Geometry and track sections share one name space, in data/levels.ini or a mode file.
std::vector<KeyDef> geometryKeys() {
    // `track` stands here twice on purpose: followed by 0 to 2 it names a track section, and alone
    // it names a track file. The two cannot be confused, because the numbered entry refuses a key
    // without digits and the plain one compares the whole key.
    return {
        whole("xgun", -kCoord, kCoord, "pixels"),
        whole("ygun", -kCoord, kCoord, "pixels"),
        ref("back", ValueKind::Image),
        ref("flevel", ValueKind::SequenceFile),
        indexed(ref("track", ValueKind::TrackSection), 0, 3),
        ref("track", ValueKind::TrackFile),
        whole("xsFinish", -1, 1),
        whole("ysFinish", -1, 1),
        whole("xFinish", -kCoord, kCoord, "pixels"),
        whole("yFinish", -kCoord, kCoord, "pixels"),
        indexed(whole("LayerStart", 0, kCoord, "track units"), 0, 4),
        indexed(whole("LayerFinish", 0, kCoord, "track units"), 0, 4),
    };
}

// One set serves all four animation sections of a boss file, so a key added here is accepted in
// each of them.
std::vector<KeyDef> bossStateKeys() {
    return {
        ref("name", ValueKind::Image),        whole("time", 0, 60000, "ms"),
        whole("length", 0, 1000, "frames"),   whole("sprx", -1024, 1024, "pixels"),
        whole("spry", -1024, 1024, "pixels"),
    };
}

// Every widget kind reads the common keys; the others belong to one kind or one screen, and a screen file
// may hold any of them.
std::vector<KeyDef> widgetKeys() {
    std::vector<KeyDef> keys = {
        ref("type", ValueKind::WidgetType),
        whole("x", -kCoord, kCoord, "pixels"),
        whole("y", -kCoord, kCoord, "pixels"),
        whole("xs", -kCoord, kCoord, "pixels"),
        whole("ys", -kCoord, kCoord, "pixels"),
        ref("name", ValueKind::Caption),
        whole("select", -3, 3),
        whole("xalign", -kCoord, kCoord),
        ref("sndNormalActive", ValueKind::SoundName),
        ref("sndActivePress", ValueKind::SoundName),
        ref("font", ValueKind::FontImage),
        ref("addSprite", ValueKind::Image),
        whole("state", 0, 3),
        number("value", -1e9, 1e9),
        whole("check", 0, 1),
        ref("prompt", ValueKind::Section),
        indexed(ref("", ValueKind::Section), 0, 15),
        whole("begin", -kCoord, kCoord, "pixels"),
        whole("finish", -kCoord, kCoord, "pixels"),
        whole("length", 0, 1000, "frames"),
        whole("time", 0, 600000, "ms"),
        ref("animkey", ValueKind::AnimKeyFile),
        whole("dx", -kCoord, kCoord, "pixels"),
        whole("dy", -kCoord, kCoord, "pixels"),
        // The picture ids of the stage, map, shop and player list screens.
        whole("stage", 0, 60),
        whole("level", 0, 40, "levels"),
        whole("NumbStar", 0, 20, "stars"),
        whole("nStart", 0, 100000, "stars"),
        whole("nDelta", 0, 100000, "stars"),
        ref("sprBonus", ValueKind::Image),
        ref("sprBonusIgnore", ValueKind::Image),
        ref("about", ValueKind::Caption),  // a shop row's name and what a star of it adds
        whole("iMaxShow", 1, 16, "rows"),
        whole("iDifference", -kCoord, kCoord, "pixels"),
        whole("xInter", -kCoord, kCoord, "pixels"),
        whole("yInter", -kCoord, kCoord, "pixels"),
        ref("selector", ValueKind::Image),
        // The on-screen keyboard of the name entry: the gap between its keys, how far the dialog above it
        // moves up, its keys' pictures and the captions of its wide keys.
        whole("gap", 0, 32, "pixels"),
        whole("lift", -kCoord, kCoord, "pixels"),
        ref("key", ValueKind::Section),
        ref("shift", ValueKind::Caption),
        ref("page", ValueKind::Caption),
        ref("delete", ValueKind::Caption),
        ref("ok", ValueKind::Caption),
        // The controls page: its pad line, the pictures and fonts of its table, and each row's controls.
        ref("connected", ValueKind::Caption),
        ref("none", ValueKind::Caption),
        ref("round", ValueKind::Image),
        ref("long", ValueKind::Image),
        ref("dpad", ValueKind::Image),
        ref("stick", ValueKind::Image),
        ref("textfont", ValueKind::FontImage),
        ref("keys", ValueKind::Text),
    };
    // These keys differ only in name, so a further picture needs just another string in the list.
    // Keys are compared whole, so `leftnormal` does not collide with `left` or `normal`.
    for (const char* image : {"ignore", "normal", "active", "press", "leftignore", "leftnormal", "leftactive",
                              "leftpress", "rightignore", "rightnormal", "rightactive", "rightpress"})
        keys.push_back(ref(image, ValueKind::Image));
    // The alpha pictures take the stricter kind: an image file, not a sprite of a library.
    for (const char* alpha : {"aignore", "anormal", "aactive", "apress"})
        keys.push_back(ref(alpha, ValueKind::ImageFile));
    for (const char* piece : {"left", "right", "top", "bottom", "center", "cor_top_left", "cor_top_right",
                              "cor_bot_left", "cor_bot_right"})
        keys.push_back(ref(piece, ValueKind::Image));
    return keys;
}

// The hero's messages: three lines each, under these names in the translation table's [hero].
std::vector<KeyDef> heroMessageKeys() {
    std::vector<KeyDef> keys;
    // Null entries in the name list are passed over. A name gets the numbers 1 to 3, not 0 to 2 as
    // most of the numbered families here would with the same count.
    for (const char* m : kHeroMessageNames)
        if (m) keys.push_back(indexed(ref(m, ValueKind::Text), 1, 3));
    return keys;
}

// Builds the whole table: for each file kind a description and its sections, and for each section
// a description and its keys. A section name is literal, `%d` for a name made of digits, or `*`
// for what the others do not take. A new file kind needs an entry here, or dataFileDef answers
// with the first one.
std::vector<FileDef> buildDefs() {
    // `name` has two meanings here: alone it is the sound file, and as name0 to name7 it points to
    // other sections of the library.
    std::vector<KeyDef> sound = {
        ref("name", ValueKind::SoundFile),
        whole("loop", 0, 1),
        number("pan", -1, 1),
        number("maxvolume", 0, 1),
        number("minvolume", 0, 1),
        number("maxfrq", 0, 4),
        number("minfrq", 0, 4),
        number("r", 0, 1000),
        indexed(ref("name", ValueKind::Section), 0, 8),
    };
    // The same keys describe the geometry sections of data/levels.ini, so a mode file can carry
    // its own geometry or track under the same rules.
    std::vector<KeyDef> levelAndGeometry = geometryKeys();
    // ModeFile must stay first as long as dataFileDef falls back to the front entry. Key names are
    // matched letter for letter apart from case, `lenght` included, so a changed spelling makes
    // the key unknown to keyDefFor. PeriodAttack starts at 25 in steps of 25 because Boss::load
    // refuses a period that is not a positive multiple of 25.
    return {
        {FileKind::ModeFile,
         "a mode file",
         {{"multicolors", "the colour bonus", {required(whole("nShotsElem", 1, 20, "wild pearls"))}},
          {"%d", "a level", levelKeys()},
          {"*", "a geometry or track", levelAndGeometry}}},
        {FileKind::Levels, "the level geometry", {{"*", "a geometry or track", geometryKeys()}}},
        {FileKind::Boss,
         "a boss description",
         {{"properties",
           "the boss",
           {ref("track", ValueKind::PathFile), whole("bbx1", -1024, 1024, "pixels"),
            whole("bby1", -1024, 1024, "pixels"), whole("bbx2", -1024, 1024, "pixels"),
            whole("bby2", -1024, 1024, "pixels"), required(whole("PeriodAttack", 25, 600000, "ms", 25)),
            whole("bRect", 0, 1), whole("br", 0, 1)}},
          {"none", "an animation", bossStateKeys()},
          {"stop", "an animation", bossStateKeys()},
          {"move", "an animation", bossStateKeys()},
          {"attack", "an animation", bossStateKeys()}}},
        {FileKind::SpriteLib,
         "a sprite library",
         {{"*",
           "a sprite",
           {required(ref("name", ValueKind::ImageFile)), ref("alpha", ValueKind::ImageFile),
            whole("font", 0, 1), whole("length", 0, 1000, "frames"), whole("time", 0, 600000, "ms")}}}},
        {FileKind::SoundLib, "a sound library", {{"*", "a sound", sound}}},
        {FileKind::Music,
         "the music list",
         {{"*",
           "a piece of music",
           {required(ref("name", ValueKind::SoundFile)), number("maxvolume", 0, 1)}}}},
        {FileKind::Translation,
         "the translation table",
         {{"", "a caption", {}},
          {"game",
           "the playing field's messages",
           {indexed(ref("Combo", ValueKind::Text), 0, 4), indexed(ref("Bonus", ValueKind::Text), 0, 13),
            ref("BestShot", ValueKind::Text), ref("In_a_row", ValueKind::Text)}},
          {"hero", "the hero's messages", heroMessageKeys()}}},
        {FileKind::FishKinds,
         "the fish kinds",
         {{"main", "the school", {whole("number", 0, 11, "kinds")}},
          {"%d",
           "a fish kind",
           {ref("name", ValueKind::Image), ref("name_alpha", ValueKind::ImageFile),
            ref("glow", ValueKind::Image), whole("time", 0, 600000, "ms"), whole("lenght", 0, 1000, "frames"),
            whole("timeGlow", 0, 600000, "ms"), whole("lenghtGlow", 0, 1000, "frames")}}}},
        {FileKind::Hero,
         "the hero",
         {{"*",
           "an animation",
           {ref("name", ValueKind::Image), ref("alpha", ValueKind::ImageFile),
            ref("snd", ValueKind::SoundName), whole("length", 1, 1000, "frames"),
            whole("time", 1, 600000, "ms"), whole("x", -2000, 2000, "pixels"),
            whole("y", -2000, 2000, "pixels")}}}},
        {FileKind::Screen, "a screen layout", {{"*", "a widget", widgetKeys()}}},
        {FileKind::AnimKeys,
         "a widget's key positions",
         {{"%d",
           "a key position",
           {whole("time", 0, 600000, "ms"), whole("x", -kCoord, kCoord, "pixels"),
            whole("y", -kCoord, kCoord, "pixels"), whole("visible", 0, 1)}}}},
        {FileKind::GameSettings,
         "the settings",
         {{"main",
           "the window and the players",
           {ref("name", ValueKind::Text), whole("x", -kCoord, kCoord, "pixels"),
            whole("y", -kCoord, kCoord, "pixels"), whole("xs", 0, kCoord, "pixels"),
            whole("ys", 0, kCoord, "pixels"), whole("FullScreen", 0, 1), whole("iCurrentUser", -1, 15),
            whole("iAll_Users", 0, 16), ref("mod", ValueKind::Text), ref("language", ValueKind::Text)}}}},
    };
}

// Accepts digits only, and at least one: `12` passes, while `-1`, `1a` and an empty name do not.
// Leading zeros pass here; matchesIndexed refuses them itself.
bool isNumberName(const char* s) {
    if (!*s) return false;
    for (; *s; ++s)
        if (*s < '0' || *s > '9') return false;
    return true;
}

// `key` is `def`'s name followed by a number in its range.
bool matchesIndexed(const KeyDef& def, const char* key) {
    const size_t n = std::string(def.name).size();
    std::string k(key);
    // The length test comes first, so a key that is just the name, with no number behind it, is
    // turned away. The name is compared without regard to case.
    if (k.size() <= n || strCmpNoCase(k.substr(0, n).c_str(), def.name) != 0) return false;
    const std::string digits = k.substr(n);
    // Refusing leading zeros leaves one spelling per number, the one keyNames produces. With
    // numbers 0 to 2, `Track2` matches, while `track02` fails here and `track3` fails the range
    // below.
    if (!isNumberName(digits.c_str()) || (digits.size() > 1 && digits[0] == '0')) return false;
    const int i = std::atoi(digits.c_str());
    return i >= def.first && i < def.first + def.count;
}

// Whole values are printed as integers because %g keeps six digits and would turn 10000000 into
// 1e+07. A value such as 0.5 takes the other branch.
std::string plain(double v) {
    char text[32];
    // The cast needs v to fit in a long; the widest bound in these tables is 1e9, which does.
    if (v == double(long(v)))
        std::snprintf(text, sizeof text, "%ld", long(v));
    else
        std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

// The table is built on the first call and shared by later ones, so the reference stays valid and
// must not be treated as a private copy.
const FileDef& dataFileDef(FileKind kind) {
    static const std::vector<FileDef> defs = buildDefs();
    for (const FileDef& d : defs)
        if (d.kind == kind) return d;
    // A kind without an entry gets the mode file's definition, so the caller receives a usable
    // reference but no sign that the kind was not found.
    return defs.front();
}

// Pairs paths with the kind that selects their rules. A path with `%d` stands for a numbered
// family and is returned as it is, so the caller has to fill in the numbers.
const std::vector<KnownFile>& knownDataFiles() {
    static const std::vector<KnownFile> files = {
        {"data/adventure.ini", FileKind::ModeFile},
        {"data/puzzle.ini", FileKind::ModeFile},
        {"data/strategy.ini", FileKind::ModeFile},
        {"data/endless.ini", FileKind::ModeFile},
        {"data/levels.ini", FileKind::Levels},
        {"data/sprmenu.ini", FileKind::SpriteLib},
        {"data/bubbles/bubbles.ini", FileKind::SpriteLib},
        {"data/snd/snd1.ini", FileKind::SoundLib},
        {"data/snd/snd2.ini", FileKind::SoundLib},
        {"data/snd/music.ini", FileKind::Music},
        {"data/translation.ini", FileKind::Translation},
        {"data/beerka/beerka.ini", FileKind::FishKinds},
        {"data/hero.ini", FileKind::Hero},
        {"data/first.ini", FileKind::Screen},
        {"data/main.ini", FileKind::Screen},
        {"data/main_real.ini", FileKind::Screen},
        {"data/menu.ini", FileKind::Screen},
        {"data/options.ini", FileKind::Screen},
        {"data/controls.ini", FileKind::Screen},
        {"data/scores.ini", FileKind::Screen},
        {"data/select.ini", FileKind::Screen},
        {"data/shop.ini", FileKind::Screen},
        {"data/map.ini", FileKind::Screen},
        {"data/name.ini", FileKind::Screen},
        {"data/profile.ini", FileKind::Screen},
        {"data/resume.ini", FileKind::Screen},
        {"data/levelup.ini", FileKind::Screen},
        {"data/exit.ini", FileKind::Screen},
        {"data/dlgabort.ini", FileKind::Screen},
        {"data/dlgclear.ini", FileKind::Screen},
        {"data/dlgdel.ini", FileKind::Screen},
        {"data/dlgexit.ini", FileKind::Screen},
        {"data/interface.ini", FileKind::Screen},
        {"data/help%d.ini", FileKind::Screen},
        {"data/image%d.ini", FileKind::Screen},
        {"data/gallery/gallery.ini", FileKind::Screen},
        {"game.ini", FileKind::GameSettings},
    };
    return files;
}

// A literal or number match returns at once, while `*` is only remembered, so its place in the
// list does not matter. In a mode file `multicolors` finds its own entry, `12` the level entry and
// `reef` the geometry one. The result is null when nothing fits and the file has no `*` entry, as
// for `idle` in a boss file.
const SectionDef* sectionDefFor(const FileDef& def, const char* section) {
    const SectionDef* any = nullptr;
    for (const SectionDef& s : def.sections) {
        if (s.name[0] == '*') {
            any = &s;
        } else if (s.name[0] == '%') {
            // Sits inside the branch so that a pattern entry is not compared as a literal name
            // when the section is no number.
            if (isNumberName(section)) return &s;
        } else if (strCmpNoCase(s.name, section) == 0) {
            return &s;
        }
    }
    return any;
}

// The first fitting entry wins, and null means the section does not know the key. The pointer
// leads into `section`, so it lives only as long as that does.
const KeyDef* keyDefFor(const SectionDef& section, const char* key) {
    for (const KeyDef& k : section.keys)
        if (k.count > 0 ? matchesIndexed(k, key) : strCmpNoCase(k.name, key) == 0) return &k;
    return nullptr;
}

// The counterpart of matchesIndexed: it spells out the names a definition accepts. `Combo` with
// first 0 and count 4 gives Combo0 to Combo3, and a plain key gives just its own name.
std::vector<std::string> keyNames(const KeyDef& key) {
    if (key.count == 0) return {key.name};
    std::vector<std::string> out;
    for (int i = key.first; i < key.first + key.count; ++i) out.push_back(key.name + std::to_string(i));
    return out;
}

// Returns a phrase without a full stop, to be set into a longer message. BonusTrack, for one,
// gives "a multiple of 25 from 0 to 600000 ms".
std::string keyExpectation(const KeyDef& key) {
    // The blank belongs to the unit, so a key without one leaves no trailing space.
    const std::string unit = key.unit[0] ? std::string(" ") + key.unit : "";
    switch (key.kind) {
        case ValueKind::Whole:
            // The step is tested first because a key that has one still needs its range in the
            // same phrase.
            if (key.multiple)
                return "a multiple of " + std::to_string(key.multiple) + " from " + plain(key.lo) + " to " +
                       plain(key.hi) + unit;
            return "a whole number from " + plain(key.lo) + " to " + plain(key.hi) + unit;
        case ValueKind::Number:
            return "a number from " + plain(key.lo) + " to " + plain(key.hi) + unit;
        case ValueKind::Text:
            return "a text";
        case ValueKind::Caption:
            return "a caption, or #KEY of the translation table";
        case ValueKind::Image:
            return "an image file (TGA or JPEG) or a sprite of a sprite library";
        case ValueKind::ImageFile:
            return "an image file (TGA or JPEG)";
        case ValueKind::FontImage:
            return "a font image (TGA) with its .fh metrics file beside it";
        case ValueKind::SoundFile:
            return "a sound file (WAV or Ogg Vorbis)";
        case ValueKind::SoundName:
            return "a sound of data/snd/snd1.ini or data/snd/snd2.ini, or a sound file";
        // Track and path files share one wording, although they remain separate kinds for the
        // caller.
        case ValueKind::TrackFile:
        case ValueKind::PathFile:
            return "a track file";
        case ValueKind::Points2:
            return "a point file of x y entries";
        case ValueKind::Points4:
            return "a point file of x y ex ey entries";
        case ValueKind::SequenceFile:
            return "a fixed sequence file";
        case ValueKind::BossFile:
            return "a boss description file";
        case ValueKind::AnimKeyFile:
            return "a file of key positions";
        case ValueKind::Section:
            return "a section of this file";
        case ValueKind::Geometry:
            return "a geometry section of data/levels.ini or of this file";
        case ValueKind::TrackSection:
            return "a track section of data/levels.ini or of this file";
        case ValueKind::WidgetType:
            return "a widget kind (sprite, ieButton, switch, switchselect, checkbutton, text, ieEdit, "
                   "progress, "
                   "progressVert, scrollbar, AnimWnd, anim, spriteResize)";
    }
    // Reached only by a kind that has no case above. The switch has no default, so a compiler can
    // warn when a new ValueKind is not handled.
    return "";
}
