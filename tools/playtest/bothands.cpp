#include "bothands.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

#include "base/clock.h"
#include "gamefolder.h"
#include "platform/audio.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "rules/profile.h"
#include "scene/gamescene.h"
#include "screens/startlevel.h"
#include "shell/framestep.h"
#include "shell/winmain.h"
#include "sound/sound.h"
#include "virtualframe.h"

namespace {

constexpr UINT kSwapKey = 'A';

}  // namespace

BotHands::~BotHands() {
    if (running_) {
        if (HWND w = mainWindow()) plat::postMessage(w, WM_CLOSE, 0, 0);
        while (!quit_) frame(kStepMs);
        winShutdown();
    }
    if (startDir_[0] && chdir(startDir_) != 0) fprintf(stderr, "playtest: cannot return to %s\n", startDir_);
    removeFolder(folder_);
}

bool BotHands::start(const std::string& gameDir, std::string* error) {
    // No display, no sound card, and time that moves only when the bot lets it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::clockUseVirtual(true);
    plat::audioUseOffline(true);
    sndRunWorkerThread(false);
    folder_ = copyGameFolder(gameDir, SPINDREL_PLAYTEST_DEFAULT_SETTINGS, error);
    if (folder_.empty()) return false;
    if (!getcwd(startDir_, sizeof startDir_) || chdir(folder_.c_str()) != 0) {
        startDir_[0] = 0;
        *error = "cannot enter " + folder_;
        return false;
    }
    // A box would wait for a person: it is reported instead.
    plat::setMessageBoxHook([](const char* text, const char* caption) {
        fprintf(stderr, "playtest: message box [%s] %s\n", caption ? caption : "", text ? text : "");
    });
    if (!winStartup(nullptr)) {
        *error = "the game did not start in " + folder_;
        return false;
    }
    running_ = true;
    frame(kStepMs);
    return true;
}

bool BotHands::startLevel(int mode, int level, int difficulty) {
    if (!running_) return false;
    // Every level starts from a new player's record, so no level inherits score or stars from the last.
    if (iCurrentUser < 0) {
        std::snprintf(profile.name, sizeof profile.name, "Bot");
        if (!profileCreate()) return false;
    }
    profileReset();
    profile.difficulty = difficulty;
    if (!::startLevel(mode, level)) return false;
    frame(kStepMs);
    return rules() != nullptr;
}

const GameRules* BotHands::rules() const {
    return gameScene && running() ? &gameScene->rules : nullptr;
}

void BotHands::post(unsigned message, uintptr_t wParam, intptr_t lParam) {
    if (HWND w = mainWindow()) plat::postMessage(w, message, wParam, lParam);
}

void BotHands::pointAt(int x, int y) {
    post(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

void BotHands::click(int x, int y) {
    post(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    post(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void BotHands::pressSwapKey() {
    post(WM_KEYDOWN, kSwapKey, 1);
    post(WM_KEYUP, kSwapKey, 1 | (intptr_t(1) << 30) | (intptr_t(1) << 31));
}

int BotHands::maxTicksPerFrame() {
    return int(kMaxFrameMs) / kStepMs;
}

void BotHands::play(int ticks) {
    if (ticks < 1) ticks = 1;
    if (ticks > maxTicksPerFrame()) ticks = maxTicksPerFrame();
    frame(ticks * kStepMs);
}

// Advances the clock and runs the loop: the waiting messages first, then one frame with its steps.
void BotHands::frame(int ms) {
    if (quit_) return;
    if (!runVirtualFrame(ms)) {
        quit_ = true;
        return;
    }
    // Streamed music is fed, and sounds end, on the game's own time.
    sndWorkerPass();
    output_.advance(ms);
}
