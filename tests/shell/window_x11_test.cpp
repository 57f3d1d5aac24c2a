// The game's window on a real X server with a window manager (`install-deps --test` brings Xvfb, openbox
// and xprop; skipped where they are missing).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

// Runs the built game on a virtual X server and checks what the desktop sees of it: the window's
// saved place and its class. An XServer starts Xvfb and a window manager and points DISPLAY at
// them; the game, started afterwards, inherits that through the environment. Each test writes a
// game.ini in a scratch folder, waits for the game's lock file, stops the game and then compares.
// Programs are found with onPath, started with spawnQuiet and ended with stop.
extern char** environ;

namespace {

std::string onPath(const char* program) {
    const char* path = getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // With "/usr/bin:/bin", 13 characters long, the entries end at 8 and 13; start then becomes 14
    // and the loop ends. An empty result means the program was not found.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// The first argument must be a path, as posix_spawn does not search PATH. The child gets the
// environment as it is at this moment, so setenv calls meant for it come first. A failed start
// gives -1, which stop accepts.
pid_t spawnQuiet(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers borrow the strings in args, which outlive the spawn call.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool waitFor(const std::string& path, int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
        if (testsupport::fileExists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void stop(pid_t pid) {
    // A pid of -1 must not reach kill, where it means every process this one may signal.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // 200 waits of 50 ms give the program about ten seconds to close by itself before it is
    // killed; either way it is reaped.
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A virtual X server with a window manager for the life of one test.
class XServer {
  public:
    XServer() {
        if (const char* d = getenv("DISPLAY")) previous_ = d;
        std::string xvfb = onPath("Xvfb"), wm = onPath("openbox");
        if (xvfb.empty() || wm.empty()) return;
        // Starting from the process id keeps tests running side by side apart: pid 1234 begins at
        // display 124. A socket or lock file marks a number as taken.
        for (int n = 90 + getpid() % 100; n < 400; ++n) {
            std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (testsupport::fileExists(socket) || testsupport::fileExists(lock)) continue;
            display_ = ":" + std::to_string(n);
            server_ = spawnQuiet({xvfb, display_, "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
            // On this early return ready_ stays false and DISPLAY is untouched; the destructor
            // still stops the server.
            if (!waitFor(socket, 10)) return;
            setenv("DISPLAY", display_.c_str(), 1);
            wm_ = spawnQuiet({wm});
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the manager takes the screen
            ready_ = wm_ > 0;
            return;
        }
    }
    ~XServer() {
        // The manager is a client of the server, so it goes first.
        stop(wm_);
        stop(server_);
        if (previous_.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", previous_.c_str(), 1);
    }
    bool ready() const { return ready_; }

  private:
    std::string display_, previous_;
    pid_t server_ = -1, wm_ = -1;
    bool ready_ = false;
};

std::string iniValue(const std::string& ini, const std::string& key) {
    // The newline in the search keeps "x" from matching the end of a longer key, but a key on the
    // very first line is not found. Skipping key.size() + 2 passes the newline and the equals
    // sign.
    size_t at = ini.find("\n" + key + "=");
    if (at == std::string::npos) return {};
    at += key.size() + 2;
    return ini.substr(at, ini.find('\r', at) - at);
}

// With a window manager's frame around it, the window reopens exactly where it was closed, session after
// session (it used to slide down by the title bar's height every time).
TEST(WindowOnX11, ReopensWhereItWasClosed) {
    const std::string pack = SPINDREL_PACK_DIR;
    if (pack.empty() || !testsupport::fileExists(pack + "/data")) GTEST_SKIP() << "no data pack";
    XServer x;
    if (!x.ready()) GTEST_SKIP() << "needs Xvfb and openbox";
    testsupport::ScratchDir dir;
    ASSERT_EQ(symlink((pack + "/data").c_str(), "data"), 0);
    testsupport::writeFile("game.ini", "[main]\r\nname=Window Test\r\nx=321\r\ny=140\r\nFullScreen=0\r\n");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The second session starts from the game.ini the first one left, so a shift made on closing
    // or reopening shows.
    for (int session = 0; session < 2; ++session) {
        pid_t game = spawnQuiet({SPINDREL_GAME_EXE});
        ASSERT_GT(game, 0);
        ASSERT_TRUE(waitFor(".Window_Test.lock", 60));
        // Start-up loads the pack before the window manager's frame can reach the game; leave it time.
        std::this_thread::sleep_for(std::chrono::milliseconds(5000));
        stop(game);
        // Otherwise the next session's wait would end at once on the old lock file.
        unlink(".Window_Test.lock");
        std::string ini = testsupport::readFile("game.ini");
        EXPECT_EQ(iniValue(ini, "x"), "321") << "session " << session << "\n" << ini;
        EXPECT_EQ(iniValue(ini, "y"), "140") << "session " << session << "\n" << ini;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

// Docks match the window to its menu entry by the window's class (the entry's StartupWMClass), whatever
// the program's file is called: here it is "game".
TEST(WindowOnX11, ItsClassIsTheOneTheMenuEntryNames) {
    const std::string pack = SPINDREL_PACK_DIR;
    if (pack.empty() || !testsupport::fileExists(pack + "/data")) GTEST_SKIP() << "no data pack";
    XServer x;
    if (!x.ready()) GTEST_SKIP() << "needs Xvfb and openbox";
    const std::string xprop = onPath("xprop");
    if (xprop.empty()) GTEST_SKIP() << "needs xprop";
    testsupport::ScratchDir dir;
    ASSERT_EQ(symlink((pack + "/data").c_str(), "data"), 0);
    testsupport::writeFile("game.ini", "[main]\r\nname=Class Test\r\n");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL can take the window class from this variable, so a value from the tester's environment
    // would decide the result.
    unsetenv("SDL_VIDEO_X11_WMCLASS");
    pid_t game = spawnQuiet({SPINDREL_GAME_EXE});
    ASSERT_GT(game, 0);
    ASSERT_TRUE(waitFor(".Class_Test.lock", 60));
    std::string said;
    // The window may appear later than the lock file, so xprop is asked again, up to 100 times,
    // until it reports the property.
    for (int i = 0; i < 100 && said.find("WM_CLASS(STRING)") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::string command = xprop + " -name 'Class Test' WM_CLASS 2>/dev/null";
        said.clear();
        if (FILE* out = popen(command.c_str(), "r")) {
            char buf[256];
            while (fgets(buf, sizeof buf, out)) said += buf;
            pclose(out);
        }
    }
    stop(game);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // WM_CLASS holds two strings, the instance name and then the class; both are checked.
    EXPECT_EQ(said, "WM_CLASS(STRING) = \"spindrel\", \"spindrel\"\n");
}

}  // namespace
