/*
 * Checks a language's translation table and lists the languages present. The raw file is read
 * first for characters Latin-1 lacks, then its parsed keys are compared with English in both
 * directions, and the placeholders of shared keys are matched. Problems collect in one list in
 * that order; an unreadable or empty table ends the check at once.
 */
#include "config/translationcheck.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "base/files.h"
#include "config/ini.h"
#include "config/language.h"
#include "config/latin1.h"
#include "config/text.h"

namespace {

// Upper-cases a-z only, so keys differing just in case match; section "hero" with key "name" gives
// "HERO]NAME".
std::string folded(const TextKey& k) {
    std::string id = k.section + "]" + k.key;
    for (char& c : id)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return id;
}

// The %-placeholders of a text in order: what the game fills in, each in the order it gives them.
std::string placeholders(const std::string& text) {
    std::string out;
    // Takes each '%' with the one character after it: "%d of %s" gives "%d%s". A '%' at the very
    // end has no partner and is left out.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%') {
            out += text.substr(i, 2);
            // Steps over the character just taken, so "%%d" gives "%%" and not "%d" as well.
            ++i;
        }
    return out;
}

std::string named(const TextKey& k) {
    return k.section.empty() ? k.key : "[" + k.section + "] " + k.key;
}

}  // namespace

std::vector<TextProblem> translationProblems(const char* language) {
    std::vector<TextProblem> problems;
    const std::string path = languageTable(language);
    uint8_t* data = nullptr;
    int32_t size = iniLoadFile(path.c_str(), &data);
    if (size <= 0) {
        delete[] data;
        problems.push_back({path, 0, "missing or empty"});
        return problems;
    }
    std::vector<UnmappedChar> unmapped;
    // Only the list of unmapped characters is wanted; the converted text is dropped. A file taken
    // as Latin-1 adds nothing to it.
    latin1FromFile(data, size_t(size), &unmapped);
    delete[] data;
    for (const UnmappedChar& u : unmapped) {
        char text[160];
        if (u.codePoint < 0)
            snprintf(text, sizeof text, "a broken UTF-8 sequence, shown as '?'");
        else
            snprintf(text, sizeof text, "U+%04X is not in the fonts, shown as \"%s\"", unsigned(u.codePoint),
                     u.shownAs.c_str());
        problems.push_back({path, u.line, text});
    }
    // English has nothing to be compared with. An invalid code also ends here, since languageTable
    // gives it the English path.
    if (path == kTranslationPath) return problems;

    const std::vector<TextKey> english = textTableKeys(kTranslationPath), own = textTableKeys(path.c_str());
    std::set<std::string> ownIds, englishIds;
    for (const TextKey& k : own) ownIds.insert(folded(k));
    for (const TextKey& k : english) englishIds.insert(folded(k));
    for (const TextKey& k : english)
        if (!ownIds.count(folded(k)))
            problems.push_back({path, 0, "lacks " + named(k) + " (English: \"" + k.text + "\")"});
    // The pointers lead into `english`, which must stay unchanged while this map is used.
    std::map<std::string, const TextKey*> englishById;
    for (const TextKey& k : english) englishById.emplace(folded(k), &k);
    for (const TextKey& k : own) {
        auto e = englishById.find(folded(k));
        if (e == englishById.end()) {
            problems.push_back({path, k.line, "has " + named(k) + ", which English has not"});
            continue;
        }
        const std::string want = placeholders(e->second->text), got = placeholders(k.text);
        // Order counts: "%s%d" against "%d%s" is reported although both hold the same
        // placeholders.
        if (got != want)
            problems.push_back({path, k.line,
                                named(k) + " has \"" + got + "\" where English has \"" + want +
                                    "\": the game fills in what English names, in its order"});
    }
    return problems;
}

std::vector<std::string> languagesPresent() {
    std::vector<std::string> codes;
    // Without a data/lang folder the result is English alone.
    if (DIR* dir = opendir(fileResolvePath("data/lang").c_str())) {
        while (dirent* e = readdir(dir))
            if (languageCodeValid(e->d_name) && languageAvailable(e->d_name) &&
                e->d_name != std::string(kEnglish))
                codes.push_back(e->d_name);
        closedir(dir);
    }
    // readdir promises no order. English goes in after sorting so that it stays first: fr, de
    // becomes en, de, fr.
    std::sort(codes.begin(), codes.end());
    codes.insert(codes.begin(), kEnglish);
    return codes;
}
