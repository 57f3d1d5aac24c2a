#pragma once
// Where the launcher finds its installer and its pictures: always beside its own executable, never
// relative to the working directory (a file manager or a disc's autostart may start it from anywhere).
#include <string>

namespace autorun {

// The installer that lies beside the launcher.
constexpr const char* kInstallerName = "setup";
// The launcher's pictures, in a folder beside it.
constexpr const char* kArtFolderName = "launcher";

// Folder of the running executable with a trailing '/'; empty when it cannot be found.
std::string executableFolder();
// folder (with its trailing '/') + the installer's name.
std::string installerPath(const std::string& folder);
std::string artPath(const std::string& folder, const char* file);

}  // namespace autorun
