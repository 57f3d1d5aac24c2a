#pragma once
// Starting and stopping the programs the benchmarks measure (the game, a virtual X server), and what they
// cost.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {

// Starts `args` with this environment plus `extraEnv` ("NAME=value", replacing a variable of that name);
// its standard output and error go to `errFd` (or nowhere when -1). The process id, or -1.
inline pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                   int errFd = -1) {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const std::string& x : extraEnv)
            if (!strncmp(*e, x.c_str(), x.find('=') + 1)) replaced = true;
        if (!replaced) envText.push_back(*e);
    }
    for (const std::string& x : extraEnv) envText.push_back(x);
    std::vector<char*> env, argv;
    for (std::string& s : envText) env.push_back(s.data());
    env.push_back(nullptr);
    std::vector<std::string> argText = args;
    for (std::string& s : argText) argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (errFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Processor time of a process and all its threads so far, in seconds; negative when it is gone.
inline double processSeconds(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    char text[1024] = {};
    const size_t n = fread(text, 1, sizeof text - 1, f);
    fclose(f);
    text[n] = 0;
    const char* p = strrchr(text, ')');  // the command name may hold spaces
    unsigned long long utime = 0, stime = 0;
    if (!p || sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
        return -1;
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// SIGKILL for the game (it must not save anything); SIGTERM lets an X server clean up its lock file.
inline void stop(pid_t pid, int signal = SIGKILL) {
    if (pid <= 0) return;
    kill(pid, signal);
    waitpid(pid, nullptr, 0);
}

inline bool haveProgram(const char* name) {
    const char* path = getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (access((dirs.substr(start, end - start) + "/" + name).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// A virtual X server, 1920 x 1080, when Xvfb is installed: its id (-1 when there is none) and its display
// name in `display`. The display number comes from our process id, so benchmarks run side by side (by
// several people on one machine) do not meet on one server.
inline pid_t startXvfb(std::string* display) {
    if (!haveProgram("Xvfb")) return -1;
    *display = ":" + std::to_string(100 + getpid() % 800);
    pid_t pid = spawn({"Xvfb", *display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"}, {});
    if (pid > 0) std::this_thread::sleep_for(std::chrono::milliseconds(700));
    return pid;
}

}  // namespace bench
