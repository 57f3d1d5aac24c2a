#pragma once
#include <string>
// Which of SDL's video drivers the launcher may use.

namespace autorun {

// Unless a driver is asked for by name (SDL_VIDEODRIVER), only displays that are there: SDL's last resort
// draws off screen, and a launcher started over ssh would wait unseen for a click that never comes.
// Started with the display that is there, or false with SDL's words in `why`.
bool startRealDisplay(std::string& why);

}  // namespace autorun
