/*
 * Splits INI text into sections and keys while keeping the line each stands on, so that later
 * checks can name it. One pass over the text fills the lines before the first header and then the
 * section list, each key going to the section opened last. Faults are reported as they are met and
 * the pass goes on with the next line. Lookups ignore letter case and return the first match, so
 * duplicates are kept but never found by name.
 */
#include "rules/lintini.h"

#include <cstdint>

#include "base/files.h"
#include "base/strings.h"

namespace {

// A zero byte counts as a blank here, next to space and tab.
bool isPad(char c) {
    return c == ' ' || c == '\t' || c == 0;
}

// Longer text becomes 37 characters plus three dots, which is 40 in all.
std::string shortened(const std::string& text) {
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

}  // namespace

const IniKeyLine* IniSectionLines::find(const char* key) const {
    for (const IniKeyLine& k : keys)
        if (strCmpNoCase(k.key.c_str(), key) == 0) return &k;
    return nullptr;
}

bool IniScan::load(const char* path, LintReport& report) {
    std::string text;
    // Nothing is parsed when the file is missing, so an earlier scan's contents stay as they were.
    if (!lintReadFile(path, &text)) return false;
    parse(fileResolvePath(path), text, report);
    return true;
}

void IniScan::parse(const std::string& shownPath, const std::string& text, LintReport& report) {
    shown_ = shownPath;
    // A scan object can be used for several files, so the results of the last one are dropped
    // first.
    global.clear();
    sections.clear();
    size_t pos = 0;
    int line = 1;
    while (pos < text.size()) {
        size_t end = pos;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        std::string raw = text.substr(pos, end - pos);
        // The line number is saved before the line end is consumed, since every report below is
        // about this line and not the next.
        const int here = line;
        // CR LF is one line end; a lone CR or LF is one too.
        if (end < text.size()) {
            if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
            ++end;
            ++line;
        }
        pos = end;

        size_t b = 0;
        while (b < raw.size() && (raw[b] == ' ' || raw[b] == '\t')) ++b;
        std::string s = raw.substr(b);
        // Blank lines and comments are dropped after leading blanks are cut, so an indented ; is
        // still a comment.
        if (s.empty() || s[0] == ';') continue;
        if (s[0] == '[') {
            size_t close = s.find(']');
            if (close == std::string::npos) {
                report.error(shown_, here, "broken section header \"%s\", expected [name]",
                             shortened(s).c_str());
                // The broken header still opens a section, marked unreadable. Without it the keys
                // below would be added to the section before and reported as duplicates there.
                sections.push_back({s, here, {}, false});
                continue;
            }
            // The name ends at the first ']' and whatever follows on the line is ignored.
            std::string name = s.substr(1, close - 1);
            if (name.empty()) {
                report.error(shown_, here, "empty section header [], expected [name]");
                sections.push_back({s, here, {}, false});
                continue;
            }
            if (isPad(name.front()) || isPad(name.back())) {
                // For [ a ] the name is " a " and the report suggests [a]. A name of blanks alone
                // has no first character to find, so the suggestion is empty.
                size_t first = name.find_first_not_of(" \t");
                size_t last = name.find_last_not_of(" \t");
                std::string bare = first == std::string::npos ? "" : name.substr(first, last - first + 1);
                report.error(shown_, here,
                             "section header [%s] has blanks inside the brackets, expected [%s]",
                             name.c_str(), bare.c_str());
            }
            // The lookup comes before the new section is added, so it can only find an earlier
            // one. The pointer must not be used after the push_back below, which may move the
            // sections.
            if (const IniSectionLines* first = section(name.c_str()))
                report.warning(shown_, here,
                               "a second [%s] is never read, expected each section once (the first is at "
                               "line %d)",
                               name.c_str(), first->line);
            sections.push_back({name, here, {}});
            continue;
        }
        size_t eq = s.find('=');
        if (eq == std::string::npos) {
            report.error(shown_, here,
                         "\"%s\" is not a key=value line, expected key=value, [section] or a ; comment",
                         shortened(s).c_str());
            continue;
        }
        // Blanks before '=' are not part of the key: "speed = 5" gives the key "speed".
        size_t keyEnd = eq;
        while (keyEnd > 0 && isPad(s[keyEnd - 1])) --keyEnd;
        if (keyEnd == 0) {
            report.error(shown_, here, "\"%s\" has no key before '=', expected key=value",
                         shortened(s).c_str());
            continue;
        }
        // Every '=' and blank in a row is skipped, so "speed == 5" gives the value "5", and
        // "speed=" gives an empty one.
        size_t v = eq;
        while (v < s.size() && (s[v] == '=' || isPad(s[v]))) ++v;
        IniKeyLine k{s.substr(0, keyEnd), s.substr(v), here};
        std::vector<IniKeyLine>& into = sections.empty() ? global : sections.back().keys;
        // This points into the list that the new key joins at the end of the loop, so it is used
        // up before that push_back can move the entries.
        const IniKeyLine* earlier = nullptr;
        for (const IniKeyLine& e : into)
            if (strCmpNoCase(e.key.c_str(), k.key.c_str()) == 0) {
                earlier = &e;
                break;
            }
        if (earlier)
            report.warning(
                shown_, here,
                "a second %s in %s%s%s is never read, expected each key once (the first is at line %d)",
                k.key.c_str(), sections.empty() ? "the lines before the first section" : "[",
                sections.empty() ? "" : sections.back().name.c_str(), sections.empty() ? "" : "]",
                earlier->line);
        // The warning changes nothing in the scan: the value is stored at full length.
        if (k.value.size() > 255)
            report.warning(shown_, here,
                           "the value of %s is cut to its first 255 characters, expected at most 255",
                           k.key.c_str());
        into.push_back(std::move(k));
    }
}

const IniSectionLines* IniScan::section(const char* name) const {
    for (const IniSectionLines& s : sections)
        if (s.readable && strCmpNoCase(s.name.c_str(), name) == 0) return &s;
    return nullptr;
}

const IniKeyLine* IniScan::key(const char* sectionName, const char* keyName) const {
    const IniSectionLines* s = section(sectionName);
    return s ? s->find(keyName) : nullptr;
}

int IniScan::lineOf(const char* sectionName, const char* keyName) const {
    const IniSectionLines* s = section(sectionName);
    if (!s) return 0;
    if (keyName)
        if (const IniKeyLine* k = s->find(keyName)) return k->line;
    return s->line;
}
