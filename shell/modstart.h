#pragma once
// The mod a run plays, from --mod or game.ini's mod key (base/modfolder.h).

// Lays the mod over the game's data before anything else reads it. A mod that cannot be found is told on
// stderr and the game plays alone.
void modStart();
// Writes to gerr.log which mod is played, from where, where its saves go, and every fault the data check
// finds in the mod's own files; nothing for a game without a mod.
void modReport();
