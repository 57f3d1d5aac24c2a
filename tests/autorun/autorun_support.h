#pragma once
// Helpers of the launcher tests: synthetic SDL input, a message catcher, stub installers and goldens.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autorun/launcher.h"

namespace autoruntest {

struct Message {
    std::string text;
    bool error;
};

// Collects what the launcher tells the player.
struct Messages {
    std::vector<Message> list;
    autorun::MessageFn fn() {
        return [this](const std::string& text, bool error) { list.push_back({text, error}); };
    }
};

SDL_Event mouseMove(int x, int y);
SDL_Event mouseButton(bool down, int x, int y);
SDL_Event key(bool down, SDL_Keycode sym);
// A press and release at the same place; true while the launcher stays open.
bool click(autorun::Launcher& launcher, int x, int y);

// Points inside the two buttons.
constexpr int kInstallX = 400, kInstallY = 310, kExitX = 400, kExitY = 350;

// An executable script at path with the given body after "#!/bin/sh".
void writeScript(const std::string& path, const std::string& body);
// Lines of a text file.
std::vector<std::string> lines(const std::string& path);

// Compares a region of the frame with tests/golden/<name>.png (each channel within `tolerance`);
// GOLDEN_UPDATE=1 writes the file instead.
::testing::AssertionResult matchesGolden(const std::string& name, SDL_Surface* frame, SDL_Rect region,
                                         int tolerance = 2);

}  // namespace autoruntest
