// The INI store: lists, reads and then writes a file of random text, and checks that what it wrote is
// what a fresh read (from the disk, not the cache) gives back.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config/ini.h"
#include "fuzz/fuzzinput.h"

FUZZ_TARGET(ini) {
    fuzzing::beginInput();
    iniFreeAll();
    const char* path = "in.ini";
    fuzzing::writeInput(path, data, size);

    char listing[4096];
    iniListSections(path, listing, sizeof listing);
    std::vector<std::string> sections;
    for (const char* s = listing; *s && sections.size() < 6; s += strlen(s) + 1) sections.push_back(s);
    sections.push_back("nosuchsection");

    // Each look-up scans the text: a few keys per section keep a run fast.
    static const char* const keys[] = {"type", "Name", "", "="};
    for (const std::string& section : sections) {
        for (const char* key : keys)
            if (strlen(iniGetString(path, section.c_str(), key)) > 255) abort();  // the buffer holds 255
        iniGetInt(path, section.c_str(), "x");
        iniGetFloat(path, section.c_str(), "x");
        iniGetIntIn(path, section.c_str(), "x", -5, 5, 99);
        iniGetFloatIn(path, section.c_str(), "x", 0.0, 1.0, 0.5);
    }
    iniGetGlobalString(path, "key");
    char tiny[5];
    iniListSections(path, tiny, sizeof tiny);

    // One key in an existing section, one in a new section; both must read back after the cache is gone.
    const std::string section = sections.front();
    bool wrote = iniSetString(path, section.c_str(), "fuzzkey", "fuzz value") == 1;
    wrote = iniSetInt(path, "fuzz new", "n", -12345) == 1 && wrote;
    iniFreeAll();
    if (wrote) {
        if (strcmp(iniGetString(path, section.c_str(), "fuzzkey"), "fuzz value") != 0) abort();
        if (iniGetInt(path, "fuzz new", "n") != -12345) abort();
    }
    iniFreeAll();
    return 0;
}
