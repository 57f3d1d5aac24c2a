#pragma once
// The line-by-line half of the data check: every INI file the game reads, each key held against what the
// game accepts there, and every file a key names opened and checked in its turn.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "rules/datakeys.h"
#include "rules/lintini.h"
#include "rules/lintreport.h"

class DataLint {
  public:
    explicit DataLint(LintReport& report) : report_(report) {}

    // Every file of knownDataFiles() and every file they name.
    void checkAll();
    // The file read and checked as a file of `kind` (once; later calls return the same scan); null when it
    // is missing.
    const IniScan* scan(const std::string& path, FileKind kind);
    // True when the game can open `path` (the mod's copy first).
    bool readable(const std::string& path) const;
    // The path as the check names it: the copy the game reads.
    std::string shown(const std::string& path) const;
    // Every path the check read or found named, as shown().
    const std::set<std::string>& touched() const { return touched_; }

    LintReport& report() { return report_; }

  private:
    void checkFile(const IniScan& file, FileKind kind);
    void checkSection(const IniScan& file, const IniSectionLines& section, const FileDef& def);
    void checkValue(const IniScan& file, const IniKeyLine& k, const KeyDef& def);
    void checkNamedFile(const IniScan& file, const IniKeyLine& k, const KeyDef& def, const std::string& name);
    void collectNames();
    // The mod's files that the game cannot read or never reads.
    void checkModFolder(const std::string& folder, const std::string& relative);

    LintReport& report_;
    std::map<std::string, std::unique_ptr<IniScan>> scans_;
    std::set<std::string> touched_, checkedFiles_;
    std::set<std::string> spriteNames_, soundNames_, captions_;
    bool namesCollected_ = false;
};
