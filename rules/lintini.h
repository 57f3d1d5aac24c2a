#pragma once
// An INI file read for the data check: every section and key with the line it stands on, and every line
// the INI store would never match (a broken header, text that is not key=value) reported as it is read.
#include <string>
#include <vector>

#include "rules/lintreport.h"

struct IniKeyLine {
    std::string key, value;  // value as the store returns it: blanks after '=' skipped, trailing ones kept
    int line = 0;
};

struct IniSectionLines {
    std::string name;
    int line = 0;
    std::vector<IniKeyLine> keys;
    // False for the lines under a broken header: the store reads them as part of no section.
    bool readable = true;
    // The first line of `key` (letter case ignored), as the store finds it; null when absent.
    const IniKeyLine* find(const char* key) const;
};

class IniScan {
  public:
    // Reads `path` as the game would (the mod's copy first); false, nothing reported, when it is missing.
    bool load(const char* path, LintReport& report);
    // From text already in memory, for files given as bytes.
    void parse(const std::string& shownPath, const std::string& text, LintReport& report);

    const std::string& shown() const { return shown_; }
    // The first section of `name` (letter case ignored), the one the store searches; null when absent.
    const IniSectionLines* section(const char* name) const;
    const IniKeyLine* key(const char* section, const char* key) const;
    // The line to name for a fault of `key` in `section`: the key's own line, else the section's header,
    // else 0 (the file as a whole).
    int lineOf(const char* section, const char* key = nullptr) const;

    std::vector<IniKeyLine> global;  // lines before the first header
    std::vector<IniSectionLines> sections;

  private:
    std::string shown_;
};
