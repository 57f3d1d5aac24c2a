#pragma once
// Shared test helpers: a scratch folder that becomes the working directory, and file fixtures.
#include <string>

namespace testsupport {

// Creates a fresh temporary folder, makes it the working directory and restores the old one on destruction.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::string previous_;
};

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);

}  // namespace testsupport
