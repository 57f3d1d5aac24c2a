#include "platform/window.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/window_internal.h"
#include "platform/x11window.h"

namespace plat {

namespace {

std::map<std::string, WNDPROC> classes;
std::vector<WindowObject*> windows;
bool videoStarted = false;
char videoFailure[256] = "";
bool systemCursorWanted = true;

// A fixed ring, so queueing a message never allocates.
constexpr int kQueueSize = 1024;
MSG queue[kQueueSize];
int queueHead = 0;
int queueCount = 0;

std::atomic<bool> raiseRequested{false};
constexpr int kSettleFrames = 30;
constexpr int kFrameWait = 600;  // presents to wait for a window manager's frame
MessageObserver messageObserver = nullptr;
int instanceLockFd = -1;
WindowObject remoteWindow;

void onRaiseSignal(int) {
    raiseRequested = true;
}

void honourRaiseRequest() {
    if (!raiseRequested.exchange(false)) return;
    for (WindowObject* w : windows) {
        SDL_RestoreWindow(w->sdl);
        SDL_RaiseWindow(w->sdl);
    }
}

void pumpSdl() {
    if (!videoStarted) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) translateSdlEvent(e);
    honourRaiseRequest();
}

bool popMessage(MSG* msg) {
    if (queueCount == 0) return false;
    *msg = queue[queueHead];
    queueHead = (queueHead + 1) % kQueueSize;
    --queueCount;
    return true;
}

bool alive(HWND hwnd) {
    for (WindowObject* w : windows)
        if (w == hwnd) return true;
    return false;
}

std::string lockPathFor(const char* name, const char* folder) {
    std::string safe;
    for (const char* p = name; p && *p; ++p) {
        char c = *p;
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        safe += ok ? c : '_';
    }
    if (safe.empty()) safe = "game";
    std::string dir = folder && *folder ? std::string(folder) + "/" : std::string();
    return dir + "." + safe + ".lock";
}

// A small pearl drawn in code: the program's icon needs no file.
SDL_Surface* drawIcon() {
    const int size = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    Uint32* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f - 16) / 14.5f, dy = (y + 0.5f - 16) / 14.5f;
            float r2 = dx * dx + dy * dy;
            float a = std::fmin(1.f, std::fmax(0.f, (1.f - std::sqrt(r2)) * 14.5f));
            float nz = r2 < 1 ? std::sqrt(1 - r2) : 0;
            float light = std::fmax(0.f, (-dx * 0.5f - dy * 0.6f + nz * 0.62f));
            float spec = std::pow(light, 24.f);
            float cr = 0.96f * (0.35f + 0.65f * light) + spec, cg = 0.76f * (0.35f + 0.65f * light) + spec,
                  cb = 0.71f * (0.35f + 0.65f * light) + spec;
            auto c = [](float v) { return Uint32(std::fmin(1.f, v) * 255.f + 0.5f); };
            px[y * (s->pitch / 4) + x] = (c(a) << 24) | (c(cr) << 16) | (c(cg) << 8) | c(cb);
        }
    return s;
}

bool fullScreenNow(const WindowObject* w) {
    return w->coversScreen || (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Without a window manager nobody carries out a full-screen request: the window covers the display
// itself, as a borderless window of the display's size.
void coverScreenOurselves(WindowObject* w) {
    SDL_SetWindowFullscreen(w->sdl, 0);
    SDL_SetWindowBordered(w->sdl, SDL_FALSE);
    SDL_Rect b{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(0, &b) != 0) return;
    SDL_SetWindowPosition(w->sdl, b.x, b.y);
    SDL_SetWindowSize(w->sdl, b.w, b.h);
    SDL_RaiseWindow(w->sdl);
    w->coversScreen = true;
}

// The system's cursor shows where the game draws none of its own: over the bars around the picture.
void updateSystemCursor() {
    bool show = systemCursorWanted;
    for (WindowObject* w : windows)
        if (w->pointerInWindow && !w->pointerOverPicture) show = true;
    if (!videoStarted) return;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void outputSize(const WindowObject* w, int* outW, int* outH) {
    *outW = w->outputW;
    *outH = w->outputH;
    if (*outW > 0 && *outH > 0) return;
    // The window's size in pixels, asked in a way SDL before 2.26 knows: through its renderer, or, before
    // there is one, its size in window units (the same but on a scaled desktop).
    SDL_Renderer* renderer = SDL_GetRenderer(w->sdl);
    if (renderer && SDL_GetRendererOutputSize(renderer, outW, outH) == 0 && *outW > 0 && *outH > 0) return;
    SDL_GetWindowSize(w->sdl, outW, outH);
}

// The pointer in window units, or false when it is not over the window.
bool pointerInWindowUnits(const WindowObject* w, int* x, int* y) {
    // Asked of the system, not taken from the window's last motion report: around a change of the window
    // those reports still carry the old window's coordinates.
    int ww, wh;
    SDL_GetWindowSize(w->sdl, &ww, &wh);
    if (!x11PointerInWindow(w->sdl, x, y)) {
        int gx, gy, wx, wy;
        SDL_GetGlobalMouseState(&gx, &gy);
        SDL_GetWindowPosition(w->sdl, &wx, &wy);
        *x = gx - wx;
        *y = gy - wy;
    }
    return *x >= 0 && *y >= 0 && *x < ww && *y < wh;
}

// Puts the window back wholly inside the usable desktop once its frame is known.
void keepOnDesktop(WindowObject* w) {
    if (fullScreenNow(w)) return;
    RECT outer;
    if (!getWindowRect(w, &outer)) return;
    RECT kept = keepInside(outer, usableArea());
    if (kept.left == outer.left && kept.top == outer.top) return;
    int cx, cy;
    clientOriginFor(kept.left, kept.top, frameExtents(w), &cx, &cy);
    SDL_SetWindowPosition(w->sdl, cx, cy);
}

// Unless a driver is asked for by name (tests and tools ask for "dummy"), only real displays count: SDL's
// last resort draws off screen, and a game started over ssh would run unseen for ever. Drivers whose
// display is not announced are not tried, so their libraries print nothing on the terminal. One driver
// at a time, named in the environment: SDL before 2.0.22 takes neither the hint nor a list.
bool startRealDisplay() {
    const char* asked = getenv("SDL_VIDEODRIVER");
    if (asked && *asked) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
        snprintf(videoFailure, sizeof videoFailure, "%s", SDL_GetError());
        return false;
    }
    const char* x11 = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    const char* drivers[] = {x11 && *x11 ? "x11" : nullptr, wayland && *wayland ? "wayland" : nullptr,
                             "KMSDRM"};
    bool started = false;
    videoFailure[0] = 0;
    for (const char* driver : drivers) {
        if (!driver) continue;
        setenv("SDL_VIDEODRIVER", driver, 1);
        started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (started) break;
        // The first display's trouble says the most.
        if (!videoFailure[0]) snprintf(videoFailure, sizeof videoFailure, "%s", SDL_GetError());
    }
    // A program the game opens chooses for itself.
    unsetenv("SDL_VIDEODRIVER");
    return started;
}

}  // namespace

const char* videoError() {
    return videoFailure;
}

void setDesktopName(const char* name) {
    // SDL reads these when its video starts, whatever its version; without them it takes the program's file
    // name, which is "game" in an unpacked folder.
    setenv("SDL_VIDEO_X11_WMCLASS", name, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", name, 0);
}

bool videoInit() {
    if (videoStarted) return true;
    if (!startRealDisplay()) return false;
    videoStarted = true;
    SDL_StartTextInput();
    return true;
}

void videoQuit() {
    if (!videoStarted) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted = false;
}

int getSystemMetrics(int index) {
    if (!videoInit()) return index == SM_CXSCREEN ? 640 : 480;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return index == SM_CXSCREEN ? 640 : 480;
    if (index == SM_CXSCREEN) return mode.w;
    if (index == SM_CYSCREEN) return mode.h;
    return 0;
}

RECT usableArea() {
    SDL_Rect r;
    if (videoInit() && SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0)
        return RECT{r.x, r.y, r.x + r.w, r.y + r.h};
    return RECT{0, 0, getSystemMetrics(SM_CXSCREEN), getSystemMetrics(SM_CYSCREEN)};
}

bool registerClass(const char* className, WNDPROC proc) {
    if (!className || !proc) return false;
    classes[className] = proc;
    return true;
}

void unregisterClass(const char* className) {
    if (className) classes.erase(className);
}

HWND createWindow(const char* className, const char* title, DWORD style, int x, int y, int w, int h) {
    auto cls = classes.find(className ? className : "");
    if (cls == classes.end() || !videoInit()) return nullptr;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (!(style & WS_CAPTION)) flags |= SDL_WINDOW_BORDERLESS;
    if (!(style & WS_VISIBLE)) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* sdl = SDL_CreateWindow(title ? title : "", x, y, w > 0 ? w : 1, h > 0 ? h : 1, flags);
    if (!sdl) {
        snprintf(videoFailure, sizeof videoFailure, "%s", SDL_GetError());
        return nullptr;
    }
    auto* win = new WindowObject;
    win->sdl = sdl;
    win->proc = cls->second;
    win->className = cls->first;
    win->style = style;
    win->logicalW = w;
    win->logicalH = h;
    win->windowedX = x;
    win->windowedY = y;
    windows.push_back(win);
    if (style & WS_VISIBLE) keepOnDesktop(win);
    win->frameWait = (style & WS_VISIBLE) ? kFrameWait : 0;
    return win;
}

void destroyWindow(HWND hwnd) {
    if (!alive(hwnd)) return;
    hwnd->proc(hwnd, WM_DESTROY, 0, 0);
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i] == hwnd) windows.erase(windows.begin() + long(i));
    // Messages still queued for it are dropped when dispatched.
    SDL_DestroyWindow(hwnd->sdl);
    delete hwnd;
}

bool isWindow(HWND hwnd) {
    return alive(hwnd);
}

void showWindow(HWND hwnd, int command) {
    if (hwnd && hwnd->remote) {
        if (command == SW_RESTORE && hwnd->remotePid > 0) kill(hwnd->remotePid, SIGUSR1);
        return;
    }
    if (!alive(hwnd)) return;
    switch (command) {
        case SW_HIDE:
            SDL_HideWindow(hwnd->sdl);
            break;
        case SW_MINIMIZE:
            SDL_MinimizeWindow(hwnd->sdl);
            break;
        case SW_RESTORE:
            SDL_RestoreWindow(hwnd->sdl);
            SDL_RaiseWindow(hwnd->sdl);
            break;
        default:
            SDL_ShowWindow(hwnd->sdl);
            break;
    }
}

void updateWindow(HWND) {}

bool getWindowRect(HWND hwnd, RECT* rect) {
    if (!alive(hwnd) || !rect) return false;
    int x, y, w, h;
    SDL_GetWindowPosition(hwnd->sdl, &x, &y);
    SDL_GetWindowSize(hwnd->sdl, &w, &h);
    *rect = outerFromClient(RECT{x, y, x + w, y + h}, frameExtents(hwnd));
    return true;
}

FrameExtents frameExtents(HWND hwnd) {
    FrameExtents f{0, 0, 0, 0};
    if (!alive(hwnd) || fullScreenNow(hwnd)) return f;
    if (SDL_GetWindowBordersSize(hwnd->sdl, &f.top, &f.left, &f.bottom, &f.right) != 0) return FrameExtents{};
    return f;
}

bool getClientRect(HWND hwnd, RECT* rect) {
    if (!alive(hwnd) || !rect) return false;
    int w, h;
    SDL_GetWindowSize(hwnd->sdl, &w, &h);
    *rect = RECT{0, 0, w, h};
    return true;
}

void setWindowStyle(HWND hwnd, DWORD style) {
    if (!alive(hwnd)) return;
    hwnd->style = style;
    // A full-screen window ignores this; setFullScreen applies it on the way back.
    SDL_SetWindowBordered(hwnd->sdl, (style & WS_CAPTION) ? SDL_TRUE : SDL_FALSE);
}

void setWindowPos(HWND hwnd, int x, int y, int w, int h) {
    if (!alive(hwnd)) return;
    if (w > 0 && h > 0) SDL_SetWindowSize(hwnd->sdl, w, h);
    SDL_SetWindowPosition(hwnd->sdl, x, y);
}

void setClientSize(HWND hwnd, int w, int h) {
    if (!alive(hwnd) || w <= 0 || h <= 0) return;
    int cw, ch;
    SDL_GetWindowSize(hwnd->sdl, &cw, &ch);
    if (cw != w || ch != h) SDL_SetWindowSize(hwnd->sdl, w, h);
}

void setFullScreen(HWND hwnd, bool on) {
    if (!alive(hwnd) || on == fullScreenNow(hwnd)) return;
    // The window's place, to go back to: a window that started in full screen never had one from the
    // window manager, which would put it in a corner.
    RECT outer;
    if (on && !isMaximized(hwnd) && getWindowRect(hwnd, &outer)) {
        hwnd->windowedX = outer.left;
        hwnd->windowedY = outer.top;
    }
    // The pointer keeps its place on the picture: remember it now, put it back once the new output shows.
    // Only a picture the player has seen: a window that starts in full screen takes the pointer as it is.
    int wx, wy;
    hwnd->pointerToRestore = hwnd->outputW > 0 && pointerInWindowUnits(hwnd, &wx, &wy);
    if (hwnd->pointerToRestore) {
        int ow, oh, ww, wh;
        outputSize(hwnd, &ow, &oh);
        SDL_GetWindowSize(hwnd->sdl, &ww, &wh);
        RECT box = letterboxRect(ow, oh, hwnd->logicalW, hwnd->logicalH);
        pictureFromWindow(wx, wy, ww, wh, ow, oh, box, hwnd->logicalW, hwnd->logicalH, &hwnd->restoreX,
                          &hwnd->restoreY);
        hwnd->restoreFromW = ow;
        hwnd->restoreFromH = oh;
        hwnd->restoreWait = 60;
    }
    if (on) {
        SDL_SetWindowFullscreen(hwnd->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (x11SizeDisagrees(hwnd->sdl)) coverScreenOurselves(hwnd);
    } else {
        if (hwnd->coversScreen) {
            hwnd->coversScreen = false;
            SDL_SetWindowSize(hwnd->sdl, hwnd->logicalW, hwnd->logicalH);
        } else {
            SDL_SetWindowFullscreen(hwnd->sdl, 0);
        }
        SDL_SetWindowBordered(hwnd->sdl, (hwnd->style & WS_CAPTION) ? SDL_TRUE : SDL_FALSE);
        int cx, cy;
        clientOriginFor(hwnd->windowedX, hwnd->windowedY, frameExtents(hwnd), &cx, &cy);
        SDL_SetWindowPosition(hwnd->sdl, cx, cy);
    }
}

bool isMaximized(HWND hwnd) {
    return alive(hwnd) && (SDL_GetWindowFlags(hwnd->sdl) & SDL_WINDOW_MAXIMIZED) != 0;
}

bool isMinimized(HWND hwnd) {
    return alive(hwnd) && (SDL_GetWindowFlags(hwnd->sdl) & SDL_WINDOW_MINIMIZED) != 0;
}

void setWindowIcon(HWND hwnd, HICON icon) {
    if (!alive(hwnd) || !icon) return;
    SDL_SetWindowIcon(hwnd->sdl, reinterpret_cast<SDL_Surface*>(icon));
}

HICON loadIcon(int) {
    return reinterpret_cast<HICON>(drawIcon());
}

void destroyIcon(HICON icon) {
    if (icon) SDL_FreeSurface(reinterpret_cast<SDL_Surface*>(icon));
}

void setLogicalSize(HWND hwnd, int w, int h) {
    if (!alive(hwnd)) return;
    hwnd->logicalW = w;
    hwnd->logicalH = h;
}

RECT pictureRectForOutput(HWND hwnd, int outW, int outH) {
    if (!alive(hwnd)) return RECT{0, 0, 0, 0};
    RECT box = letterboxRect(outW, outH, hwnd->logicalW, hwnd->logicalH);
    bool moved = outW != hwnd->outputW || outH != hwnd->outputH || box.left != hwnd->pictureBox.left ||
                 box.top != hwnd->pictureBox.top || box.right != hwnd->pictureBox.right ||
                 box.bottom != hwnd->pictureBox.bottom;
    hwnd->outputW = outW;
    hwnd->outputH = outH;
    hwnd->pictureBox = box;
    // The frame is known only once the window manager has framed the window: then the whole of it is
    // pulled inside the desktop, once.
    if (hwnd->frameWait > 0) {
        FrameExtents f = frameExtents(hwnd);
        if (f.left || f.top || f.right || f.bottom) {
            keepOnDesktop(hwnd);
            hwnd->frameWait = 0;
        } else {
            --hwnd->frameWait;
        }
    }
    int ww, wh;
    SDL_GetWindowSize(hwnd->sdl, &ww, &wh);
    if (hwnd->pointerToRestore && (outW != hwnd->restoreFromW || outH != hwnd->restoreFromH)) {
        int wx, wy;
        windowFromPicture(hwnd->restoreX, hwnd->restoreY, ww, wh, outW, outH, box, hwnd->logicalW,
                          hwnd->logicalH, &wx, &wy);
        SDL_WarpMouseInWindow(hwnd->sdl, wx, wy);
        hwnd->pointerToRestore = false;
        moved = true;
    } else if (hwnd->pointerToRestore && --hwnd->restoreWait <= 0) {
        hwnd->pointerToRestore = false;  // the output never changed size; nothing moved under the pointer
    }
    // The picture moved under the pointer (the first frame, a resize, full screen): for a little while,
    // until the window has settled and stale motion reports are through, tell the game where the pointer
    // really is on the picture, rather than leaving its cursor where the last move left it.
    if (moved) hwnd->settleFrames = kSettleFrames;
    if (hwnd->settleFrames > 0) {
        --hwnd->settleFrames;
        int wx, wy;
        bool inside = pointerInWindowUnits(hwnd, &wx, &wy);
        if (inside != hwnd->pointerInWindow) notePointerInWindow(hwnd, inside);
        if (inside) {
            LPARAM reported = hwnd->lastMouse;
            LPARAM l = mouseLParam(hwnd, wx, wy);
            if (moved || l != reported) queueMessage(MSG{hwnd, WM_MOUSEMOVE, 0, l, SDL_GetTicks()});
        }
    }
    return box;
}

bool pointerOverPicture(HWND hwnd) {
    if (!alive(hwnd)) return true;
    return hwnd->pointerInWindow && hwnd->pointerOverPicture;
}

void notePointerInWindow(HWND hwnd, bool inside) {
    if (!alive(hwnd)) return;
    // Switching to full screen reports the pointer leaving the old window; it cannot leave a full screen.
    if (!inside && fullScreenNow(hwnd)) return;
    hwnd->pointerInWindow = inside;
    updateSystemCursor();
}

SDL_Window* sdlWindow(HWND hwnd) {
    return alive(hwnd) ? hwnd->sdl : nullptr;
}

LPARAM mouseLParam(HWND hwnd, int windowX, int windowY) {
    if (!alive(hwnd)) return MAKELPARAM(windowX, windowY);
    int ww, wh, ow, oh;
    SDL_GetWindowSize(hwnd->sdl, &ww, &wh);
    outputSize(hwnd, &ow, &oh);
    RECT box = hwnd->outputW > 0 ? hwnd->pictureBox : letterboxRect(ow, oh, hwnd->logicalW, hwnd->logicalH);
    int lx, ly;
    pictureFromWindow(windowX, windowY, ww, wh, ow, oh, box, hwnd->logicalW, hwnd->logicalH, &lx, &ly);
    bool over = lx >= 0 && ly >= 0 && lx < hwnd->logicalW && ly < hwnd->logicalH;
    hwnd->lastMouse = MAKELPARAM(lx, ly);
    if (over != hwnd->pointerOverPicture || !hwnd->pointerInWindow) {
        hwnd->pointerOverPicture = over;
        hwnd->pointerInWindow = true;
        updateSystemCursor();
    }
    return MAKELPARAM(lx, ly);
}

HWND windowFromSdlId(Uint32 windowId) {
    for (WindowObject* w : windows)
        if (SDL_GetWindowID(w->sdl) == windowId) return w;
    return windows.empty() ? nullptr : windows.front();
}

HWND anyWindow() {
    return windows.empty() ? nullptr : windows.front();
}

HWND findOtherInstance(const char* name, const char* lockFolder) {
    if (instanceLockFd >= 0) return nullptr;
    std::string path = lockPathFor(name, lockFolder);
    // Never through a link, never anything but our own plain file: the id written into it would
    // otherwise land in whatever file was planted at this name.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;  // cannot tell; let this copy run
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() || st.st_nlink != 1) {
        close(fd);
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // We are the first copy: keep the lock for the life of the process and answer raise requests.
        instanceLockFd = fd;
        char pid[32];
        int n = snprintf(pid, sizeof pid, "%d\n", int(getpid()));
        if (ftruncate(fd, 0) == 0 && write(fd, pid, size_t(n)) != n) {}
        struct sigaction sa;
        memset(&sa, 0, sizeof sa);
        sa.sa_handler = onRaiseSignal;
        sigaction(SIGUSR1, &sa, nullptr);
        return nullptr;
    }
    char text[32] = {};
    ssize_t got = pread(fd, text, sizeof text - 1, 0);
    close(fd);
    remoteWindow = WindowObject{};
    remoteWindow.remote = true;
    long pid = got > 0 ? strtol(text, nullptr, 10) : 0;
    remoteWindow.remotePid = pid > 0 && pid <= INT32_MAX ? int(pid) : 0;
    return &remoteWindow;
}

bool isRemoteWindow(HWND hwnd) {
    return hwnd && hwnd->remote;
}

void queueMessage(const MSG& msg, bool front) {
    if (queueCount == kQueueSize) return;  // a flood of input; dropping beats growing without bound
    if (front) {
        queueHead = (queueHead + kQueueSize - 1) % kQueueSize;
        queue[queueHead] = msg;
    } else {
        queue[(queueHead + queueCount) % kQueueSize] = msg;
    }
    ++queueCount;
}

bool peekMessage(MSG* msg) {
    if (!msg) return false;
    if (queueCount == 0) pumpSdl();
    return popMessage(msg);
}

void waitMessage() {
    while (queueCount == 0) {
        if (!videoStarted) return;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 100)) translateSdlEvent(e);
        honourRaiseRequest();
    }
}

void translateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN)) return;
    // Keys that type a control character produce no text event; make their WM_CHAR as the next message.
    int c = 0;
    switch (int(msg->wParam)) {
        case VK_RETURN:
            c = '\r';
            break;
        case VK_BACK:
            c = '\b';
            break;
        case VK_ESCAPE:
            c = 27;
            break;
        case VK_TAB:
            c = '\t';
            break;
        default:
            return;
    }
    queueMessage(MSG{msg->hwnd, WM_CHAR, WPARAM(c), 1, msg->time}, true);
}

void setMessageObserver(MessageObserver observer) {
    messageObserver = observer;
}

LRESULT dispatchMessage(const MSG* msg) {
    if (!msg || !alive(msg->hwnd)) return 0;
    if (messageObserver) messageObserver(*msg);
    return msg->hwnd->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT sendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!alive(hwnd)) return 0;
    return hwnd->proc(hwnd, message, wParam, lParam);
}

void postMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    queueMessage(MSG{hwnd, message, wParam, lParam, SDL_GetTicks()});
}

void postQuitMessage(int exitCode) {
    queueMessage(MSG{nullptr, WM_QUIT, WPARAM(exitCode), 0, 0});
}

LRESULT defWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_CLOSE) {
        destroyWindow(hwnd);
    } else if (message == WM_SYSKEYDOWN && wParam == WPARAM(VK_F4)) {
        postMessage(hwnd, WM_CLOSE, 0, 0);
    }
    return 0;
}

void showCursor(bool show) {
    systemCursorWanted = show;
    if (videoInit()) updateSystemCursor();
}

}  // namespace plat
