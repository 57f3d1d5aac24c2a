/*
 * Carries out the words of a pad command on virtual SDL joysticks. run() checks the arguments,
 * changes the pad that `use` selects and then lets a frame pass so the game can see the change; on
 * an error it returns the text and skips that closing frame. A mapped pad is addressed by SDL's
 * controller button and axis numbers, a raw one by plain button positions, two axes and a hat, so
 * the setters first look at which kind they have. A press or stick position stays as set until a
 * later command changes it.
 */
#include "virtualpads.h"

#include <cstdlib>

namespace {

// A plain pad's buttons in the order the game guesses for pads without a mapping.
const char* const kRawButtons[] = {"a",  "b",    "x",     "y",         "lb",
                                   "rb", "back", "start", "leftstick", "rightstick"};
constexpr int kRawButtonCount = int(sizeof kRawButtons / sizeof *kRawButtons);

// The result serves directly as the button index of a mapped pad, which attach() gives
// SDL_CONTROLLER_BUTTON_MAX buttons; -1 means no such name.
int mappedButton(const std::string& name) {
    static const struct {
        const char* name;
        SDL_GameControllerButton button;
    } names[] = {
        {"a", SDL_CONTROLLER_BUTTON_A},
        {"b", SDL_CONTROLLER_BUTTON_B},
        {"x", SDL_CONTROLLER_BUTTON_X},
        {"y", SDL_CONTROLLER_BUTTON_Y},
        {"back", SDL_CONTROLLER_BUTTON_BACK},
        {"guide", SDL_CONTROLLER_BUTTON_GUIDE},
        {"start", SDL_CONTROLLER_BUTTON_START},
        {"leftstick", SDL_CONTROLLER_BUTTON_LEFTSTICK},
        {"rightstick", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
        {"lb", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
        {"rb", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
        {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    };
    for (const auto& n : names)
        if (name == n.name) return n.button;
    return -1;
}

int rawButton(const std::string& name) {
    for (int i = 0; i < kRawButtonCount; ++i)
        if (name == kRawButtons[i]) return i;
    return -1;
}

// "up", "down-left", "centre" ... as the D-pad's four directions.
bool hatDirections(const std::string& dir, bool* up, bool* down, bool* left, bool* right) {
    *up = *down = *left = *right = false;
    if (dir == "centre" || dir == "center") return true;
    size_t start = 0;
    // The <= lets a trailing dash yield one more, empty part, which is refused: "up-" gives "up",
    // then "" at start 3.
    while (start <= dir.size()) {
        size_t end = dir.find('-', start);
        std::string part = dir.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "up")
            *up = true;
        else if (part == "down")
            *down = true;
        else if (part == "left")
            *left = true;
        else if (part == "right")
            *right = true;
        else
            return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

// Succeeds only if strtod reads the whole text and the value lies in lo..hi; "0.5x" fails because
// `end` stops at the x. `out` is left untouched on failure.
bool number(const std::string& text, double lo, double hi, double* out) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end || v < lo || v > hi) return false;
    *out = v;
    return true;
}

// Sint16 reaches one further below zero than above, so each side has its own scale: 1 gives 32767
// and -1 gives -32768.
Sint16 stickValue(double v) {
    return Sint16(v >= 0 ? v * 32767 : v * 32768);
}

bool isDirection(const std::string& name) {
    return name == "up" || name == "down" || name == "left" || name == "right";
}

}  // namespace

VirtualPads::~VirtualPads() {
    forget();
}

// Only drops the records and makes no SDL call, as the handles may no longer be valid after the
// game's shutdown.
void VirtualPads::forget() {
    pads.clear();
    use = 0;
}

// Null when no pad is attached. The pointer leads into `pads`, so adding or erasing a pad can
// invalidate it.
VirtualPads::Pad* VirtualPads::current() {
    return use >= 0 && use < int(pads.size()) ? &pads[use] : nullptr;
}

std::string VirtualPads::attach(bool raw) {
    // A raw pad gets two axes, ten buttons and one hat; a mapped one has no hat, its D-pad being
    // four of its buttons.
    const int index = raw ? SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, kRawButtonCount, 1)
                          : SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                      SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) return std::string("pad attach: ") + SDL_GetError();
    SDL_Joystick* j = SDL_JoystickOpen(index);
    if (!j) return std::string("pad attach: ") + SDL_GetError();
    pads.push_back({j, raw});
    use = int(pads.size()) - 1;
    return "";
}

std::string VirtualPads::detach() {
    Pad* p = current();
    if (!p) return "pad detach: no pad in use";
    // Read while the joystick is still open; the ID then finds the device, whose index may have
    // shifted since attach().
    const SDL_JoystickID id = SDL_JoystickInstanceID(p->joystick);
    SDL_JoystickClose(p->joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    pads.erase(pads.begin() + use);
    // The last remaining pad takes over, not the neighbour: with three pads, detaching pad 0
    // selects pad 1.
    use = pads.empty() ? 0 : int(pads.size()) - 1;
    return "";
}

std::string VirtualPads::setButton(const std::string& name, bool down) {
    Pad* p = current();
    if (!p) return "pad: no pad attached";
    // The hat is set as a whole, so releasing one direction centres it even if another was held.
    if (p->raw && isDirection(name)) return setHat(down ? name : "centre");
    const int b = p->raw ? rawButton(name) : mappedButton(name);
    if (b < 0) return "pad: unknown button " + name;
    SDL_JoystickSetVirtualButton(p->joystick, b, down ? 1 : 0);
    return "";
}

std::string VirtualPads::setHat(const std::string& dir) {
    Pad* p = current();
    if (!p) return "pad: no pad attached";
    bool up, down, left, right;
    if (!hatDirections(dir, &up, &down, &left, &right)) return "pad hat: unknown direction " + dir;
    if (p->raw) {
        Uint8 hat = SDL_HAT_CENTERED;
        if (up) hat |= SDL_HAT_UP;
        if (down) hat |= SDL_HAT_DOWN;
        if (left) hat |= SDL_HAT_LEFT;
        if (right) hat |= SDL_HAT_RIGHT;
        SDL_JoystickSetVirtualHat(p->joystick, 0, hat);
        return "";
    }
    SDL_JoystickSetVirtualButton(p->joystick, SDL_CONTROLLER_BUTTON_DPAD_UP, up);
    SDL_JoystickSetVirtualButton(p->joystick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, down);
    SDL_JoystickSetVirtualButton(p->joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, left);
    SDL_JoystickSetVirtualButton(p->joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, right);
    return "";
}

std::string VirtualPads::run(const std::vector<std::string>& w, void (*frame)(void*), void* context) {
    const std::string cmd = w.empty() ? "" : w[0];
    auto arg = [&](size_t i) { return i < w.size() ? w[i] : std::string(); };
    std::string error;
    if (cmd == "attach") {
        if (w.size() > 2 || (w.size() == 2 && w[1] != "raw")) return "pad attach [raw]";
        error = attach(w.size() == 2);
    } else if (cmd == "detach") {
        error = detach();
    } else if (cmd == "use") {
        double n;
        // With no pads the upper limit is -1, so even 0 is refused; the second test refuses
        // fractions such as 0.5.
        if (!number(arg(1), 0, double(pads.size()) - 1, &n) || n != int(n)) return "pad use N: no such pad";
        use = int(n);
        return "";
    } else if (cmd == "button") {
        if ((error = setButton(arg(1), true)).empty()) {
            // The game needs a frame with the button down; the release gets its own at the end of
            // run().
            frame(context);
            error = setButton(arg(1), false);
        }
    } else if (cmd == "press" || cmd == "release") {
        error = setButton(arg(1), cmd == "press");
    } else if (cmd == "hat") {
        error = setHat(arg(1));
    } else if (cmd == "stick" || cmd == "trigger") {
        Pad* p = current();
        if (!p) return "pad: no pad attached";
        const std::string side = arg(1);
        if (side != "left" && side != "right") return "pad " + cmd + " left|right ...";
        double x, y = 0;
        if (cmd == "stick") {
            if (!number(arg(2), -1, 1, &x) || !number(arg(3), -1, 1, &y)) return "pad stick SIDE X Y (-1..1)";
            if (p->raw && side == "right") return "pad stick right: a raw pad has one stick";
            const int axis = side == "left" ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
            SDL_JoystickSetVirtualAxis(p->joystick, axis, stickValue(x));
            // SDL numbers each stick's Y axis right after its X; left gives 0 and 1, the two axes
            // a raw pad has.
            SDL_JoystickSetVirtualAxis(p->joystick, axis + 1, stickValue(y));
        } else {
            if (!number(arg(2), 0, 1, &x)) return "pad trigger SIDE V (0..1)";
            if (p->raw) return "pad trigger: a raw pad has no triggers";
            const int axis =
                side == "left" ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            // A trigger at rest is the lowest axis value, not zero: 0 gives -32768, 0.5 gives -1
            // and 1 gives 32767.
            SDL_JoystickSetVirtualAxis(p->joystick, axis, Sint16(-32768 + int(x * 65535)));
        }
    } else {
        return "unknown pad command " + cmd;
    }
    if (error.empty()) frame(context);
    return error;
}
