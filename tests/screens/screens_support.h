#pragma once
// A desktop with the game's own screen layouts (pictures are not needed: the screens are judged by what
// they hold and where they lead) and a fresh profile table, for the menu tests.
#include <cstdint>
#include <string>

#include "gfx/gfx_support.h"

class Wnd;

namespace screenstest {

class ScreensTest : public gfxtest::GfxTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The players named, the first one current.
    void makePlayers(std::initializer_list<const char*> names);
    // The top screen, its layout file ("" for none) and its name.
    Wnd* top() const;
    std::string topLayout() const;
    int screens() const;
    // A frame passes (screens swallow keys until they have been updated once), then the key goes down and up.
    void key(int vk);
    void typeChars(const std::string& text);
    // A pad key (VK_PAD_...) as the pad poll sends it: down, up, or both after a frame each.
    void padKeyDown(int vk);
    void padKeyUp(int vk);
    void padKey(int vk);
    void settle();
    // Sends the command of the named child of the top screen, as Enter on it would.
    void command(const char* child);
    std::string focused() const;
};

}  // namespace screenstest
