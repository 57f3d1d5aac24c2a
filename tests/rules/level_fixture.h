#pragma once
// Small levels written into a scratch folder, and helpers that lay chains straight into the rules.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "config/ini.h"
#include "rules/gameevents.h"
#include "rules/levelrunner.h"
#include "support/test_support.h"

namespace gameplaytest {

// A track file of `count` points `step` pixels apart, left to right at file height y.
inline std::string straightTrack(int count, int step, int x0, int y) {
    std::string s = std::to_string(count) + " " + std::to_string(step) + "\n";
    for (int i = 0; i < count; ++i) s += std::to_string(x0 + i * step) + " " + std::to_string(y) + "\n";
    return s;
}

// One level (section 0 of the mode file) over geometry "g" with the given tracks.
struct FixtureLevel {
    std::string modeKeys;      // lines of section [0]
    std::string geometryKeys;  // extra lines of [g]
    std::vector<std::string> trackFiles = {straightTrack(400, 2, 20, 240)};
    std::vector<std::string> trackKeys;  // extra lines per track section
};

class Fixture {
  public:
    Fixture() { iniFreeAll(); }
    ~Fixture() { iniFreeAll(); }
    std::string root() const { return dir_.path() + "/"; }

    void write(const std::string& relative, const std::string& text) {
        std::string path = root() + relative;
        for (size_t i = root().size(); i < path.size(); ++i)
            if (path[i] == '/') {
                std::string folder = path.substr(0, i);
                ::mkdir(folder.c_str(), 0755);
            }
        testsupport::writeFile(path, text);
    }

    // Writes the level for `mode` and loads it into the runner.
    bool load(LevelRunner& runner, const FixtureLevel& level, int mode = 0, int difficulty = 1) {
        static const char* files[4] = {"adventure", "puzzle", "strategy", "endless"};
        std::string ini = "[0]\nlevel=g\n" + level.modeKeys + "\nxmul=1\nymul=1\n";
        write(std::string("data/") + files[mode] + ".ini", ini);
        std::string levels = "[g]\nxgun=320\nygun=400\n" + level.geometryKeys + "\n";
        for (size_t k = 0; k < level.trackFiles.size(); ++k)
            levels += "track" + std::to_string(k) + "=g_t" + std::to_string(k) + "\n";
        for (size_t k = 0; k < level.trackFiles.size(); ++k) {
            levels += "[g_t" + std::to_string(k) + "]\ntrack=data/t" + std::to_string(k) + ".trk\n";
            if (k < level.trackKeys.size()) levels += level.trackKeys[k] + "\n";
            write("data/t" + std::to_string(k) + ".trk", level.trackFiles[k]);
        }
        write("data/levels.ini", levels);
        iniFreeAll();
        return runner.load(root().c_str(), mode, 0, difficulty);
    }

  private:
    testsupport::ScratchDir dir_;
};

// Remembers what the rules asked of the scene.
class RecordingEvents : public GameEvents {
  public:
    void playSound(const char* name, float) override { sounds.push_back(name); }
    void playSoundOnce(const char* name, float) override { sounds.push_back(std::string(name) + "(once)"); }
    void showMessage(GameMessage kind, int n) override { messages.emplace_back(kind, n); }
    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& s : sounds) n += s == name;
        return n;
    }
    std::vector<std::string> sounds;
    std::vector<std::pair<GameMessage, int>> messages;
};

// Lays pearls on a track, rear first, at the given positions (whole units) and colours; returns indices.
inline std::vector<int> layChain(GameRules& rules, int track, const std::vector<int>& units,
                                 const std::vector<int>& colours) {
    std::vector<int> made;
    Track& t = rules.tracks[track];
    int prev = -1;
    for (size_t i = 0; i < units.size(); ++i) {
        int p = rules.allocPearl();
        Pearl& pearl = rules.pearls[p];
        pearl.setState(PEARL_CHAIN);
        pearl.setColour(colours[i]);
        pearl.setTrack(track);
        pearl.pos = units[i] * 4096;
        trackPointAt(t, pearl.pos, &pearl.point, &pearl.dir);
        pearl.prev = int16_t(prev);
        if (prev >= 0)
            rules.pearls[prev].next = int16_t(p);
        else
            t.headPearl = int16_t(p);
        prev = p;
        made.push_back(p);
        ++rules.pearlsOnTracks;
    }
    return made;
}

// A still level after the entry rush: no spawning, no push, firing allowed.
inline void settle(GameRules& rules) {
    rules.time = kPlayStartMs;
    rules.cfg.vMinStart = rules.cfg.vMaxStart = rules.cfg.vMinFinish = rules.cfg.vMaxFinish = 0;
}

// A shot standing still at a pixel point; the next pass tests it against the chain.
inline int placeShot(GameRules& rules, int x, int y, int colour, FxPoint velocity = {}) {
    int s = rules.allocPearl();
    Pearl& p = rules.pearls[s];
    p.setState(PEARL_SHOT);
    p.setColour(colour);
    p.point = {x * 4096, y * 4096};
    p.dir = velocity;
    return s;
}

}  // namespace gameplaytest
