/*
 * Checks data files that are plain lists of numbers, and the size of sequence files. A number file
 * is first cut into tokens with their lines, then the checks take the tokens one after another in
 * the order the format sets: the count first, then the rest. Counts are clamped to the allowed
 * range before they drive a loop, so a bad count is reported and the entries are still checked. A
 * file that cannot be opened is passed over without a report.
 */
#include "rules/lintnumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/files.h"
#include "rules/track.h"

namespace {

// There is no plus sign or exponent: "1e5" becomes the numbers 1 and 5, with the "e" reported as
// stray text.
bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
}
bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',';
}

struct Token {
    std::string text;
    int line;
};

// A clean number: an optional '-', digits, and for a float at most one '.' with digits around it.
bool wellFormed(const std::string& t, bool whole) {
    // Tokens hold at least one character, so the first may be read without a test.
    size_t i = t[0] == '-' ? 1 : 0;
    size_t digits = 0, dots = 0;
    for (; i < t.size(); ++i) {
        if (t[i] == '.')
            ++dots;
        else if (t[i] == '-')
            return false;
        else
            ++digits;
    }
    // This turns away a lone "-" or ".", and "1.2.3" as a float. A whole number may have no dot at
    // all.
    if (digits == 0 || dots > (whole ? 0u : 1u)) return false;
    // A dot at either end is refused, as in "5.", ".5" and "-.5".
    return t.back() != '.' && t[t[0] == '-' ? 1 : 0] != '.';
}

// Holds the tokens of one file and a cursor, at, that moves forward by one for each number taken.
class NumberFile {
  public:
    bool load(const char* path, LintReport& report) {
        std::string text;
        if (!lintReadFile(path, &text)) return false;
        shown = fileResolvePath(path);
        int line = 1, strayLine = 0;
        for (size_t i = 0; i < text.size();) {
            char c = text[i];
            if (isNumberChar(c)) {
                // The run is taken whole even when it makes no sense as a number: "5-3" is one
                // token, and next() reports it.
                size_t j = i;
                while (j < text.size() && isNumberChar(text[j])) ++j;
                tokens.push_back({text.substr(i, j - i), line});
                i = j;
                continue;
            }
            // CR LF is counted once, at the LF. A CR counts by itself only when no LF follows.
            if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
            if (!isSeparator(c) && strayLine != line) {
                // One report a line: a comment or a word is one fault, not one per letter.
                strayLine = line;
                // The quoted text runs to the next number character or the line end, cut to 24
                // characters. The scan itself moves on by one character, so numbers later on the
                // line are still collected.
                size_t j = i;
                while (j < text.size() && text[j] != '\n' && text[j] != '\r' && !isNumberChar(text[j])) ++j;
                report.error(shown, line,
                             "\"%s\" is not a number, expected numbers only (no comments or words)",
                             text.substr(i, std::min<size_t>(j - i, 24)).c_str());
            }
            ++i;
        }
        // The end of the file is where its last number stands.
        lastLine = tokens.empty() ? 1 : tokens.back().line;
        return true;
    }

    // The next number as the reader takes it; reports text that reads differently from how it looks.
    bool next(bool whole, double* value, int* line, LintReport& report) {
        // At the end of the tokens the outputs are left unset, so callers must test the result
        // before using them.
        if (at >= tokens.size()) return false;
        const Token& t = tokens[at++];
        *line = t.line;
        *value =
            whole ? double(std::strtoll(t.text.c_str(), nullptr, 10)) : std::strtod(t.text.c_str(), nullptr);
        // A malformed token is reported but still counts as a number, which keeps those after it
        // in their places. Read as whole, "1.5" gives 1 and the report asks for a whole number;
        // "1-2" also gives 1, but the report asks for numbers separated by blanks.
        if (!wellFormed(t.text, whole)) {
            char read[48];
            snprintf(read, sizeof read, whole ? "%.0f" : "%g", *value);
            report.error(shown, t.line, "\"%s\" reads as %s, expected %s", t.text.c_str(), read,
                         wellFormed(t.text, false) ? "a whole number" : "numbers separated by blanks");
        }
        return true;
    }
    size_t left() const { return tokens.size() - at; }

    std::string shown;
    std::vector<Token> tokens;
    size_t at = 0;
    int lastLine = 1;
};

void extraNumbers(const NumberFile& in, const char* what, LintReport& report) {
    if (in.left() > 0)
        report.warning(in.shown, in.tokens[in.at].line,
                       "%zu numbers after the last %s are never read, expected the file to end", in.left(),
                       what);
}

}  // namespace

// Reads the count, the step and then x and y pairs. The step is a whole number while the
// coordinates may have fractions. Only level tracks have their segment lengths held against the
// step.
void lintTrackFile(const char* path, bool levelTrack, LintReport& report) {
    NumberFile in;
    if (!in.load(path, report)) return;
    double count = 0, step = 0;
    int countLine = 0, stepLine = 0;
    if (!in.next(true, &count, &countLine, report)) {
        report.error(in.shown, 0,
                     "the file holds no numbers, expected the point count, the step and the points");
        return;
    }
    if (!in.next(true, &step, &stepLine, report)) {
        report.error(in.shown, countLine,
                     "the file ends after the point count, expected the step and the points");
        return;
    }
    if (count < 2 || count > kTrackMaxPoints)
        report.error(in.shown, countLine, "point count %.0f%s, expected 2 to %d points", count,
                     count > kTrackMaxPoints ? " is cut to 1000" : "", kTrackMaxPoints);
    if (step < 1 || step > kTrackMaxStep)
        report.error(in.shown, stepLine, "step %.0f, expected 1 to %d track units a segment", step,
                     kTrackMaxStep);
    // The clamp is done on the double, before the conversion to int. A count of -3 gives 0, so no
    // points are read and all numbers after the step are reported as extra.
    const int wanted = int(std::min<double>(std::max<double>(count, 0), kTrackMaxPoints));
    double px = 0, py = 0;
    bool segmentReported = false;
    int n = 0;
    for (; n < wanted; ++n) {
        double x, y;
        int lx, ly;
        // Running out here falls between two points and is reported after the loop. Running out at
        // y leaves half a point, which has its own message.
        if (!in.next(false, &x, &lx, report)) break;
        if (!in.next(false, &y, &ly, report)) {
            report.error(in.shown, lx,
                         "the file ends after %d of %d points and an x without its y, expected %d points", n,
                         wanted, wanted);
            return;
        }
        if (std::fabs(x) > 32767 || std::fabs(y) > 32767)
            report.error(in.shown, lx,
                         "point %d (%g, %g) lies beyond 32767 pixels, expected a point near the screen", n, x,
                         y);
        // The chain moves `step` units a segment whatever its length on screen: pearls 32 units apart would
        // overlap or gap by the difference.
        if (levelTrack && n > 0 && !segmentReported && step >= 1) {
            // With a step of 32 the tolerance is 1.6: a segment 31 long passes and one 30 long is
            // reported. Only the first such segment is named, so a wrong step does not give a
            // warning for each point.
            double len = std::hypot(x - px, y - py);
            if (std::fabs(len - step) > 0.05 * step) {
                segmentReported = true;
                report.warning(in.shown, lx,
                               "the segment to point %d is %.1f pixels long, expected about %.0f (the step) "
                               "so that pearls neither overlap nor gap",
                               n, len, step);
            }
        }
        px = x;
        py = y;
    }
    if (n < wanted && n >= 0)
        report.error(in.shown, in.lastLine, "the file ends after %d of %d points, expected %d points", n,
                     wanted, wanted);
    else
        extraNumbers(in, "point", report);
}

// Entries are appended to the given list without clearing it. perEntry must not exceed 4, the size
// of LintPoint::values.
void lintPointFile(const char* path, int perEntry, int maxEntries, LintReport& report,
                   std::vector<LintPoint>* entries) {
    NumberFile in;
    if (!in.load(path, report)) return;
    double count = 0;
    int countLine = 0;
    if (!in.next(true, &count, &countLine, report)) {
        report.error(in.shown, 0, "the file holds no numbers, expected the count and the points");
        return;
    }
    if (count < 1 || count > maxEntries)
        report.error(in.shown, countLine, "count %.0f%s, expected 1 to %d entries", count,
                     count > maxEntries ? " is cut to the limit" : "", maxEntries);
    const int wanted = int(std::min<double>(std::max<double>(count, 0), maxEntries));
    int n = 0;
    for (; n < wanted; ++n) {
        LintPoint p;
        int k = 0;
        for (; k < perEntry; ++k) {
            double v;
            int line;
            if (!in.next(true, &v, &line, report)) break;
            // An entry may spread over several lines; it is known by the line of its first number.
            if (k == 0) p.line = line;
            // A double outside the range of int has no defined conversion, so it is clamped first:
            // 3000000000 becomes 2147483647.
            p.values[k] = int(std::max(-2147483648.0, std::min(2147483647.0, v)));
        }
        // With k at 0 the file ended cleanly between entries and the report after the loop covers
        // it. With k above 0 the entry is incomplete and is not added to the list.
        if (k < perEntry) {
            if (k > 0) {
                report.error(in.shown, p.line,
                             "the file ends after %d of %d entries and %d of the next one's %d "
                             "numbers, expected %d entries",
                             n, wanted, k, perEntry, wanted);
                return;
            }
            break;
        }
        if (entries) entries->push_back(p);
    }
    if (n < wanted)
        report.error(in.shown, in.lastLine, "the file ends after %d of %d entries, expected %d entries", n,
                     wanted, wanted);
    else
        extraNumbers(in, "entry", report);
}

void lintSequenceFile(const char* path, LintReport& report) {
    FILE* f = fileOpen(path, 1);
    if (!f) return;
    int32_t size = fileSize(f);
    fileClose(f);
    const std::string shown = fileResolvePath(path);
    if (size == 0)
        report.warning(shown, 0, "the file is empty, so no colour is fixed, expected one byte a pearl");
    else if (size > 1024)
        report.warning(shown, 0, "only the first 1024 of its %d bytes are read, expected at most 1024 bytes",
                       int(size));
}
