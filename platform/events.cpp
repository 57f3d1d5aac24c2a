// SDL events become the game's window messages here, in one place: the event table below says which
// message each SDL event makes, the key table which virtual-key code each key has.
#include <SDL.h>

#include <cstring>

#include "base/utf8.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace plat {

namespace {

// Pairs one physical key with the code the game sees. vkFromScancode takes the first match, so a
// scancode listed twice would use its earlier row. Several scancodes may share one code: left and
// right Shift both give VK_SHIFT, so the code alone can't tell them apart.
struct KeyMapping {
    SDL_Scancode scancode;
    int vk;
};

// Letters and digits are mapped by rule in vkFromScancode; everything else is listed here.
const KeyMapping kKeyTable[] = {
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_CLEAR, VK_CLEAR},
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RGUI, VK_RWIN},
    {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0},
    {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1},
    {SDL_SCANCODE_KP_2, VK_NUMPAD0 + 2},
    {SDL_SCANCODE_KP_3, VK_NUMPAD0 + 3},
    {SDL_SCANCODE_KP_4, VK_NUMPAD0 + 4},
    {SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5},
    {SDL_SCANCODE_KP_6, VK_NUMPAD0 + 6},
    {SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7},
    {SDL_SCANCODE_KP_8, VK_NUMPAD0 + 8},
    {SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
};

// Kept between events for altHeld(): onKey sets it from the modifiers of each mapped key, and
// losing the focus clears it.
bool altIsHeld = false;

// The handlers' one way into the message queue. A null window drops the message, so they pass
// their window lookups on unchecked. The time stamped on it is that of translation, not the SDL
// event's own.
void postTo(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!hwnd) return;
    queueMessage(MSG{hwnd, message, wParam, lParam, SDL_GetTicks()});
}

// Builds the MK_ flags from SDL's present mouse and modifier state, not from the event being
// translated; the mouse handlers share it.
WPARAM mouseButtonsState() {
    Uint32 b = SDL_GetMouseState(nullptr, nullptr);
    SDL_Keymod mod = SDL_GetModState();
    WPARAM w = 0;
    if (b & SDL_BUTTON(SDL_BUTTON_LEFT)) w |= MK_LBUTTON;
    if (b & SDL_BUTTON(SDL_BUTTON_RIGHT)) w |= MK_RBUTTON;
    if (b & SDL_BUTTON(SDL_BUTTON_MIDDLE)) w |= MK_MBUTTON;
    if (mod & KMOD_SHIFT) w |= MK_SHIFT;
    if (mod & KMOD_CTRL) w |= MK_CONTROL;
    return w;
}

void onKey(const SDL_Event& e) {
    bool down = e.type == SDL_KEYDOWN;
    HWND hwnd = windowFromSdlId(e.key.windowID);
    int vk = vkFromScancode(e.key.keysym.scancode);
    // A key with no code makes no message and leaves altIsHeld as it was.
    if (!vk) return;
    bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    // SDL's modifiers already count this key: releasing the only held Alt arrives without
    // KMOD_ALT, so the flag turns false here, and it is the VK_MENU test below that still makes
    // that release a WM_SYSKEYUP.
    altIsHeld = alt;
    bool sys = alt || vk == VK_MENU || vk == VK_F1 + 9;  // Alt combinations and F10 are system keys
    // The lParam follows the Windows layout, with a repeat count of 1 in the low bits and the
    // scancode in bits 16 to 23, but the scancode is SDL's own. SDL_SCANCODE_A is 4, so a first
    // press of A without Alt gives 0x00040001, and its release 0xC0040001 in the low 32 bits.
    LPARAM l = 1 | (LPARAM(e.key.keysym.scancode & 0xFF) << 16);
    if (alt) l |= KF_ALTDOWN_BIT;
    // Bit 30 says the key was down before this message, which holds for auto-repeat and for a
    // release; bit 31 marks the release itself.
    if (!down || e.key.repeat) l |= LPARAM(1) << 30;
    if (!down) l |= LPARAM(1) << 31;
    UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    postTo(hwnd, message, WPARAM(vk), l);
}

// A letter typed as a base and a combining accent (some input methods send them apart) becomes its one
// 8-bit letter; 0 when there is none.
int composedLatin1(int32_t base, int32_t mark) {
    // `bases` and `letters` run in parallel, so both must keep the same order and length: 'e' is
    // at index 7 of "AEIOUYaeiouy", and acute[7] is 0xE9.
    struct Accent {
        int32_t mark;
        const char* bases;
        const uint8_t* letters;
    };
    static const uint8_t grave[] = {0xC0, 0xC8, 0xCC, 0xD2, 0xD9, 0xE0, 0xE8, 0xEC, 0xF2, 0xF9};
    static const uint8_t acute[] = {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xDD, 0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xFD};
    static const uint8_t circumflex[] = {0xC2, 0xCA, 0xCE, 0xD4, 0xDB, 0xE2, 0xEA, 0xEE, 0xF4, 0xFB};
    static const uint8_t tilde[] = {0xC3, 0xD1, 0xD5, 0xE3, 0xF1, 0xF5};
    static const uint8_t diaeresis[] = {0xC4, 0xCB, 0xCF, 0xD6, 0xDC, 0xE4, 0xEB, 0xEF, 0xF6, 0xFC, 0xFF};
    static const uint8_t ring[] = {0xC5, 0xE5};
    static const uint8_t cedilla[] = {0xC7, 0xE7};
    static const Accent accents[] = {
        {0x300, "AEIOUaeiou", grave}, {0x301, "AEIOUYaeiouy", acute},    {0x302, "AEIOUaeiou", circumflex},
        {0x303, "ANOano", tilde},     {0x308, "AEIOUaeiouy", diaeresis}, {0x30A, "Aa", ring},
        {0x327, "Cc", cedilla},
    };
    for (const Accent& a : accents) {
        if (a.mark != mark) continue;
        for (int i = 0; a.bases[i]; ++i)
            if (a.bases[i] == base) return a.letters[i];
    }
    return 0;
}

bool isCombiningMark(int32_t cp) {
    return cp >= 0x300 && cp <= 0x36F;
}

// UTF-8 text becomes one WM_CHAR per character of the 8-bit range. A character beyond it (no glyph would
// draw it) is dropped whole, accents and all, so a field never keeps half of it.
void onText(const SDL_Event& e) {
    HWND hwnd = windowFromSdlId(e.text.windowID);
    const uint8_t* s = reinterpret_cast<const uint8_t*>(e.text.text);
    // The text sits in a fixed-size array, so the count stops at its end even if no terminator
    // turns up.
    size_t n = strnlen(e.text.text, sizeof e.text.text);
    size_t i = 0;
    while (i < n) {
        int length;
        int32_t cp = utf8Next(s + i, n - i, &length);
        i += size_t(length);
        int marks = 0;
        int32_t mark = 0;
        // Gathers the marks that follow the character. The lookahead overwrites `length`, but i
        // moves on only when a mark is accepted; a following base letter stays unread here and is
        // decoded again by the outer loop.
        for (int32_t next; i < n && isCombiningMark(next = utf8Next(s + i, n - i, &length));
             i += size_t(length)) {
            mark = next;
            ++marks;
        }
        // A pair with no composed letter yields 0, which the next test drops along with longer
        // stacks of marks. 'e' with U+0301 posts 0xE9, while 'x' with U+0301 posts nothing, not a
        // bare 'x'. A mark with no letter before it is itself taken as cp and fails the 0xFF
        // limit.
        if (marks == 1) cp = composedLatin1(cp, mark);
        if (marks > 1 || cp <= 0 || cp > 0xFF) continue;
        postTo(hwnd, WM_CHAR, WPARAM(cp), 1);
    }
}

void onMouseMove(const SDL_Event& e) {
    HWND hwnd = windowFromSdlId(e.motion.windowID);
    postTo(hwnd, WM_MOUSEMOVE, mouseButtonsState(), mouseLParam(hwnd, e.motion.x, e.motion.y));
}

void onMouseButton(const SDL_Event& e) {
    HWND hwnd = windowFromSdlId(e.button.windowID);
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    // SDL keeps counting rapid clicks, so each even one is a double click: four quick presses give
    // down, double, down, double.
    bool dbl = down && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
    UINT message;
    switch (e.button.button) {
        case SDL_BUTTON_LEFT:
            message = down ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
            break;
        case SDL_BUTTON_RIGHT:
            message = down ? (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
            break;
        case SDL_BUTTON_MIDDLE:
            message = down ? (dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
            break;
        // Other buttons return before the capture call, so they neither post a message nor change
        // the capture.
        default:
            return;
    }
    // Keep receiving the mouse outside the window while a button is held, as players drag off the edge.
    SDL_CaptureMouse(down ? SDL_TRUE : SDL_FALSE);
    postTo(hwnd, message, mouseButtonsState(), mouseLParam(hwnd, e.button.x, e.button.y));
}

void onWindowEvent(const SDL_Event& e) {
    HWND hwnd = windowFromSdlId(e.window.windowID);
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            postTo(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Maximizing is reported as SIZE_RESTORED too, and lParam is 0, so the message tells
            // that the size changed but not what it is.
            postTo(hwnd, WM_SIZE, SIZE_RESTORED, 0);
            break;
        case SDL_WINDOWEVENT_ENTER:
            notePointerInWindow(hwnd, true);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            notePointerInWindow(hwnd, false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            postTo(hwnd, WM_ACTIVATEAPP, 1, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // When Alt is let go in another window, as after Alt+Tab, no key event comes here to
            // clear the flag, and it would stay set.
            altIsHeld = false;
            postTo(hwnd, WM_ACTIVATEAPP, 0, 0);
            break;
        default:
            break;
    }
}

// The close button of the last window (and Ctrl+C in a terminal) arrives as SDL_QUIT.
void onQuit(const SDL_Event&) {
    // SDL_QUIT names no window, so the request goes to whichever one anyWindow returns.
    postTo(anyWindow(), WM_CLOSE, 0, 0);
}

struct EventMapping {
    Uint32 type;
    void (*translate)(const SDL_Event&);
};

// Press and release share a handler, which tells them apart by e.type. To handle a further event
// type, add a row; translateSdlEvent ignores types that have none.
const EventMapping kEventTable[] = {
    {SDL_KEYDOWN, onKey},
    {SDL_KEYUP, onKey},
    {SDL_TEXTINPUT, onText},
    {SDL_MOUSEMOTION, onMouseMove},
    {SDL_MOUSEBUTTONDOWN, onMouseButton},
    {SDL_MOUSEBUTTONUP, onMouseButton},
    {SDL_WINDOWEVENT, onWindowEvent},
    {SDL_QUIT, onQuit},
};

}  // namespace

// The rules lean on SDL numbering these keys in unbroken runs and on letter and digit codes being
// their ASCII characters: SDL_SCANCODE_C is two past A, so it gives 'A' + 2, or 'C'. A result of 0
// means the key has no code.
int vkFromScancode(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    // SDL puts the 0 key after 9, not before 1, so it can't join the run above.
    if (scancode == SDL_SCANCODE_0) return '0';
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return VK_F1 + (scancode - SDL_SCANCODE_F1);
    for (const KeyMapping& k : kKeyTable)
        if (k.scancode == scancode) return k.vk;
    return 0;
}

void translateSdlEvent(const SDL_Event& event) {
    for (const EventMapping& m : kEventTable)
        if (m.type == event.type) {
            m.translate(event);
            return;
        }
}

bool altHeld() {
    return altIsHeld;
}

}  // namespace plat
