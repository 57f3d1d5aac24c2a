#pragma once
// Music: one looping track at a time, named in data/snd/music.ini or given as an .ogg path. A new track
// replaces the playing one with a one-second fade out followed by a one-second fade in. The music
// volume is the sound device's music level (sndSetLevel(level, SNDTYPE_MUSIC)).
struct Sound;

// Plays the named track; null restarts the current one when it is not playing. Asking for the track
// that is already current (by path or by music.ini name) keeps it playing.
void musicPlay(const char* name);
void musicResume();
void musicStop();

// The track that plays or last played, and the one waiting for its fade out (null when none).
Sound* musicCurrent();
Sound* musicPending();

// Forgets both tracks without freeing them: the sound table is about to be freed (sndDone).
void musicForget();
