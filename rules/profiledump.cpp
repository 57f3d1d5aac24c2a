/*
 * Copies raw profile.dat bytes into a zeroed local ProfileTable, then prints its records through
 * small helpers that append to one string, so call order is output order. The global profile and
 * profileTable stay untouched, so describing a file does not disturb the player in memory.
 */
#include "rules/profiledump.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "rules/profile.h"

namespace {

// Adds at most 255 characters a call: vsnprintf returns the uncut length, so the count is capped
// before the append.
void appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendf(std::string& out, const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n > 0) out.append(line, size_t(n < int(sizeof line) ? n : int(sizeof line) - 1));
}

void appendInts(std::string& out, const char* label, const int32_t* v, int count) {
    out += "  ";
    out += label;
    for (int i = 0; i < count; ++i) appendf(out, " %d", v[i]);
    out += '\n';
}

// Printable bytes as they are; anything else, and a missing terminator, made visible.
void appendName(std::string& out, const char* name) {
    out += '"';
    size_t i = 0;
    for (; i < sizeof(Profile::name) && name[i]; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // Quote and backslash are escaped as well, so neither the closing quote nor an escape can
        // be mistaken for bytes of the name.
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\')
            out += char(c);
        else
            appendf(out, "\\x%02X", c);
    }
    out += '"';
    if (i == sizeof(Profile::name)) out += " (no terminating zero)";
}

}  // namespace

std::string profileFileDescribe(const uint8_t* data, int32_t size) {
    std::string out;
    ProfileTable table;
    memset(&table, 0, sizeof table);
    // A negative size counts as 0 and a long file is cut; 200 bytes fill record 0 and the first 40
    // bytes of record 1.
    int32_t used = size < int32_t(sizeof table) ? (size > 0 ? size : 0) : int32_t(sizeof table);
    if (data && used > 0) memcpy(&table, data, size_t(used));
    appendf(out, "%d bytes", size);
    if (size != int32_t(sizeof table)) appendf(out, " (a full table is %d)", int32_t(sizeof table));
    out += '\n';
    static const Profile zero{};
    int shown = 0;
    for (int i = 0; i < kProfileCount; ++i) {
        const Profile& p = table.records[i];
        // Compares the whole record, so a nameless one with leftover data still shows. Skipped
        // slots leave gaps in the printed numbers.
        if (memcmp(&p, &zero, sizeof p) == 0) continue;
        ++shown;
        appendf(out, "record %d: ", i);
        appendName(out, p.name);
        out += '\n';
        appendInts(out, "lives", p.lives, kModeCount);
        appendInts(out, "score", p.score, kModeCount);
        appendf(out, "  bestScore %d\n", p.bestScore);
        appendInts(out, "levelReached", p.levelReached, kModeCount);
        appendf(out, "  difficulty %d mode %d pearlStyle %d\n", p.difficulty, p.mode, p.pearlStyle);
        appendf(out, "  sensitivity %g soundVolume %g musicVolume %g\n", double(p.sensitivity),
                double(p.soundVolume), double(p.musicVolume));
        appendInts(out, "upgrades", p.upgrades, kUpgradeSlots);
        appendInts(out, "showHelp", p.showHelp, kModeCount);
    }
    if (shown == 0) out += "no records\n";
    return out;
}
