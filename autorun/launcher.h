#pragma once
// The launcher's one window: the background picture and two buttons. Install starts the installer that
// lies beside the launcher and leaves the window open; Exit closes it. Enter presses Install, Escape Exit.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "autorun/imagebutton.h"
#include "autorun/installer.h"
#include "autorun/pictures.h"

namespace autorun {

constexpr const char* kTitle = "Spindrel! - Autostart";
constexpr int kWidth = 522, kHeight = 389;

// Shows a message to the player: a message box in the program, captured in tests.
using MessageFn = std::function<void(const std::string& text, bool error)>;

class Launcher {
  public:
    // folder: where the launcher's executable lies, with its trailing '/'.
    Launcher(std::string folder, MessageFn message);

    // Loads the pictures beside the launcher; missing ones are named in one message and drawn plainly.
    void loadArt();
    // Handles one event; false once the launcher should close.
    bool handle(const SDL_Event& event);
    // Tells the player how every installer that has ended since the last call went.
    void poll();
    // Waits for the installers still running and reports them (the launcher is closing).
    void finish();
    bool installerRunning() const { return runs_.running() > 0; }

    void draw(SDL_Surface* frame) const;
    // Whether the picture changed since the last draw.
    bool dirty() const { return dirty_; }

    const ImageButton& installButton() const { return install_; }
    const ImageButton& exitButton() const { return exit_; }

  private:
    void startInstaller();
    void report(const std::vector<InstallerOutcome>& ended);

    std::string folder_;
    MessageFn message_;
    Picture background_;
    ImageButton install_{{360, 299, 144, 22}};
    ImageButton exit_{{360, 339, 144, 22}};
    InstallerRuns runs_;
    std::vector<InstallerOutcome> ended_;
    mutable bool dirty_ = true;
};

}  // namespace autorun
