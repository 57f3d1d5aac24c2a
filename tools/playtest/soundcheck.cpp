/*
 * Finds out which sounds a run made audible, in two separate ways. SoundEar lists what is playing,
 * renders a stretch of output, and adds that list to its lasting set of heard names only if the
 * stretch was loud, while dumpShowsPlaying searches the text of a log. Both sides of a comparison
 * are lowercased, so ASCII case does not matter.
 */
#include "soundcheck.h"

#include <sstream>

#include "sound/sound.h"

namespace {

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

void notePlaying(const Sound& s, void* user) {
    auto* names = static_cast<std::vector<std::string>*>(user);
    names->push_back(lower(s.name));
    if (s.group[0]) names->push_back(lower(s.group));
}

}  // namespace

bool SoundEar::listen(int ms) {
    playing_.clear();
    // Taken before rendering, so a sound that ends within these milliseconds is still named.
    sndVisitPlaying(notePlaying, &playing_);
    const bool loud = output_.advance(ms);
    if (loud) heard_.insert(playing_.begin(), playing_.end());
    return loud;
}

bool SoundEar::heard(const std::string& name) const {
    return heard_.count(lower(name)) > 0;
}

std::string SoundEar::heardList() const {
    std::string list;
    for (const std::string& n : heard_) list += (list.empty() ? "" : ", ") + n;
    return list.empty() ? "nothing" : list;
}

std::string SoundEar::playingList() const {
    std::string list;
    for (const std::string& n : playing_) list += (list.empty() ? "" : ", ") + n;
    return list.empty() ? "nothing" : list;
}

bool dumpShowsPlaying(const std::string& log, const std::string& name) {
    size_t start = log.rfind("sndDBGOut() - START");
    if (start == std::string::npos) return false;
    std::istringstream in(log.substr(start));
    std::string line, current;
    while (std::getline(in, line)) {
        // An IsPlay line belongs to the latest name= line above it, so the name is held until
        // then.
        if (line.compare(0, 5, "name=") == 0) current = lower(line.substr(5));
        if (line == "IsPlay=1" && current == lower(name)) return true;
        if (line.find("sndDBGOut() - FINISH") != std::string::npos) break;
    }
    return false;
}
