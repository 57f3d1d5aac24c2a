/*
 * Fills the sound table from an INI file and takes the file's entries out again. Loading walks the
 * section names once, skips main, and makes a sound of a section whose name key has a value and a
 * group of one without. A group looks its members up in the table first and loads from the same
 * file those it does not find. Loading and unloading both hold the sound lock from start to end
 * and do nothing when the path is null.
 */
#include "sound/soundlib.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/strings.h"
#include "config/ini.h"
#include "config/number.h"
#include "sound/sound.h"

namespace {

constexpr int kSectionListBytes = 32 * 1024;

// The entry's own value, or main's when the entry's is empty (0 when both are missing).
double libNumber(const char* iniPath, const char* section, const char* key) {
    const char* own = iniGetString(iniPath, section, key);
    if (own && *own) return iniGetFloat(iniPath, section, key);
    return iniGetFloat(iniPath, "main", key);
}

int32_t squaredRadius(double r) {
    // Truncated, and kept where its square fits 32 bits.
    double clamped = r > 46340.0 ? 46340.0 : (r < -46340.0 ? -46340.0 : r);
    // 46340 squared is 2147395600, just inside a signed 32-bit number, so 50000 is cut to 46340. A
    // radius of 12.9 becomes 12 and gives 144.
    int32_t whole = int32_t(clamped);
    return whole * whole;
}

Sound* libLoadSound(const char* iniPath, const char* section) {
    std::string file = iniGetString(iniPath, section, "name");
    Sound* s = sndLoad(file.c_str(), SNDTYPE_SOUND);
    strCopy(s->name, section, sizeof s->name);
    // Only the lowest bit counts: 1 and 3 loop, 2 does not.
    s->flags.loop = uint32_t(numTruncateOr(libNumber(iniPath, section, "loop"), INT32_MIN, INT32_MAX, 0) & 1);
    s->panFactor = float(libNumber(iniPath, section, "pan"));
    s->maxVolume = float(libNumber(iniPath, section, "maxvolume"));
    s->minVolume = float(libNumber(iniPath, section, "minvolume"));
    s->maxFreq = float(libNumber(iniPath, section, "maxfrq"));
    s->minFreq = float(libNumber(iniPath, section, "minfrq"));
    // Without a maximum both limits become 1, whatever minfrq says.
    if (s->maxFreq == 0.0f) {
        s->maxFreq = 1.0f;
        s->minFreq = 1.0f;
    }
    s->rr = squaredRadius(libNumber(iniPath, section, "r"));
    sndSetVolume(s, s->maxVolume);
    // The entry starts at pan x pan, and the copies played from it start where it is.
    sndSetPan(s, s->panFactor);
    return s;
}

void libLoadGroup(const char* iniPath, const char* section) {
    auto* group = new SoundGroup();
    strCopy(group->name, section, sizeof group->name);
    group->flags.sndMode = SNDTYPE_SOUND;
    group->rr = squaredRadius(libNumber(iniPath, section, "r"));
    // In the table before its members are looked up, so a member with the group's own name is
    // found and skipped instead of being loaded as a sound.
    sndAddEntry(group);
    for (int i = 0; i < 8; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "name%d", i);
        std::string member = iniGetString(iniPath, section, key);
        // The first gap ends the list: with name0, name1 and name3 set, the group gets two
        // members.
        if (member.empty()) break;
        SoundEntry* e = sndFind(member.c_str());
        // A group cannot hold itself.
        if (e == group) continue;
        if (!e) e = libLoadSound(iniPath, member.c_str());
        // This changes the member's own entry, so when two groups with a radius share a sound, the
        // one loaded later decides.
        if (group->rr != 0) e->rr = group->rr;
        group->members[group->flags.members] = e;
        group->flags.members = group->flags.members + 1;
    }
}

}  // namespace

void sndLoadLib(const char* iniPath) {
    if (!iniPath) return;
    SoundLock guard;
    auto sections = std::make_unique<char[]>(kSectionListBytes);
    // An empty list ends the loop below at once if nothing gets written here.
    sections[0] = 0;
    iniListSections(iniPath, sections.get(), kSectionListBytes);
    for (const char* section = sections.get(); *section; section += std::strlen(section) + 1) {
        if (strCmpNoCase(section, "main") == 0) continue;
        std::string name = iniGetString(iniPath, section, "name");
        if (!name.empty()) {
            libLoadSound(iniPath, section);
        } else {
            libLoadGroup(iniPath, section);
        }
    }
}

void sndUnloadLib(const char* iniPath) {
    if (!iniPath) return;
    SoundLock guard;
    auto sections = std::make_unique<char[]>(kSectionListBytes);
    sections[0] = 0;
    iniListSections(iniPath, sections.get(), kSectionListBytes);
    for (const char* section = sections.get(); *section; section += std::strlen(section) + 1) {
        if (SoundEntry* e = sndFind(section)) sndFree(e);
    }
}
