/*
 * Feeds hand-made SDL events to the platform layer and checks which window messages come out. Each
 * test gets a fresh 640 x 480 window whose procedure logs what is dispatched to it in one shared
 * list, then passes it on to the default handling. An event travels from SDL's queue through the
 * message loop to that procedure, and the tests read the log. The log has to be emptied before
 * each measurement, or older messages would be counted too.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/window.h"

namespace {

// At namespace scope because the window procedure is a plain function and cannot reach the
// fixture.
std::vector<MSG> received;
LRESULT recordProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Logged before the default handling runs, so anything that handling sends from inside is
    // listed after its cause.
    received.push_back(MSG{hwnd, message, wParam, lParam, 0});
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

class Events : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(plat::videoInit());
        plat::registerClass("events-test", recordProc);
        hwnd = plat::createWindow("events-test", "t", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
        ASSERT_NE(hwnd, nullptr);
        // Messages left over from creating the window are used up here, so that tests start from
        // an empty log.
        drain();
        received.clear();
    }
    void TearDown() override {
        // The closing test has already destroyed its window by now, hence the check.
        if (plat::isWindow(hwnd)) plat::destroyWindow(hwnd);
        drain();
        plat::unregisterClass("events-test");
    }
    void drain() {
        MSG m;
        // Runs until the queue is empty, so messages queued during a dispatch are handled in the
        // same call.
        while (plat::peekMessage(&m)) {
            plat::translateMessage(&m);
            plat::dispatchMessage(&m);
        }
    }
    // Pushes one SDL event and returns the messages it turned into.
    std::vector<MSG> translate(SDL_Event e) {
        received.clear();
        // SDL copies the event into its queue, so passing the address of a local is fine.
        SDL_PushEvent(&e);
        drain();
        return received;
    }
    // Only the scancode is filled in and keysym.sym stays 0, so the expected virtual key codes
    // cannot come from SDL's key symbol.
    SDL_Event key(Uint32 type, SDL_Scancode sc, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(plat::sdlWindow(hwnd));
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        return e;
    }
    // Starts null so that TearDown, which runs even when SetUp stops early, has a defined value to
    // test.
    HWND hwnd = nullptr;
};

TEST_F(Events, KeysBecomeKeyMessagesWithVirtualKeyCodes) {
    struct Case {
        SDL_Scancode sc;
        Uint16 mod;
        Uint32 type;
        UINT message;
        WPARAM vk;
        bool altBit;
    } cases[] = {
        {SDL_SCANCODE_A, 0, SDL_KEYDOWN, WM_KEYDOWN, 'A', false},
        {SDL_SCANCODE_7, 0, SDL_KEYDOWN, WM_KEYDOWN, '7', false},
        {SDL_SCANCODE_LEFT, 0, SDL_KEYDOWN, WM_KEYDOWN, VK_LEFT, false},
        {SDL_SCANCODE_F1, 0, SDL_KEYUP, WM_KEYUP, VK_F1, false},
        {SDL_SCANCODE_SPACE, 0, SDL_KEYUP, WM_KEYUP, VK_SPACE, false},
        {SDL_SCANCODE_RETURN, KMOD_LALT, SDL_KEYDOWN, WM_SYSKEYDOWN, VK_RETURN, true},
        {SDL_SCANCODE_RETURN, KMOD_LALT, SDL_KEYUP, WM_SYSKEYUP, VK_RETURN, true},
    };
    for (const Case& c : cases) {
        std::vector<MSG> got = translate(key(c.type, c.sc, c.mod));
        // A key down may be followed by a character message, so only the first message is checked.
        ASSERT_GE(got.size(), 1u) << c.vk;
        EXPECT_EQ(got[0].message, c.message) << c.vk;
        EXPECT_EQ(got[0].wParam, c.vk);
        EXPECT_EQ((got[0].lParam & KF_ALTDOWN_BIT) != 0, c.altBit) << c.vk;
        // The low 16 bits of lParam hold the repeat count, 1 for a single press.
        EXPECT_EQ(got[0].lParam & 0xFFFF, 1);
    }
}

TEST_F(Events, ControlKeysTypeTheirCharacterAfterTheKeyDown) {
    std::vector<MSG> got = translate(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    // No text event was pushed, so the character comes from the key press itself.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WM_KEYDOWN);
    EXPECT_EQ(got[1].message, WM_CHAR);
    EXPECT_EQ(got[1].wParam, WPARAM('\r'));
}

TEST_F(Events, TextBecomesEightBitCharactersAndTheRestIsRefusedWhole) {
    // An accent joins its letter when Latin-1 has the result: e and U+0301 give 0xE9. Otherwise
    // letter and accents are dropped together, so q goes with its accent and only z is left. In
    // the cut sequence 0xC3 lacks its second byte and is skipped, while the bracket after it is
    // kept.
    struct Case {
        const char* what;
        const char* text;
        std::vector<WPARAM> chars;
    } cases[] = {
        {"letters and a euro sign", "a\xC3\xA9\xE2\x82\xAC", {'a', 0xE9}},
        {"e and a combining acute", "e\xCC\x81!", {0xE9, '!'}},
        {"C and a combining cedilla", "C\xCC\xA7", {0xC7}},
        {"an accent Latin-1 has no letter for", "q\xCC\x81z", {'z'}},
        {"two accents on one letter",
         "a\xCC\x81\xCC\x88"
         "b",
         {'b'}},
        {"a cut sequence", "\xC3(", {'('}},
        {"a character beyond Latin-1", "\xE6\x97\xA5\xF0\x9F\x90\x9F", {}},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(plat::sdlWindow(hwnd));
        // The event's text field is a fixed 32-byte array. The longest case takes 7 bytes and the
        // terminator; new ones must fit as well.
        strcpy(e.text.text, c.text);
        std::vector<WPARAM> got;
        for (const MSG& m : translate(e))
            if (m.message == WM_CHAR) got.push_back(m.wParam);
        EXPECT_EQ(got, c.chars) << c.what;
    }
}

TEST_F(Events, MouseButtonsAndMovesCarryTheLogicalPosition) {
    Uint32 id = SDL_GetWindowID(plat::sdlWindow(hwnd));
    struct Case {
        Uint32 type;
        // With clicks at 2, a press is expected as the double-click message instead of a button
        // down, not in addition to it.
        Uint8 button, clicks;
        UINT message;
    } cases[] = {
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, WM_LBUTTONDOWN},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, WM_LBUTTONUP},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, WM_LBUTTONDBLCLK},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, WM_RBUTTONDOWN},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, WM_RBUTTONUP},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 2, WM_MBUTTONDBLCLK},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, WM_MBUTTONUP},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        e.button.windowID = id;
        e.button.button = c.button;
        e.button.clicks = c.clicks;
        e.button.x = 100;
        e.button.y = 50;
        std::vector<MSG> got = translate(e);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].message, c.message);
        EXPECT_EQ(got[0].lParam, MAKELPARAM(100, 50));
    }
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.windowID = id;
    // Left of the window: the low word then holds 0xFFFD, or 65533, and only the cast to int16_t
    // below turns it back into -3. The y beside it must still read 479.
    m.motion.x = -3;
    m.motion.y = 479;
    std::vector<MSG> got = translate(m);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(int16_t(LOWORD(got[0].lParam)), -3);
    EXPECT_EQ(int16_t(HIWORD(got[0].lParam)), 479);
}

TEST_F(Events, WindowEventsAndClosing) {
    Uint32 id = SDL_GetWindowID(plat::sdlWindow(hwnd));
    struct Case {
        Uint8 event;
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, WM_SIZE, SIZE_MINIMIZED},
        {SDL_WINDOWEVENT_RESTORED, WM_SIZE, SIZE_RESTORED},
        {SDL_WINDOWEVENT_FOCUS_GAINED, WM_ACTIVATEAPP, 1},
        {SDL_WINDOWEVENT_FOCUS_LOST, WM_ACTIVATEAPP, 0},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id;
        e.window.event = c.event;
        std::vector<MSG> got = translate(e);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].message, c.message);
        EXPECT_EQ(got[0].wParam, c.wParam);
    }
    // Alt+F4 reaches the window as a system key first, then closes it: WM_CLOSE, WM_DESTROY, WM_QUIT.
    received.clear();
    SDL_Event f4 = key(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_LALT);
    SDL_PushEvent(&f4);
    MSG m;
    bool quit = false;
    // Pumped by hand instead of with drain(), which would not report a WM_QUIT.
    while (plat::peekMessage(&m)) {
        if (m.message == WM_QUIT) {
            quit = true;
            break;
        }
        plat::dispatchMessage(&m);
    }
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(received[1].message, WM_CLOSE);
    EXPECT_EQ(received[2].message, WM_DESTROY);
    EXPECT_FALSE(plat::isWindow(hwnd));
    EXPECT_FALSE(quit);  // the window procedure decides about quitting, not the platform
}

}  // namespace
