#pragma once
// Message boxes: an SDL box when a display is there, stderr when headless. Tests and the headless driver
// install a hook to see every box (a "file not found" box is a test failure in the data pack check).
#include <functional>

#include "platform/win32.h"

namespace plat {

using MessageBoxHook = std::function<void(const char* text, const char* caption)>;

int messageBox(HWND owner, const char* text, const char* caption, UINT flags);
// While a hook is installed, boxes go to the hook only (never block); pass nullptr to remove it.
void setMessageBoxHook(MessageBoxHook hook);

}  // namespace plat
