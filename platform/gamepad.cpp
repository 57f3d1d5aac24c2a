/*
 * Keeps a list of open pads and turns their state into samples on request. padStart brings up
 * SDL's controller support and loads the mappings; each padPoll then refreshes SDL, drops pads
 * that are gone, opens new ones and reads what is left. The first padCount slots of `pads` are the
 * open ones, in the order they were opened, and the polling, naming and stopping code all work on
 * them. A pad is read through its mapping when it has a controller handle, else as a plain
 * joystick.
 */
#include "platform/gamepad.h"

#include <SDL.h>

#include <cstring>

namespace plat {

namespace {

struct OpenPad {
    SDL_JoystickID id = -1;
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr;  // null: no mapping knows this pad
};

bool started = false;
OpenPad pads[kMaxPads];
int padCount = 0;

// A pad no mapping knows: the usual order of a plain pad's first ten buttons, its hat as the D-pad and
// its first two axes as the left stick. Its other axes stay unread, as they may be triggers resting at
// one end.
const uint32_t kPlainButtons[] = {PAD_A,         PAD_B,    PAD_X,     PAD_Y,      PAD_LSHOULDER,
                                  PAD_RSHOULDER, PAD_BACK, PAD_START, PAD_LSTICK, PAD_RSTICK};

void addMappingLines(const char* text, int size) {
    if (!text || size <= 0) return;
    // The stream only wraps `text`, which must last until this function returns; the argument 1
    // below has SDL free the stream.
    SDL_RWops* rw = SDL_RWFromConstMem(text, size);
    if (rw) SDL_GameControllerAddMappingsFromRW(rw, 1);
}

bool isOpen(SDL_JoystickID id) {
    for (int i = 0; i < padCount; ++i)
        if (pads[i].id == id) return true;
    return false;
}

void close(OpenPad& p) {
    // An open controller owns its joystick, so closing both would release the joystick twice.
    if (p.controller)
        SDL_GameControllerClose(p.controller);
    else if (p.joystick)
        SDL_JoystickClose(p.joystick);
    p = OpenPad{};
}

void dropUnplugged() {
    int kept = 0;
    for (int i = 0; i < padCount; ++i) {
        if (SDL_JoystickGetAttached(pads[i].joystick)) {
            // Survivors slide down over the gaps, keeping their order. With three pads and the
            // middle one pulled out, the third moves to slot 1, and slot 2 is cleared below so no
            // stale copy of its handles remains.
            pads[kept++] = pads[i];
            continue;
        }
        close(pads[i]);
    }
    for (int i = kept; i < padCount; ++i) pads[i] = OpenPad{};
    padCount = kept;
}

void takeNew() {
    const int n = SDL_NumJoysticks();
    for (int i = 0; i < n && padCount < kMaxPads; ++i) {
        // Device indexes shift as pads come and go, so an open pad is recognised by its instance
        // id; the index serves only to open it.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (id < 0 || isOpen(id)) continue;
        OpenPad p;
        if (SDL_IsGameController(i)) {
            p.controller = SDL_GameControllerOpen(i);
            p.joystick = p.controller ? SDL_GameControllerGetJoystick(p.controller) : nullptr;
        }
        // Also the fallback when a mapped pad fails to open as a controller: it is then read as a
        // plain one.
        if (!p.joystick) p.joystick = SDL_JoystickOpen(i);
        if (!p.joystick) continue;
        p.id = SDL_JoystickInstanceID(p.joystick);
        pads[padCount++] = p;
    }
}

UINT rawAxis(SDL_Joystick* j, int index) {
    // A missing axis reads as centred. Real ones shift from -32768..32767 to 0..65535, so a
    // resting 0 becomes 32768.
    if (index >= SDL_JoystickNumAxes(j)) return 32767;
    return UINT(int(SDL_JoystickGetAxis(j, index)) + 32768);
}

void read(const OpenPad& p, PadSample* s) {
    *s = PadSample{};
    s->id = p.id;
    SDL_Joystick* j = p.joystick;
    s->raw.wXpos = rawAxis(j, 0);
    s->raw.wYpos = rawAxis(j, 1);
    s->raw.wZpos = rawAxis(j, 2);
    const int buttons = SDL_JoystickNumButtons(j);
    for (int b = 0; b < 4 && b < buttons; ++b)
        if (SDL_JoystickGetButton(j, b)) s->raw.wButtons |= 1u << b;
    if (SDL_GameController* c = p.controller) {
        s->mapped = true;
        // SDL's button numbers match the PAD_ bits: the left shoulder is 9, and PAD_LSHOULDER is 1
        // << 9. The axes below share their order with PadAxis in the same way.
        for (int b = 0; b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT; ++b)
            if (SDL_GameControllerGetButton(c, SDL_GameControllerButton(b))) s->buttons |= 1u << b;
        for (int a = 0; a < PAD_AXES; ++a)
            s->axes[a] = SDL_GameControllerGetAxis(c, SDL_GameControllerAxis(a));
        return;
    }
    for (int b = 0; b < int(sizeof kPlainButtons / sizeof *kPlainButtons) && b < buttons; ++b)
        if (SDL_JoystickGetButton(j, b)) s->buttons |= kPlainButtons[b];
    if (SDL_JoystickNumHats(j) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(j, 0);
        // A diagonal sets two hat bits, so each direction is tested on its own.
        if (hat & SDL_HAT_UP) s->buttons |= PAD_DPAD_UP;
        if (hat & SDL_HAT_DOWN) s->buttons |= PAD_DPAD_DOWN;
        if (hat & SDL_HAT_LEFT) s->buttons |= PAD_DPAD_LEFT;
        if (hat & SDL_HAT_RIGHT) s->buttons |= PAD_DPAD_RIGHT;
    }
    for (int a = 0; a < 2 && a < SDL_JoystickNumAxes(j); ++a) s->axes[a] = SDL_JoystickGetAxis(j, a);
}

}  // namespace

bool padStart(const char* mappings, int size) {
    if (started) return true;
    // The game reads pads only while its window is active; a pad held down meanwhile must still read true.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    started = true;
    // Pads are read, not listened to: their events would only pile up in the queue.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    addMappingLines(mappings, size);
    if (const char* env = SDL_getenv("SDL_GAMECONTROLLERCONFIG")) addMappingLines(env, int(strlen(env)));
    return true;
}

int padPoll(PadSample* out, int max) {
    if (!started) return 0;
    SDL_GameControllerUpdate();
    // Dropping comes first so that a freed slot can go to a new pad in the same poll.
    dropUnplugged();
    takeNew();
    int n = 0;
    for (int i = 0; i < padCount && n < max; ++i) read(pads[i], &out[n++]);
    return n;
}

const char* padName(int32_t id) {
    for (int i = 0; i < padCount; ++i)
        if (pads[i].id == id) {
            const char* name = pads[i].controller ? SDL_GameControllerName(pads[i].controller)
                                                  : SDL_JoystickName(pads[i].joystick);
            return name ? name : "";
        }
    return "";
}

void padStop() {
    // Handles must be closed while the subsystem is still running.
    for (int i = 0; i < padCount; ++i) close(pads[i]);
    padCount = 0;
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

}  // namespace plat
