#include "shell/winmain.h"

#include <csignal>
#include <cstdio>
#include <cstring>

#include "base/clock.h"
#include "base/files.h"
#include "base/picture.h"
#include "base/playerfolder.h"
#include "base/strings.h"
#include "base/timer.h"
#include "base/trig.h"
#include "base/typedwords.h"
#include "config/ini.h"
#include "platform/gamepad.h"
#include "platform/window.h"
#include "shell/debugwords.h"
#include "shell/game.h"
#include "shell/input.h"
#include "shell/modstart.h"
#include "shell/padinput.h"
#include "shell/startupreport.h"
#include "shell/windowplace.h"
#include "ui/padstate.h"

namespace {

HWND window = nullptr;
char windowName[256];
WindowRect rect;
int32_t fullScreenFlag = 0;
int32_t activeFlag = 1;
bool systemCursorShown = true;
PadKeys padKeys;

const char* kIni = "game.ini";
const char* kPadMappings = "gamecontrollerdb.txt";
// The game's own name: the caption and the instance name when game.ini has none.
const char* kGameName = "Spindrel!";
int startupExitCode = 0;

void forward(UINT event, WPARAM code, LPARAM lParam) {
    gameInput(event, code, lParam);
}

void sendJoystickKey(UINT message, WPARAM key, LPARAM lParam) {
    plat::sendMessage(window, message, key, lParam);
}

// Pads are looked for on every pass, so one plugged in at any time is taken in at once.
void pollPads() {
    plat::PadSample pads[plat::kMaxPads];
    const int n = plat::padPoll(pads, plat::kMaxPads);
    padKeys.poll(pads, n, int32_t(timerElapsed()), sendJoystickKey);
    const plat::PadSample& playing = padKeys.activeSample();
    padState.connected = n > 0;
    strCopy(padState.name,
            n > 0 ? plat::padName(padKeys.activeId() >= 0 ? padKeys.activeId() : pads[0].id) : "",
            sizeof padState.name);
    padState.leftX = playing.axes[plat::PAD_LEFTX];
    padState.leftY = playing.axes[plat::PAD_LEFTY];
    padState.rightX = playing.axes[plat::PAD_RIGHTX];
    padState.rightY = playing.axes[plat::PAD_RIGHTY];
}

// The player's own mappings, for pads SDL does not know by itself: gamecontrollerdb.txt in the player's
// folder (or the game's).
void startPads() {
    uint8_t* mappings = nullptr;
    const int32_t size = fileLoad(kPadMappings, &mappings);
    plat::padStart(reinterpret_cast<const char*>(mappings), size);
    delete[] mappings;
}

}  // namespace

HWND mainWindow() {
    return window;
}
int32_t isFullScreen() {
    return fullScreenFlag;
}
void setFullScreenFlag(int32_t on) {
    fullScreenFlag = on;
}

void showSystemCursor(bool show) {
    // The platform is called only on a real change, so repeated requests to show or hide have no
    // further effect.
    if (show == systemCursorShown) return;
    systemCursorShown = show;
    plat::showCursor(show);
}

void setWindowIcon(HICON icon, int which) {
    // Only the large icon exists on this platform; the small one is derived from it.
    if (which == 1) plat::setWindowIcon(window, icon);
}

// Translates window messages for gameInput. Mouse buttons become key events with their VK codes,
// and a double click counts as another press, so rapid clicking loses none. Cases that break still
// go on to the default procedure; those that return 0 do not.
LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY: {
            RECT r;
            // The outer corner, which is what the window is created at, so it reopens where it was.
            if (!fullScreenFlag && !plat::isMaximized(hwnd) && plat::getWindowRect(hwnd, &r)) {
                rect.x = r.left;
                rect.y = r.top;
            }
            // Cleared here so that winShutdown does not destroy the same window again.
            window = nullptr;
            plat::postQuitMessage(0);
            break;
        }
        case WM_SIZE:
            activeFlag = (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE) ? 0 : 1;
            break;
        case WM_ACTIVATEAPP:
            activeFlag = (wParam == 1 || wParam == 2) ? 1 : 0;
            return 0;
        case WM_ERASEBKGND:
            return 0;
        case WM_DISPLAYCHANGE:
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // System keys arrive as ordinary ones, so the game also sees keys pressed together
            // with Alt.
            forward(WM_KEYDOWN, wParam, lParam);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            forward(WM_KEYUP, wParam, lParam);
            break;
        case WM_CHAR:
            // The character must be stored before the tests, since it may be the last letter of a
            // word. That last letter starts the dump and is not forwarded, but the earlier letters
            // have already reached the game.
            typedChar(char(wParam));
            if (typedWordIs("grdbgout"))
                runGraphicsDump();
            else if (typedWordIs("snddbgout"))
                runSoundDump();
            else
                forward(WM_CHAR, wParam, lParam);
            break;
        case WM_MOUSEMOVE:
            forward(WM_MOUSEMOVE, wParam, lParam);
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            forward(WM_KEYDOWN, VK_LBUTTON, lParam);
            break;
        case WM_LBUTTONUP:
            forward(WM_KEYUP, VK_LBUTTON, lParam);
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            forward(WM_KEYDOWN, VK_RBUTTON, lParam);
            break;
        case WM_RBUTTONUP:
            forward(WM_KEYUP, VK_RBUTTON, lParam);
            break;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            forward(WM_KEYDOWN, VK_MBUTTON, lParam);
            break;
        case WM_MBUTTONUP:
            forward(WM_KEYUP, VK_MBUTTON, lParam);
            break;
        default:
            break;
    }
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

LoopPass runMessageLoopOnce(MSG* msg) {
    if (plat::peekMessage(msg)) {
        if (msg->message == WM_QUIT) return LoopPass::Quit;
        plat::translateMessage(msg);
        plat::dispatchMessage(msg);
        return LoopPass::Message;
    }
    if (activeFlag) {
        pollPads();
        if (gameFrame() != 0) plat::sendMessage(window, WM_CLOSE, 0, 0);
        return LoopPass::Frame;
    }
    plat::waitMessage();
    return LoopPass::Waited;
}

bool winStartup(HINSTANCE) {
    startupMark("process entry");
    startupExitCode = 0;
    // A file-size limit (ulimit -f) would kill the game at its first long write; ignored, that write
    // fails like one to a full disk, and the player is told.
    signal(SIGXFSZ, SIG_IGN);
    setupPlayerFolders();
    modStart();
    // A lost or emptied name would leave the window without a caption for good: use the game's own and
    // write it back.
    strCopy(windowName, iniGetString(kIni, "main", "name"), sizeof windowName);
    bool nameMissing = windowName[0] == 0;
    if (nameMissing) strCopy(windowName, kGameName, sizeof windowName);

    // Without a display the game would run unseen for ever, holding the lock against every later start.
    plat::setDesktopName("spindrel");
    if (!plat::videoInit()) {
        fprintf(stderr, "%s: no display to open the game window on (%s). Start it from a desktop session.\n",
                windowName, plat::videoError());
        startupExitCode = 1;
        return false;
    }

    char xText[32], yText[32];
    strCopy(xText, iniGetString(kIni, "main", "x"), sizeof xText);
    strCopy(yText, iniGetString(kIni, "main", "y"), sizeof yText);
    rect = windowStartRect(xText, yText, kPictureWidth, kPictureHeight, plat::getSystemMetrics(SM_CXSCREEN),
                           plat::getSystemMetrics(SM_CYSCREEN), plat::usableArea());

    if (HWND other = plat::findOtherInstance(windowName, playerLockFolder())) {
        fprintf(stderr, "%s is already running; its window was brought to the front.\n", windowName);
        plat::showWindow(other, SW_MINIMIZE);
        plat::showWindow(other, SW_RESTORE);
        return false;
    }
    if (nameMissing) iniSetString(kIni, "main", "name", windowName);
    modReport();

    plat::registerClass(windowName, WndProc);
    window =
        plat::createWindow(windowName, windowName, WS_POPUP | WS_VISIBLE, rect.x, rect.y, rect.w, rect.h);
    if (!window) {
        fprintf(stderr, "%s: cannot open the game window (%s).\n", windowName, plat::videoError());
        plat::unregisterClass(windowName);
        startupExitCode = 1;
        return false;
    }
    plat::showWindow(window, SW_SHOWNORMAL);
    plat::updateWindow(window);
    startupMark("window");
    timerInit();
    startPads();
    // Anything but 0 or 1 would defeat the Alt+Enter toggle, which flips bit 0.
    fullScreenFlag = iniGetIntIn(kIni, "main", "FullScreen", 0, 1, 0);
    trigInit();
    gameInit();
    return true;
}

void winShutdown() {
    gameDone();
    // One rewrite: a crash in between never leaves a window spread over two sessions.
    iniSetValues(
        kIni, "main",
        {{"FullScreen", fullScreenFlag}, {"x", rect.x}, {"y", rect.y}, {"xs", rect.w}, {"ys", rect.h}});
    iniFreeAll();
    if (window) plat::destroyWindow(window);
    window = nullptr;
    plat::unregisterClass(windowName);
    plat::padStop();
    padKeys = PadKeys{};
    padState = PadState{};
    resetInputKinds();
}

int WinMain(HINSTANCE instance, HINSTANCE, const char*, int) {
    // A failed start returns without winShutdown, so winStartup has to undo its own steps, as it
    // does with the window class.
    if (!winStartup(instance)) return startupExitCode;
    MSG msg{};
    while (runMessageLoopOnce(&msg) != LoopPass::Quit) {}
    winShutdown();
    return 0;
}
