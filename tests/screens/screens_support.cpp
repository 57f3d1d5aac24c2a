/*
 * Gives each menu test its own desktop, data files and empty player table, and stands in for the
 * game's input. The helpers work on the globals Desktop, profile and profileTable, so they need
 * SetUp to have run. Key helpers let an update pass before sending an event to Desktop; the query
 * helpers look at its last child, the top screen.
 */
#include "screens/screens_support.h"

#include <cstring>
#include <filesystem>

#include "config/ini.h"
#include "rules/profile.h"
#include "scene/gamescene.h"
#include "screens/flow.h"
#include "sound/sound.h"
#include "ui/decorrandom.h"
#include "ui/padstate.h"
#include "ui/screenstack.h"
#include "ui/wnd.h"

namespace screenstest {

void ScreensTest::SetUp() {
    GfxTest::SetUp();
    iniFreeAll();
    decorRandomReset();
    namespace fs = std::filesystem;
    fs::create_directories("data");
    // copy_file throws if its target exists, so the working folder must not already hold these
    // .ini files.
    for (const auto& e : fs::directory_iterator(fs::path(SPINDREL_SOURCE_DIR) / "data"))
        if (e.path().extension() == ".ini") fs::copy_file(e.path(), fs::path("data") / e.path().filename());
    fs::copy(fs::path(SPINDREL_SOURCE_DIR) / "data" / "lang", fs::path("data") / "lang",
             fs::copy_options::recursive);
    memset(&profile, 0, sizeof profile);
    memset(&profileTable, 0, sizeof profileTable);
    iCurrentUser = -1;
    iAll_Users = 0;
    sndInit(nullptr);               // the widgets' and menus' sounds are looked up (no library: silent)
    gameSceneSetFlow(&menuFlow());  // a level hands over to the menus as in the game
    Desktop = new Wnd;
    resetInputKinds();
    padState = PadState{};
}

void ScreensTest::TearDown() {
    showOnly(nullptr);
    Desktop->destroy(1);
    Desktop = nullptr;
    sndDone();
    iniFreeAll();
    GfxTest::TearDown();
}

void ScreensTest::makePlayers(std::initializer_list<const char*> names) {
    iAll_Users = 0;
    for (const char* n : names) {
        memset(&profile, 0, sizeof profile);
        // The zeroed record and a bound one short of the field keep the name terminated; a longer
        // one is cut.
        strncpy(profile.name, n, sizeof profile.name - 1);
        profileCreate();
    }
    iCurrentUser = 0;
    // The loop used profile for the last name, so record 0 is loaded back to agree with
    // iCurrentUser.
    profile = profileTable.records[0];
}

Wnd* ScreensTest::top() const {
    const int n = Desktop->childCount();
    return n ? Desktop->children[n - 1] : nullptr;
}

std::string ScreensTest::topLayout() const {
    Wnd* t = top();
    if (!t) return "(none)";
    return t->layoutFile() ? t->layoutFile() : t->name;
}

int ScreensTest::screens() const {
    return Desktop->childCount();
}

void ScreensTest::settle() {
    Desktop->update(25);
}

void ScreensTest::key(int vk) {
    settle();
    noteKeyDown(vk);  // as the game's input does with every key-down
    Desktop->keyDown(vk, 0);
    Desktop->keyUp(vk, 0);
}

void ScreensTest::padKeyDown(int vk) {
    settle();
    noteKeyDown(vk);
    Desktop->keyDown(vk, 1);
}

void ScreensTest::padKeyUp(int vk) {
    settle();
    // Bits 30 and 31 are set in a Win32 key-up; intptr_t is needed because 3 << 30 overflows a
    // 32-bit int.
    Desktop->keyUp(vk, 1 | (intptr_t(3) << 30));
}

void ScreensTest::padKey(int vk) {
    padKeyDown(vk);
    padKeyUp(vk);
}

void ScreensTest::typeChars(const std::string& text) {
    settle();
    // unsigned char keeps bytes above 127 positive: 0xE9 goes in as 233, not -23.
    for (unsigned char c : text) Desktop->charInput(c, 0);
}

void ScreensTest::command(const char* child) {
    Wnd* t = top();
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_NE(t, nullptr);
    Wnd* c = t->findChild(child);
    ASSERT_NE(c, nullptr) << child << " on " << topLayout();
    t->onCommand(c);
}

std::string ScreensTest::focused() const {
    Wnd* t = top();
    return t && t->focusedChild() ? t->focusedChild()->name : "";
}

}  // namespace screenstest
