#pragma once
// What the data check found: one line per fault, naming the file and line it is about, what is wrong and
// what was expected there. Warnings (a key the game never reads, text it skips) do not fail the check.
#include <cstdarg>
#include <set>
#include <string>
#include <vector>

struct LintProblem {
    std::string file;  // as the game opens it: the mod's copy when the mod holds one
    int line = 0;      // from 1; 0 when the fault belongs to the file as a whole
    bool warning = false;
    std::string text;
};

// "file:line: text", with "warning: " before the text of a warning; "file: text" without a line.
std::string lintFormat(const LintProblem& p);

// A whole data file as the game opens it (the mod's copy first); false when there is none.
bool lintReadFile(const char* path, std::string* text);

class LintReport {
  public:
    void error(const std::string& file, int line, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    void warning(const std::string& file, int line, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    const std::vector<LintProblem>& problems() const { return problems_; }
    int errors() const;

  private:
    void add(const std::string& file, int line, bool warning, const char* format, va_list args);
    std::vector<LintProblem> problems_;
    std::set<std::string> seen_;
};
