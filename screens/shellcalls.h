#pragma once
// What the menus ask of the start-up, which sits above them: whether the registry names a link (the main
// menu then uses its layout with the link), the display mode, and the request to switch it. The start-up
// hands its own over once; until then there is no link, the game runs in a window and the request does
// nothing.
class ShellCalls {
  public:
    virtual ~ShellCalls() = default;
    virtual bool linkShown() { return false; }
    // The display mode, counting a switch that was asked for and is done on the next frame.
    virtual int fullScreen() { return 0; }
    // Switches between window and full screen on the next frame.
    virtual void toggleFullScreen() {}
};

void screensSetShell(ShellCalls* calls);
// The start-up's calls, or the defaults above while none was handed over.
ShellCalls& shellCalls();
