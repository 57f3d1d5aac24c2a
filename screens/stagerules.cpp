/*
 * Works out the numbers and choices the screens between levels need, without touching a widget or
 * the profile. Most functions turn their arguments straight into a result. UpgradeTrack alone
 * carries state between calls: setLevel opens a visit, buy moves next up and refund returns it to
 * base. The map spots are the only data read from a file.
 */
#include "screens/stagerules.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/files.h"

#include "screens/upgradetrack.h"

int stageLayoutFile(int number, char* out, int size) {
    // Accepts 0, 10, 20 up to 60; 30 gives "data/image3.ini". For other numbers out is left
    // untouched.
    if (number < 0 || number > 60 || number % 10 != 0 || size <= 0) return 0;
    std::snprintf(out, size_t(size), "data/image%d.ini", number / 10);
    return 1;
}

StageLead stageLead(int number, int showHelp, int levelReached) {
    switch (number) {
        case 0:
            return showHelp && levelReached == 0 ? StageLead::HelpPage : StageLead::Level;
        case 10:
        case 20:
        case 30:
            return StageLead::Shop;
        case 40:
            return StageLead::Ending;
        case 50:
            return StageLead::ScoresLost;
        case 60:
            return StageLead::ScoresWon;
        default:
            return StageLead::Nothing;
    }
}

void resultsTime(int32_t ms, char out[8]) {
    const uint32_t t = ms < 0 ? 0 : uint32_t(ms);
    // Each digit is cut out separately: 754321 ms gives 1, 2, 3, 4, so "12:34". Tens of minutes
    // wrap at 6, so 3600000 ms shows "00:00".
    std::snprintf(out, 8, "%u%u:%u%u", t / 600000 % 6, t / 60000 % 10, t / 10000 % 6, t / 1000 % 10);
}

const char* const kMapCreatures[4] = {"crab", "fish", "osciloscop", "akula"};

MapMarks mapMarks(int levelReached) {
    static const int kShownFrom[4] = {9, 19, 29, 39};
    MapMarks m{};
    const int reached = levelReached < 0 ? 0 : levelReached > 40 ? 40 : levelReached;
    m.passed = reached;
    // With every level won there is no next spot to blink on.
    m.blinking = reached < 40 ? reached : -1;
    for (int i = 0; i < 4; ++i) m.creatures[i] = reached >= kShownFrom[i];
    return m;
}

int levelSwitchIndex(int levelReached, int optionCount) {
    if (optionCount <= 0 || levelReached < 0) return 0;
    // With 8 options, level 12 selects the last one, 7.
    return levelReached < optionCount ? levelReached : optionCount - 1;
}

void UpgradeTrack::setLevel(int owned) {
    if (owned < 0) owned = 0;
    if (owned > steps) owned = steps;
    // base is the first star not owned when the visit began, next the one to buy; the stars
    // between them can be refunded.
    next = base = owned + 1;
}

int UpgradeTrack::buy(int32_t& stars) {
    if (full() || stars < price(next)) return 0;
    stars -= price(next);
    ++next;
    return 1;
}

int UpgradeTrack::refund(int32_t& stars) {
    int32_t back = 0;
    // With base 3 and next 5, the prices of stars 3 and 4 go back, each at what it cost.
    for (int i = base; i < next; ++i) back += price(i);
    const int any = next > base;
    stars += back;
    next = base;
    return any;
}

int readMapSpots(const char* path, int16_t spots[kMapSpots][2]) {
    uint8_t* data = nullptr;
    const int32_t size = fileLoad(path, &data);
    if (size <= 0 || !data) {
        delete[] data;
        return 0;
    }
    // The copy gives the text the closing zero that strtol needs to stop at the end of the file.
    std::string text(reinterpret_cast<const char*>(data), size_t(size));
    delete[] data;
    const char* p = text.c_str();
    auto next = [&p](long* v) {
        char* end = nullptr;
        *v = std::strtol(p, &end, 10);
        if (end == p) return false;
        p = end;
        return true;
    };
    long count = 0;
    if (!next(&count) || count < 0) return 0;
    if (count > kMapSpots) count = kMapSpots;
    int n = 0;
    // An x without a y ends the loop before n rises, so a half-read spot is not counted.
    for (long x = 0, y = 0; n < count && next(&x) && next(&y); ++n) {
        spots[n][0] = int16_t(x < -4000 ? -4000 : x > 4000 ? 4000 : x);
        // Limited before narrowing so the value fits 16 bits, then flipped on a 480 high screen: y
        // = 100 becomes 380.
        spots[n][1] = int16_t(480 - (y < -4000 ? -4000 : y > 4000 ? 4000 : y));
    }
    return n;
}
