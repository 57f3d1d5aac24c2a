#pragma once
// What the menus ask of start-up, which sits above them: whether the registry names a link (the main
// menu then uses its layout with the link), the display mode, and the request to switch it. Start-up sets
// the hooks; unset, there is no link, the game runs in a window and the request does nothing.
struct ShellCalls {
    bool (*linkShown)() = nullptr;
    int (*fullScreen)() = nullptr;
    // Switches between window and full screen on the next frame.
    void (*toggleFullScreen)() = nullptr;
};
extern ShellCalls shellCalls;
