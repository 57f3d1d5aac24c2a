/*
 * Writes the window messages of a live session to a text file as script lines. Between
 * recorderStart and recorderStop the platform layer hands messages to observe, which turns key,
 * character, mouse and close messages into lines, each preceded by a wait line if time has passed.
 * The file and the last time are file-wide state, so only one recording can run at a time.
 */
#include "recorder.h"

#include <cstdio>

#include "base/clock.h"
#include "keynames.h"
#include "platform/window.h"

namespace {
FILE* out = nullptr;
uint32_t lastTime = 0;

// Messages at 1000, 1000 and 1016 ms give a single "wait 16", before the third. Messages that are
// not recorded leave lastTime alone, so their time goes into the next wait.
void writeWait() {
    uint32_t now = plat::tickCount();
    if (now > lastTime) fprintf(out, "wait %u\n", now - lastTime);
    lastTime = now;
}

void observe(const MSG& m) {
    if (!out) return;
    // The casts to int16_t keep the sign of coordinates left of or above the window: 0xFFFB is -5,
    // not 65531.
    int x = int16_t(LOWORD(m.lParam)), y = int16_t(HIWORD(m.lParam));
    bool alt = (m.lParam & KF_ALTDOWN_BIT) != 0;
    switch (m.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
            writeWait();
            fprintf(out, "%s %s%s\n", down ? "keydown" : "keyup", alt ? "alt+" : "",
                    keyNameOf(int(m.wParam)).c_str());
            break;
        }
        case WM_CHAR:
            // Control characters come back by themselves from their key-downs when replayed.
            if (m.wParam == 8 || m.wParam == 9 || m.wParam == 13 || m.wParam == 27) break;
            writeWait();
            fprintf(out, "char %u\n", unsigned(m.wParam));
            break;
        case WM_MOUSEMOVE:
            writeWait();
            fprintf(out, "move %d %d\n", x, y);
            break;
        case WM_LBUTTONDOWN:
        // The second press of a double click arrives as this message in place of a button-down, so
        // it is written as a plain mousedown; otherwise that press would be lost.
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            bool down = m.message != WM_LBUTTONUP && m.message != WM_RBUTTONUP && m.message != WM_MBUTTONUP;
            // Relies on the numeric order of the message codes: left 0x201 to 0x203, then right,
            // then middle.
            const char* which = (m.message <= WM_LBUTTONDBLCLK)   ? "left"
                                : (m.message <= WM_RBUTTONDBLCLK) ? "right"
                                                                  : "middle";
            writeWait();
            fprintf(out, "%s %d %d %s\n", down ? "mousedown" : "mouseup", x, y, which);
            break;
        }
        case WM_CLOSE:
            writeWait();
            fprintf(out, "quit\n");
            break;
        default:
            break;
    }
    // Flushed after each message, so a crash of the game still leaves the lines that led to it.
    fflush(out);
}
}  // namespace

bool recorderStart(const std::string& path) {
    out = fopen(path.c_str(), "w");
    if (!out) return false;
    fprintf(out, "# recorded session: replay with playtest --script\n");
    lastTime = plat::tickCount();
    plat::setMessageObserver(observe);
    return true;
}

void recorderStop() {
    // The observer is removed before the file is closed, so no message can reach a closed file.
    plat::setMessageObserver(nullptr);
    if (out) fclose(out);
    out = nullptr;
}
