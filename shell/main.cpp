#include <limits.h>
#include <unistd.h>

#include <string>

#include "shell/winmain.h"

namespace {
bool hasSettings(const std::string& folder) {
    return access((folder + "/game.ini").c_str(), R_OK) == 0;
}

// The game reads everything relative to the working directory, its installation folder. Started from
// elsewhere (a file manager, another folder's shell), it moves to its own folder when that holds the game.
void enterGameFolder() {
    if (hasSettings(".")) return;
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return;
    exe[n] = 0;
    std::string folder(exe);
    folder.erase(folder.find_last_of('/') == std::string::npos ? 0 : folder.find_last_of('/'));
    if (!folder.empty() && hasSettings(folder) && chdir(folder.c_str()) != 0) return;
}
}  // namespace

int main() {
    enterGameFolder();
    return WinMain(nullptr, nullptr, nullptr, 1);
}
