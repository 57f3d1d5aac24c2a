/*
 * Keeps the latest noted Shift state until the next note.
 */
#include "ui/shiftkey.h"

namespace {
bool held = false;
}

void shiftKeyNote(bool down) {
    held = down;
}

bool shiftKeyHeld() {
    return held;
}
