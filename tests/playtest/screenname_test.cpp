// How playtest scripts name the top screen.
#include <gtest/gtest.h>

#include "screenname.h"

namespace {

// Class name, window name and layout file all differ, so each row below can match through one of
// them.
class MainMenu : public Widget {
  public:
    MainMenu() { setName("menu"); }
    const char* layoutFile() const override { return "data\\main.ini"; }
};

class Plain : public Widget {};

}  // namespace

// A layout file matches by full path, with either slash, by file name or by name without
// extension. A mere prefix such as "main.in" does not match, nor does an empty string.
TEST(ScreenName, ClassWindowOrLayoutFileIgnoringCase) {
    MainMenu menu;
    Plain plain;
    struct Case {
        const Wnd* screen;
        const char* want;
        bool matches;
    } cases[] = {
        {&menu, "MainMenu", true},  // without "(anonymous namespace)::"
        {&menu, "mainmenu", true},
        {&menu, "(anonymous namespace)::MainMenu", false},
        {&menu, "menu", true},  // the window's name
        {&menu, "main.ini", true},
        {&menu, "MAIN", true},
        {&menu, "data/main.ini", true},
        {&menu, "main.in", false},
        {&menu, "", false},
        {&plain, "Plain", true},
        {&plain, "main", false},
    };
    for (const Case& c : cases) EXPECT_EQ(screenIs(c.screen, c.want), c.matches) << c.want;
    // Unlike the comparison, the returned name keeps its case.
    EXPECT_EQ(screenClassName(&menu), "MainMenu");
}
