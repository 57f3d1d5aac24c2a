// The score tables' player.ini: every listed section's names and scores read as the score table reads
// them, then a score and a name written and read back from the disk.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config/ini.h"
#include "config/playerfile.h"
#include "fuzz/fuzzinput.h"

FUZZ_TARGET(playerfile) {
    fuzzing::beginInput();
    // The path is the same for every input, so text cached from the last one has to go before the
    // new file is read.
    iniFreeAll();
    fuzzing::writeInput(kPlayerFilePath, data, size);
    char listing[4096];
    iniListSections(kPlayerFilePath, listing, sizeof listing);
    std::vector<std::string> sections;
    // The listing packs names one after another, each ended by a zero, with an empty name closing
    // it: "a", "bc" and the end take 1 + 1, 2 + 1 and 1 bytes.
    for (const char* s = listing; *s && sections.size() < 8; s += strlen(s) + 1) sections.push_back(s);
    // With nothing listed this is the only entry, so front() below still has a section to return.
    sections.push_back("adventure");
    for (const std::string& section : sections) {
        for (int i = 0; i < 10; ++i) {
            char key[16], name[32];
            int32_t score = 1;
            snprintf(key, sizeof key, "score%d", i);
            playerGetInt(section.c_str(), key, &score);
            snprintf(key, sizeof key, "name%d", i);
            playerGetString(section.c_str(), key, name, int(sizeof name));
            if (strlen(name) >= sizeof name) abort();
            // One byte has room for the terminator alone, so any name must come back empty.
            char tiny[1];
            playerGetString(section.c_str(), key, tiny, 1);
            if (tiny[0]) abort();
        }
    }
    const std::string& section = sections.front();
    playerSetInt(section.c_str(), "score0", 123456);
    playerSetString(section.c_str(), "name0", "Fuzz");
    iniFreeAll();
    // Starts at a value other than the one written, so a read that leaves it untouched fails the
    // check.
    int32_t score = 0;
    char name[32];
    playerGetInt(section.c_str(), "score0", &score);
    playerGetString(section.c_str(), "name0", name, int(sizeof name));
    if (score != 123456 || strcmp(name, "Fuzz") != 0) abort();
    iniFreeAll();
    return 0;
}
