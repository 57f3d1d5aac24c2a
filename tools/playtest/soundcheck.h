#pragma once
// What a scripted run heard: the offline mixer is rendered on the virtual clock, and every sound that
// played while the output was not silent is noted by its name (and by the group it was drawn from).
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "offlineoutput.h"

class SoundEar {
  public:
    // Notes the sounds playing now, then renders `ms` of output; true when any of it was not silent.
    bool listen(int ms);
    // A sound of that name (ASCII case ignored) was heard since the run started.
    bool heard(const std::string& name) const;
    // The names heard so far, for a failure message.
    std::string heardList() const;
    // The names playing in the last rendering.
    std::string playingList() const;
    const OfflineOutput& output() const { return output_; }

  private:
    std::vector<std::string> playing_;
    std::set<std::string> heard_;
    OfflineOutput output_;
};

// Whether the last sound dump in `log` (the text of gerr.log) lists a sound of that name playing.
bool dumpShowsPlaying(const std::string& log, const std::string& name);
