#pragma once
// Runs the installer as a child process of its own: started directly (no shell reads its path), its output
// collected through a pipe so the launcher can show what it said once it has finished.
#include <sys/types.h>

#include <string>
#include <vector>

namespace autorun {

struct InstallerOutcome {
    bool ok = false;   // exited with status 0
    std::string text;  // what it wrote (the end of it), or how it ended
};

class InstallerRuns {
  public:
    InstallerRuns() = default;
    // Waits for installers still running, so none is cut off by a closed pipe.
    ~InstallerRuns();
    InstallerRuns(const InstallerRuns&) = delete;
    InstallerRuns& operator=(const InstallerRuns&) = delete;

    // Starts the executable at path; false with a message for the player when it cannot be started.
    bool start(const std::string& path, std::string* error);
    // Appends the outcome of every installer that has ended since the last call.
    void collect(std::vector<InstallerOutcome>& ended);
    size_t running() const { return runs_.size(); }
    // Blocks until every installer has ended; their outcomes are appended.
    void waitAll(std::vector<InstallerOutcome>& ended);

  private:
    struct Run {
        pid_t pid = -1;
        int out = -1;  // read end of the child's stdout and stderr
        std::string said;
    };
    static void drain(Run& run);
    static InstallerOutcome finish(Run& run, int status);
    std::vector<Run> runs_;
};

}  // namespace autorun
