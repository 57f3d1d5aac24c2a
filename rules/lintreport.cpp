/*
 * Collects the faults that the data checks find and turns them into text. Errors and warnings take
 * the same path, which formats the message, drops repeats and keeps the rest in the order they
 * were found.
 */
#include "rules/lintreport.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "base/files.h"

std::string lintFormat(const LintProblem& p) {
    std::string out = p.file;
    if (p.line > 0) out += ":" + std::to_string(p.line);
    out += ": ";
    if (p.warning) out += "warning: ";
    return out + p.text;
}

bool lintReadFile(const char* path, std::string* text) {
    FILE* f = fileOpen(path, 1);
    if (!f) return false;
    // Opening the file first tells a missing file from an empty one: an empty file gives true and
    // empty text.
    fileClose(f);
    uint8_t* data = nullptr;
    const int32_t size = fileLoad(path, &data);
    text->assign(reinterpret_cast<const char*>(data), size_t(size > 0 ? size : 0));
    delete[] data;
    return true;
}

void LintReport::add(const std::string& file, int line, bool warning, const char* format, va_list args) {
    char text[1024];
    vsnprintf(text, sizeof text, format, args);
    // Files and sections shared by many levels are checked once per level: say each fault once.
    LintProblem p{file, line, warning, text};
    // The key is the full output line, so the same message on another line or in another file is
    // kept. It is built before the problem is moved from.
    if (seen_.insert(lintFormat(p)).second) problems_.push_back(std::move(p));
}

void LintReport::error(const std::string& file, int line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    add(file, line, false, format, args);
    va_end(args);
}

void LintReport::warning(const std::string& file, int line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    add(file, line, true, format, args);
    va_end(args);
}

int LintReport::errors() const {
    int n = 0;
    for (const LintProblem& p : problems_) n += !p.warning;
    return n;
}
