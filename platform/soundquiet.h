#pragma once
// Keeps the terminal clean on machines without a sound card: the system's sound library reports every
// failed probe on stderr, and the game would rather say once that it plays silently.
namespace plat {

// Turns the sound library's own error printing off; call before the audio subsystem starts.
void quietSoundLibraries();
// The one line a player sees when no sound device opens.
void reportNoSound(const char* reason);

}  // namespace plat
