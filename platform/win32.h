#pragma once
// The handful of window-system types, message numbers and key codes the game speaks in. The numbers are
// the ones the game's data and logic were designed around (key codes in screen INI files, lParam bits).
#include <cstdint>

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

// Left incomplete here, so users of this header can pass a handle around but not reach into the
// window.
struct WindowObject;
using HWND = WindowObject*;
// The window layer casts an SDL_Surface pointer to this type and back, so a handle must never be
// dereferenced as an IconObject.
struct IconObject;
using HICON = IconObject*;
using HINSTANCE = void*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// hwnd is null for WM_QUIT, which belongs to no window. For posted messages time is SDL's
// millisecond tick count.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
};

// right and bottom lie just outside the area: a window at x 10 that is 640 wide has right 650, and
// the width is right minus left.
struct RECT {
    LONG left, top, right, bottom;
};

// Messages.
constexpr UINT WM_NULL = 0x0000;
// Passed straight to the window procedure by destroyWindow(), while the handle is still valid.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
// A request only: the window goes away when the procedure hands this to defWindowProc() or
// destroys the window itself.
constexpr UINT WM_CLOSE = 0x0010;
// Carries the exit code in wParam. With no window to go to, dispatchMessage() ignores it, so the
// message loop has to look for it.
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_DISPLAYCHANGE = 0x007E;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
// For Return, Backspace, Escape and Tab, translateMessage() puts this at the front of the queue,
// so it comes right after its WM_KEYDOWN.
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
// The position in lParam is in picture units, not window pixels, and lies outside the picture when
// the pointer is over the bars.
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;

// WM_SIZE wParam values.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;
constexpr WPARAM SIZE_MAXSHOW = 3;
constexpr WPARAM SIZE_MAXHIDE = 4;

// Mouse-message wParam button state.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Bit 29 of a key message's lParam: Alt was held.
constexpr LPARAM KF_ALTDOWN_BIT = LPARAM(1) << 29;

// Virtual-key codes.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_CANCEL = 0x03;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_CLEAR = 0x0C;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_SNAPSHOT = 0x2C;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A.
constexpr int VK_LWIN = 0x5B;
constexpr int VK_RWIN = 0x5C;
constexpr int VK_APPS = 0x5D;
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SEPARATOR = 0x6C;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_F4 = 0x73;
constexpr int VK_F12 = 0x7B;
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
constexpr int VK_LMENU = 0xA4;
constexpr int VK_RMENU = 0xA5;
constexpr int VK_OEM_1 = 0xBA;
constexpr int VK_OEM_PLUS = 0xBB;
constexpr int VK_OEM_COMMA = 0xBC;
constexpr int VK_OEM_MINUS = 0xBD;
constexpr int VK_OEM_PERIOD = 0xBE;
constexpr int VK_OEM_2 = 0xBF;
constexpr int VK_OEM_3 = 0xC0;
// Game pad buttons by name, and each stick's four directions past the dead zone.
constexpr int VK_PAD_A = 0xC3;
constexpr int VK_PAD_B = 0xC4;
constexpr int VK_PAD_X = 0xC5;
constexpr int VK_PAD_Y = 0xC6;
constexpr int VK_PAD_RSHOULDER = 0xC7;
constexpr int VK_PAD_LSHOULDER = 0xC8;
constexpr int VK_PAD_LTRIGGER = 0xC9;
constexpr int VK_PAD_RTRIGGER = 0xCA;
constexpr int VK_PAD_DPAD_UP = 0xCB;
constexpr int VK_PAD_DPAD_DOWN = 0xCC;
constexpr int VK_PAD_DPAD_LEFT = 0xCD;
constexpr int VK_PAD_DPAD_RIGHT = 0xCE;
constexpr int VK_PAD_START = 0xCF;
constexpr int VK_PAD_BACK = 0xD0;
constexpr int VK_PAD_LSTICK_PRESS = 0xD1;
constexpr int VK_PAD_RSTICK_PRESS = 0xD2;
constexpr int VK_PAD_LSTICK_UP = 0xD3;
constexpr int VK_PAD_LSTICK_DOWN = 0xD4;
constexpr int VK_PAD_LSTICK_RIGHT = 0xD5;
constexpr int VK_PAD_LSTICK_LEFT = 0xD6;
constexpr int VK_PAD_RSTICK_UP = 0xD7;
constexpr int VK_PAD_RSTICK_DOWN = 0xD8;
constexpr int VK_PAD_RSTICK_RIGHT = 0xD9;
constexpr int VK_PAD_RSTICK_LEFT = 0xDA;
// Not a button: the pad that played was pulled out (sent once, after it let go of what it held).
constexpr int VK_PAD_LOST = 0xDB;
constexpr int VK_OEM_4 = 0xDB;
constexpr int VK_OEM_5 = 0xDC;
constexpr int VK_OEM_6 = 0xDD;
constexpr int VK_OEM_7 = 0xDE;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_MINIMIZE = 6;
// The one command that acts on another running copy's window, where showWindow() sends that
// process a signal.
constexpr int SW_RESTORE = 9;

// GetSystemMetrics indices.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// Window styles (the renderer switches between these).
constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;
// Two bits wide, so a plain & test is true when either is set. createWindow() gives a window
// without them no border.
constexpr DWORD WS_CAPTION = 0x00C00000u;
constexpr DWORD WS_SYSMENU = 0x00080000u;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000u;
// Zero, so it cannot be tested for with &.
constexpr DWORD WS_OVERLAPPED = 0x00000000u;

// Message box flags.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_ICONERROR = 0x0010;

// The result is unsigned; a coordinate that may be negative needs a cast to a signed 16-bit type,
// which turns 0xFFFB back into -5.
inline WORD LOWORD(uintptr_t v) {
    return WORD(v & 0xFFFF);
}
inline WORD HIWORD(uintptr_t v) {
    return WORD((v >> 16) & 0xFFFF);
}
// Cutting each half to 16 bits first keeps a negative lo from spilling into hi: (-5, 10) gives
// 0x000AFFFB. Values beyond 16 bits lose their upper part.
inline LPARAM MAKELPARAM(int lo, int hi) {
    return LPARAM(DWORD(WORD(lo)) | (DWORD(WORD(hi)) << 16));
}

// A named game pad key (VK_PAD_A .. VK_PAD_RSTICK_LEFT).
inline bool isPadKey(int vk) {
    return vk >= VK_PAD_A && vk <= VK_PAD_RSTICK_LEFT;
}
// One of the codes the plain joystick poll sends: its first four buttons and its stick's directions.
inline bool isJoystickKey(int vk) {
    return vk == 10 || vk == 11 || vk == 14 || vk == 15 || (vk >= 58 && vk <= 61);
}
