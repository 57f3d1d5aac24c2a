/*
 * Default sounds for the rules; pan is set only by playSound.
 */
#include "gameplay/gameevents.h"

#include "sound/sound.h"

void GameEvents::playSound(const char* name, float pan) {
    if (Sound* s = sndPlay(name, SNDTYPE_SOUND)) sndSetPan(s, pan);
}

void GameEvents::playSoundOnce(const char* name, float) {
    sndPlayOnce(name);
}
