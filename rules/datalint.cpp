/*
 * Holds the game's INI files against the key definitions and writes each fault to a LintReport.
 * checkAll goes through the known files; scan loads a file, keeps it and passes it down through
 * checkFile, checkSection and checkValue. A value that names a file goes on to checkNamedFile,
 * which may call scan again, so the check follows references from file to file. The sprite, sound
 * and caption names must be gathered before values are checked against them. The mod folder is
 * walked last, because it needs touched_ to hold the paths the other checks met.
 */
#include "rules/datalint.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/files.h"
#include "base/strings.h"
#include "config/language.h"
#include "config/translationcheck.h"
#include "rules/lintnumbers.h"

namespace {

// Raises only the ASCII letters a to z, so "Logo1" becomes "LOGO1" and other bytes stay as they
// are. The name sets and scans_ hold folded names, so a lookup must fold its name too or it will
// miss.
std::string folded(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return out;
}

// Cuts blanks and tabs from the end only; a text of nothing but blanks comes out empty.
std::string trimmedEnd(const std::string& s) {
    size_t e = s.size();
    while (e > 0 && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(0, e);
}

bool endsWithNoCase(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    // The length test must come first: for a text shorter than the tail, s.size() - n would wrap
    // round and substr would throw.
    return s.size() >= n && strCmpNoCase(s.substr(s.size() - n).c_str(), tail) == 0;
}

// Whole numbers as the game takes them: optional blanks and sign, digits, and nothing but blanks after.
bool parseWhole(const std::string& text, double* out) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    // A digit must follow the sign directly, so "-", "+ 5" and an empty text all fail here.
    if (*p < '0' || *p > '9') return false;
    while (*p >= '0' && *p <= '9') ++p;
    while (*p == ' ' || *p == '\t') ++p;
    // Anything left over fails the text: "12.5" stops at the point and "0x10" at the x. What
    // reaches strtod is therefore plain decimal digits, and a very long number becomes a huge
    // double for the range check to refuse instead of overflowing an integer.
    if (*p) return false;
    *out = std::strtod(start, nullptr);
    return true;
}

bool parseNumber(const std::string& text, double* out) {
    const char* p = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise condemn a good number.
    errno = 0;
    double v = std::strtod(p, &end);
    // end == p means no number was found at all. ERANGE catches values such as 1e999, and isfinite
    // turns away "inf" and "nan", which strtod accepts as numbers.
    if (end == p || errno == ERANGE || !std::isfinite(v)) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end) return false;
    *out = v;
    return true;
}

// What the game reads from a value that is not a clean number, for the message.
std::string readsAs(const std::string& text, bool whole) {
    // strtol and strtod stop at the first character they cannot use: "12abc" gives 12, "abc" gives
    // 0, and "2.5" read as a whole number gives 2.
    char out[48];
    if (whole)
        std::snprintf(out, sizeof out, "%ld", std::strtol(text.c_str(), nullptr, 10));
    else
        std::snprintf(out, sizeof out, "%g", std::strtod(text.c_str(), nullptr));
    return out;
}

// Counts the single-letter insertions, deletions and replacements that turn a into b, keeping one
// row of the usual table instead of all of it. "TRAK" to "TRACK" is 1. Case counts, so callers
// fold both names first.
size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // The value up and to the left of the cell being worked out. It has to be carried in a
        // variable because the row is overwritten in place.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            // On the right-hand side row[j] is still the previous row's value (drop a letter of
            // a), while row[j - 1] already belongs to this row (add a letter of b). The diagonal
            // costs nothing when the letters agree.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1] ? 1 : 0)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool isImageName(const std::string& s) {
    return endsWithNoCase(s, ".tga") || endsWithNoCase(s, ".jpg") || endsWithNoCase(s, ".jpeg");
}

bool isSoundName(const std::string& s) {
    return endsWithNoCase(s, ".wav") || endsWithNoCase(s, ".ogg");
}

const char* const kWidgetTypes[] = {"sprite",  "ieButton", "switch",      "switchselect", "checkbutton",
                                    "text",    "ieEdit",   "progress",    "progressVert", "scrollbar",
                                    "AnimWnd", "anim",     "spriteResize"};

}  // namespace

// Opens the file for real instead of asking whether it exists, so a file that is present but
// cannot be opened counts as unreadable.
bool DataLint::readable(const std::string& path) const {
    FILE* f = fileOpen(path.c_str(), 1);
    if (!f) return false;
    fileClose(f);
    return true;
}

std::string DataLint::shown(const std::string& path) const {
    return fileResolvePath(path.c_str());
}

const IniScan* DataLint::scan(const std::string& path, FileKind kind) {
    // The key is the resolved path, folded, so two spellings that lead to the same copy share one
    // scan. The kind is not part of the key: the first call decides how a file is checked.
    const std::string key = folded(shown(path));
    auto it = scans_.find(key);
    if (it != scans_.end()) return it->second.get();
    auto s = std::make_unique<IniScan>();
    // A failed load is not stored, so a later call for the same path tries again.
    if (!s->load(path.c_str(), report_)) return nullptr;
    touched_.insert(s->shown());
    IniScan* raw = s.get();
    // The scan must be stored before checkFile runs. A Geometry key inside data/levels.ini asks
    // for that same file while it is being checked, and finds it here instead of loading it again
    // without end. The raw pointer stays good after the move, since the map owns the object and no
    // entry is removed.
    scans_[key] = std::move(s);
    checkFile(*raw, kind);
    return raw;
}

void DataLint::collectNames() {
    if (namesCollected_) return;
    // Set before the scans below, so that a call arriving here while they run returns at once.
    namesCollected_ = true;
    for (const char* lib : {"data/sprmenu.ini", "data/bubbles/bubbles.ini"})
        if (const IniScan* s = scan(lib, FileKind::SpriteLib))
            for (const IniSectionLines& sec : s->sections) spriteNames_.insert(folded(sec.name));
    for (const char* lib : {"data/snd/snd1.ini", "data/snd/snd2.ini"})
        if (const IniScan* s = scan(lib, FileKind::SoundLib))
            for (const IniSectionLines& sec : s->sections)
                if (strCmpNoCase(sec.name.c_str(), "main") != 0) soundNames_.insert(folded(sec.name));
    // Keys are stored with their leading #, the form in which checkValue looks them up: a value
    // #play folds to #PLAY and is compared whole.
    if (const IniScan* s = scan("data/translation.ini", FileKind::Translation))
        for (const IniKeyLine& k : s->global) captions_.insert(folded(k.key));
    // A mod's table is laid over the game's key by key.
    if (fileModHolds("data/translation.ini")) {
        IniScan game;
        // Takes whatever loading the game's own table reports and is then dropped; only the keys
        // of that table are wanted here.
        LintReport quiet;
        if (game.load(fileGameCopy("data/translation.ini").c_str(), quiet))
            for (const IniKeyLine& k : game.global) captions_.insert(folded(k.key));
    }
}

void DataLint::checkAll() {
    collectNames();
    for (const KnownFile& f : knownDataFiles()) {
        std::string path = f.path;
        size_t at = path.find("%d");
        // A fixed path must exist, except that a missing data/gallery/gallery.ini is not reported
        // here.
        if (at == std::string::npos) {
            // The player's settings are theirs to keep, not the data's.
            if (f.kind == FileKind::GameSettings) continue;
            // A mod's copy that cannot be read is told below, with why.
            if (!scan(path, f.kind) && f.kind != FileKind::GameSettings && !fileModHolds(f.path) &&
                strCmpNoCase(f.path, "data/gallery/gallery.ini") != 0)
                report_.error(shown(path), 0, "the file is missing, expected %s", dataFileDef(f.kind).what);
            continue;
        }
        // Numbered files may have gaps: the result of scan is ignored, so a missing number raises
        // no error here.
        for (int i = 0; i <= 9; ++i) {
            // at + 2 steps over the two characters of "%d": "a/b%d.ini" with i = 4 becomes
            // "a/b4.ini".
            std::string numbered = path.substr(0, at) + std::to_string(i) + path.substr(at + 2);
            scan(numbered, f.kind);
        }
    }
    // Checked by its fixed path with the same limits as a Points2 file, and marked as touched so
    // that a mod's copy counts as read.
    if (readable("data/maps/maps.p")) {
        touched_.insert(shown("data/maps/maps.p"));
        lintPointFile("data/maps/maps.p", 2, 40, report_);
    }
    // Each language's table, line by line (what each lacks is the text check's to tell).
    for (const std::string& code : languagesPresent())
        if (code != kEnglish) scan(languageTable(code.c_str()), FileKind::Translation);
    // Only the data folder within the mod is walked; files beside it are not looked at.
    if (const char* mod = fileModFolder()) checkModFolder(mod, "data");
}

void DataLint::checkModFolder(const std::string& folder, const std::string& relative) {
    DIR* d = opendir((folder + "/" + relative).c_str());
    // A folder that cannot be opened is passed over without a message.
    if (!d) return;
    std::vector<std::string> names;
    while (dirent* e = readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    closedir(d);
    // readdir promises no order, so sorting keeps the report the same from run to run. The names
    // are all read and the folder closed before the walk goes deeper, so nested folders do not
    // pile up open handles.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string rel = relative + "/" + name, full = folder + "/" + rel;
        struct stat st;
        // lstat describes a link itself, not its target. A link to a folder is therefore not taken
        // for a folder below, and the walk cannot run in circles through one.
        if (lstat(full.c_str(), &st) != 0) continue;
        struct stat game;
        const std::string gameCopy = fileGameCopy(rel.c_str());
        const bool gameHasFile = stat(gameCopy.c_str(), &game) == 0 && S_ISREG(game.st_mode);
        if (S_ISDIR(st.st_mode)) {
            if (gameHasFile)
                report_.error(full, 0,
                              "is a folder where the game reads the file %s, so the game reads no %s "
                              "at all (not the game's copy), expected a file",
                              rel.c_str(), rel.c_str());
            checkModFolder(folder, rel);
            continue;
        }
        // Asks with the relative path, the way the game names the file, not with the full path
        // inside the mod folder.
        if (!readable(rel)) {
            report_.error(full, 0,
                          "cannot be read (%s), so the game reads no %s at all (not the game's copy), "
                          "expected a regular file it may read",
                          S_ISLNK(st.st_mode)   ? "a link the game does not follow"
                          : S_ISREG(st.st_mode) ? "no permission"
                                                : "not a regular file",
                          rel.c_str());
            continue;
        }
        // A file is in use if it stands in for one of the game's or if an earlier check came
        // across it; the warning needs both to be untrue.
        if (!gameHasFile && !touched_.count(shown(rel)))
            report_.warning(full, 0,
                            "the game never reads this file: no key names it and it replaces no file of "
                            "the game, expected a file named where the game looks");
    }
}

void DataLint::checkFile(const IniScan& file, FileKind kind) {
    // These three kinds are the ones collectNames itself scans. Every other kind may hold values
    // that name a sprite, sound or caption, so the sets must be filled before its sections are
    // checked.
    if (kind != FileKind::SpriteLib && kind != FileKind::SoundLib && kind != FileKind::Translation)
        collectNames();
    const FileDef& def = dataFileDef(kind);
    if (kind == FileKind::Translation) {
        for (const IniKeyLine& k : file.global)
            if (k.key[0] != '#')
                report_.warning(file.shown(), k.line,
                                "caption key %s is never looked up, expected #%s (a caption "
                                "names its text by #KEY)",
                                k.key.c_str(), k.key.c_str());
    } else {
        for (const IniKeyLine& k : file.global)
            report_.warning(file.shown(), k.line,
                            "%s stands before the first section and is never read, "
                            "expected it under a [section]",
                            k.key.c_str());
    }
    for (const IniSectionLines& s : file.sections)
        if (s.readable) checkSection(file, s, def);
}

void DataLint::checkSection(const IniScan& file, const IniSectionLines& section, const FileDef& def) {
    // A second section of a name was reported where it stands; its keys are never read.
    if (file.section(section.name.c_str()) != &section) return;
    const SectionDef* sdef = sectionDefFor(def, section.name.c_str());
    if (!sdef) {
        std::string names;
        // Builds the list for the message: definitions named "main" and "%d" give "[main], a
        // number". The nameless definition covers lines outside any section, so it is left out.
        for (const SectionDef& s : def.sections) {
            if (!s.name[0]) continue;
            if (!names.empty()) names += ", ";
            names += s.name[0] == '%' ? "a number" : std::string("[") + s.name + "]";
        }
        report_.warning(file.shown(), section.line, "section [%s] is never read, expected %s",
                        section.name.c_str(), names.c_str());
        return;
    }
    for (const IniKeyLine& k : section.keys) {
        if (section.find(k.key.c_str()) != &k) continue;  // a second key, reported where it stands
        const KeyDef* kdef = keyDefFor(*sdef, k.key.c_str());
        if (!kdef) {
            // The closest known name: most typos are a letter or two off.
            std::string best;
            // The comparison below is strict, so only names one or two edits away are offered, and
            // the first of equally close names wins. Numbered keys are spelt out by keyNames, so
            // "trak0" finds "track0" at distance 1.
            size_t bestDistance = 3;
            for (const KeyDef& d : sdef->keys)
                for (const std::string& name : keyNames(d))
                    if (size_t dist = editDistance(folded(k.key), folded(name)); dist < bestDistance)
                        bestDistance = dist, best = name;
            if (!best.empty())
                report_.warning(file.shown(), k.line,
                                "unknown key %s in [%s], expected a key of %s (did you mean %s?)",
                                k.key.c_str(), section.name.c_str(), sdef->what, best.c_str());
            else
                report_.warning(file.shown(), k.line,
                                "unknown key %s in [%s] is never read, expected a key of %s", k.key.c_str(),
                                section.name.c_str(), sdef->what);
            continue;
        }
        checkValue(file, k, *kdef);
    }
    for (const KeyDef& d : sdef->keys) {
        if (!d.required) continue;
        // A required key with nothing but blanks after it counts as absent. The error points at
        // the key's own line if there is one, otherwise at the section's.
        const IniKeyLine* k = section.find(d.name);
        if (!k || trimmedEnd(k->value).empty())
            report_.error(file.shown(), k ? k->line : section.line, "[%s] has no %s, expected %s=%s",
                          section.name.c_str(), d.name, d.name, keyExpectation(d).c_str());
    }
}

void DataLint::checkValue(const IniScan& file, const IniKeyLine& k, const KeyDef& def) {
    // Numbers are judged without their trailing blanks, but names are looked up below through
    // k.value as it stands, so a blank at the end of a name can make it miss.
    const std::string value = trimmedEnd(k.value);
    // An empty value is no fault in itself; checkSection reports it when the key is required.
    if (value.empty()) return;
    const char* key = k.key.c_str();
    const std::string expected = keyExpectation(def);
    const bool whole = def.kind == ValueKind::Whole;
    if (whole || def.kind == ValueKind::Number) {
        double v = 0;
        if (!(whole ? parseWhole(value, &v) : parseNumber(value, &v))) {
            double asNumber;
            // Tells a fraction from plain text: for a whole-number key "2.5" is not a whole
            // number, while "abc" is not a number.
            const char* what =
                whole && parseNumber(value, &asNumber) ? "is not a whole number" : "is not a number";
            report_.error(file.shown(), k.line, "%s=%s %s (the game reads %s), expected %s", key,
                          value.c_str(), what, readsAs(value, whole).c_str(), expected.c_str());
            return;
        }
        // Both ends of the range are allowed. The multiple is tested only for values in range, and
        // 0 means there is none: with 25 to 600000 in steps of 25, 20 is out of range and 130
        // fails with a remainder of 5.
        if (v < def.lo || v > def.hi)
            report_.error(file.shown(), k.line, "%s=%s is out of range, expected %s", key, value.c_str(),
                          expected.c_str());
        else if (def.multiple && std::fmod(v, def.multiple) != 0)
            report_.error(file.shown(), k.line, "%s=%s is not a multiple of %d, expected %s", key,
                          value.c_str(), def.multiple, expected.c_str());
        return;
    }
    switch (def.kind) {
        case ValueKind::Caption:
            // Text without a leading # is shown as written and passes. Until the names are
            // collected captions_ is empty, and without that guard each #KEY would be reported.
            if (value[0] == '#' && namesCollected_ && !captions_.count(folded(k.value)))
                report_.error(file.shown(), k.line,
                              "%s=%s has no line in the translation table, expected %s=text before the first "
                              "section of data/translation.ini",
                              key, k.value.c_str(), k.value.c_str());
            return;
        case ValueKind::Section:
        case ValueKind::TrackSection:
            if (!file.section(k.value.c_str()))
                report_.error(file.shown(), k.line,
                              "%s=%s names no section of this file, expected [%s] in it", key,
                              k.value.c_str(), k.value.c_str());
            return;
        case ValueKind::Geometry: {
            const IniScan* levels = scan("data/levels.ini", FileKind::Levels);
            // scan gives null when data/levels.ini cannot be loaded; then only a section of this
            // file will do.
            if (!file.section(k.value.c_str()) && !(levels && levels->section(k.value.c_str())))
                report_.error(file.shown(), k.line,
                              "%s=%s names no geometry, expected [%s] in data/levels.ini or in this file",
                              key, k.value.c_str(), k.value.c_str());
            return;
        }
        case ValueKind::WidgetType:
            for (const char* t : kWidgetTypes)
                if (strCmpNoCase(t, k.value.c_str()) == 0) return;
            report_.error(file.shown(), k.line, "type=%s is no widget kind, so nothing is made, expected %s",
                          k.value.c_str(), expected.c_str());
            return;
        case ValueKind::Text:
            return;
        // The kinds left over name a file or, for Image and SoundName, possibly a library entry.
        default:
            checkNamedFile(file, k, def, k.value);
    }
}

void DataLint::checkNamedFile(const IniScan& file, const IniKeyLine& k, const KeyDef& def,
                              const std::string& name) {
    const char* key = k.key.c_str();
    const std::string expected = keyExpectation(def);
    // Library names are tried before the disk, so a known sprite or sound is accepted without
    // opening a file.
    if (def.kind == ValueKind::Image && spriteNames_.count(folded(name))) return;
    if (def.kind == ValueKind::SoundName && soundNames_.count(folded(name))) return;
    if (!readable(name)) {
        const std::string bare = trimmedEnd(name);
        // A bare word is a name the libraries were meant to hold, not a file.
        const bool word = name.find_first_of("./\\") == std::string::npos;
        // The order matters: a bare word such as "logo" is first taken for a missing library
        // entry, while "img/logo.tga" is taken for a file. The trailing blank is blamed only if
        // the name without it can be opened.
        const char* what =
            def.kind == ValueKind::Image && word       ? "names no sprite of the sprite libraries"
            : def.kind == ValueKind::SoundName && word ? "names no sound of the sound libraries"
            : bare != name && readable(bare) ? "names a file that does not exist (the name ends in a blank)"
                                             : "names a file that does not exist";
        report_.error(file.shown(), k.line, "%s=%s %s, expected %s", key, name.c_str(), what,
                      expected.c_str());
        return;
    }
    touched_.insert(shown(name));
    const bool image =
        def.kind == ValueKind::Image || def.kind == ValueKind::ImageFile || def.kind == ValueKind::FontImage;
    if (image && !isImageName(name))
        report_.error(file.shown(), k.line, "%s=%s is not a TGA or JPEG file, expected %s", key, name.c_str(),
                      expected.c_str());
    if ((def.kind == ValueKind::SoundFile || def.kind == ValueKind::SoundName) && !isSoundName(name))
        report_.error(file.shown(), k.line, "%s=%s is not a WAV or Ogg Vorbis file, expected %s", key,
                      name.c_str(), expected.c_str());
    if (def.kind == ValueKind::FontImage) {
        // "data/f.tga" gives "data/f.fh". With no dot in the name, find_last_of returns npos,
        // substr keeps the whole name and .fh is added to it.
        std::string metrics = name.substr(0, name.find_last_of('.')) + ".fh";
        if (!readable(metrics))
            report_.error(file.shown(), k.line, "%s=%s has no metrics file %s beside it, expected %s", key,
                          name.c_str(), metrics.c_str(), expected.c_str());
        else
            touched_.insert(shown(metrics));
    }
    // Each named file is checked once, however many keys name it.
    if (!checkedFiles_.insert(folded(shown(name))).second) return;
    // The tests above run for each key that names the file; the content checks here run once,
    // under the kind of the key that came first.
    switch (def.kind) {
        case ValueKind::TrackFile:
            lintTrackFile(name.c_str(), true, report_);
            break;
        case ValueKind::PathFile:
            lintTrackFile(name.c_str(), false, report_);
            break;
        case ValueKind::Points2:
            lintPointFile(name.c_str(), 2, 40, report_);
            break;
        case ValueKind::Points4:
            lintPointFile(name.c_str(), 4, 20, report_);
            break;
        case ValueKind::SequenceFile:
            lintSequenceFile(name.c_str(), report_);
            break;
        case ValueKind::BossFile:
            // The boss file goes through the whole check itself and may name more files. Files
            // that name each other still come to an end, because checkedFiles_ lets each one
            // through here only once.
            scan(name, FileKind::Boss);
            break;
        case ValueKind::AnimKeyFile:
            scan(name, FileKind::AnimKeys);
            break;
        default:
            break;
    }
}
