#pragma once
// Every kind of data file the game reads, the sections it looks for in each and the keys it reads there,
// with the values it accepts. The data check holds each line of a file against this; the modder's guide
// documents the same keys.
#include <string>
#include <vector>

enum class ValueKind {
    Whole,         // a whole number in [lo, hi]
    Number,        // a number in [lo, hi]
    Text,          // shown or used as it stands
    Caption,       // a text, or #KEY for the translation table's line of that key
    Image,         // an image file, or the name of a sprite of a sprite library
    ImageFile,     // an image file (alpha images, the entries of a sprite library)
    FontImage,     // a font's glyph image, with its metrics file (.fh) beside it
    SoundFile,     // a WAV or Ogg Vorbis file
    SoundName,     // a sound of the sound libraries, or a sound file
    TrackFile,     // a level's track
    PathFile,      // a boss's path: a track file
    Points2,       // a point file of x, y entries
    Points4,       // a point file of x, y, ex, ey entries
    SequenceFile,  // a fixed colour sequence
    BossFile,      // a boss description
    AnimKeyFile,   // the key positions of a moving widget
    Section,       // another section of the same file
    Geometry,      // a geometry section of data/levels.ini (or of the mode file itself)
    TrackSection,  // a track section of data/levels.ini (or of the mode file itself)
    WidgetType,    // one of the widget kinds
};

struct KeyDef {
    const char* name;
    ValueKind kind;
    double lo = 0, hi = 0;     // numbers only
    int multiple = 0;          // whole numbers only: the value must be a multiple of this
    const char* unit = "";     // shown after the range: "ms", "units a tick"
    int first = 0, count = 0;  // count > 0: the keys name<first> .. name<first+count-1>
    bool required = false;
};

// `name` is a section name; "%d" stands for a section named by a number, "*" for any other section, and
// "" for the lines before the first section (the translation table's captions).
struct SectionDef {
    const char* name;
    const char* what;  // "a level", "a widget": for messages
    std::vector<KeyDef> keys;
};

enum class FileKind {
    ModeFile,
    Levels,
    Boss,
    SpriteLib,
    SoundLib,
    Music,
    Translation,
    FishKinds,
    Hero,
    Screen,
    AnimKeys,
    GameSettings,
};

struct FileDef {
    FileKind kind;
    const char* what;  // "a mode file": for messages
    std::vector<SectionDef> sections;
};

const FileDef& dataFileDef(FileKind kind);

// The INI files the game opens by a fixed name, with their kinds. "%d" in a path stands for 0 .. 9.
struct KnownFile {
    const char* path;
    FileKind kind;
};
const std::vector<KnownFile>& knownDataFiles();

// The section definition that covers `section` in a file of `def`; null when the file has none for it.
const SectionDef* sectionDefFor(const FileDef& def, const char* section);
// The definition of `key` in `section`; null when the game never reads such a key there.
const KeyDef* keyDefFor(const SectionDef& section, const char* key);
// The key names a definition covers, spelt out (track0, track1, track2).
std::vector<std::string> keyNames(const KeyDef& key);
// "a whole number from 1 to 1000", "a multiple of 25 ms from 25 to 600000 ms", "an image file" ...
std::string keyExpectation(const KeyDef& key);
