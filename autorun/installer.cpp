/*
 * Spawns the installer with its output tied to a pipe and turns the end of each run into an
 * outcome. start() adds a Run that holds the process id and the pipe's read end, and the list
 * keeps it until the child is reaped and finish() closes the pipe. collect() polls without waiting
 * and waitAll() blocks; both read through drain() and build the result in finish().
 */
#include "autorun/installer.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace autorun {

namespace {

// Enough for the installer's last words; older output is dropped.
constexpr size_t kKeptOutput = 4096;

// Output of nothing but whitespace becomes empty, which lets finish() put its own sentence in its
// place.
std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

InstallerRuns::~InstallerRuns() {
    std::vector<InstallerOutcome> ignored;
    waitAll(ignored);
}

bool InstallerRuns::start(const std::string& path, std::string* error) {
    if (access(path.c_str(), F_OK) != 0) {
        *error = "The installer is missing. It should lie beside this program:\n" + path;
        return false;
    }
    int fds[2];
    // Close-on-exec keeps the raw pipe ends out of the child; the copies made by dup2 below lose
    // that flag and stay open as its output.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = std::string("The installer could not be started: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or reading would never reach end of file and
    // waitAll() would hang.
    close(fds[1]);
    // posix_spawn returns the error code itself, so the message uses rc and not errno.
    if (rc != 0) {
        close(fds[0]);
        *error = "The installer could not be started:\n" + path + "\n" + std::strerror(rc);
        return false;
    }
    // collect() runs in the window's loop, so a read from a silent installer has to return at
    // once.
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    Run run;
    run.pid = pid;
    run.out = fds[0];
    runs_.push_back(std::move(run));
    return true;
}

void InstallerRuns::drain(Run& run) {
    char buf[1024];
    for (;;) {
        ssize_t n = read(run.out, buf, sizeof buf);
        if (n > 0) {
            run.said.append(buf, size_t(n));
            // Keeps the tail: 4000 bytes held plus 1024 new make 5024, so the first 928 go.
            if (run.said.size() > kKeptOutput) run.said.erase(0, run.said.size() - kKeptOutput);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return;  // nothing more for now (EAGAIN) or ever (end of file)
    }
}

InstallerOutcome InstallerRuns::finish(Run& run, int status) {
    drain(run);  // the child has ended: whatever it wrote is in the pipe by now
    close(run.out);
    InstallerOutcome outcome;
    outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.text = trimmed(run.said);
    if (!outcome.ok && outcome.text.empty()) {
        outcome.text =
            WIFEXITED(status)
                ? "The installer stopped with exit code " + std::to_string(WEXITSTATUS(status)) + "."
                : "The installer was stopped by signal " + std::to_string(WTERMSIG(status)) + ".";
    }
    return outcome;
}

void InstallerRuns::collect(std::vector<InstallerOutcome>& ended) {
    for (size_t i = 0; i < runs_.size();) {
        Run& run = runs_[i];
        drain(run);
        int status = 0;
        pid_t r = waitpid(run.pid, &status, WNOHANG);
        if (r == 0 || (r < 0 && errno == EINTR)) {
            ++i;
            continue;
        }
        // This status decodes as a normal exit with code 255.
        if (r < 0) status = 0xff00;  // lost track of it: report a failure rather than nothing
        ended.push_back(finish(run, status));
        // The next run moves into slot i, so i stays as it is.
        runs_.erase(runs_.begin() + long(i));
    }
}

void InstallerRuns::waitAll(std::vector<InstallerOutcome>& ended) {
    for (Run& run : runs_) {
        // Read while waiting, so a chatty child never blocks on a full pipe.
        fcntl(run.out, F_SETFL, fcntl(run.out, F_GETFL) & ~O_NONBLOCK);
        // With the pipe blocking again, this returns only at end of file or on a read error.
        drain(run);
        int status = 0;
        while (waitpid(run.pid, &status, 0) < 0 && errno == EINTR) {}
        ended.push_back(finish(run, status));
    }
    runs_.clear();
}

}  // namespace autorun
