// The shop: which row the player is on and what a star of it adds, and why a "+" did not buy.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32.h"
#include "rules/levelconfig.h"
#include "rules/profile.h"
#include "screens/comingscreens.h"
#include "screens/screens_support.h"
#include "ui/screenstack.h"
#include "ui/wnd.h"

using screenstest::ScreensTest;

namespace {

std::string words(const Wnd* w) {
    std::string s;
    for (const uint16_t* t = w->text; *t; ++t) s += char(*t);
    return s;
}

class ShopTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        makePlayers({"Ann"});
        profile.mode = MODE_ADVENTURE;
        profile.levelReached[MODE_ADVENTURE] = 39;  // every row on offer
        showOnly(createShopScreen());
    }
    std::string about() { return words(top()->findChild("about")); }
    void focus(const char* row) {
        Wnd* screen = top();
        for (int i = 0; i < Wnd::kMaxChildren && screen->children[i]; ++i)
            if (screen->children[i] == screen->findChild(row)) screen->moveFocus(i, 1);
    }
};

TEST_F(ShopTest, TheFocusedRowIsNamedAndARefusedPlusSaysWhatIsMissing) {
    EXPECT_EQ(about(), "Each star makes its row's bonus stronger");
    focus("bonus_stop");
    EXPECT_EQ(about(), "Pause: each star holds the chain 2 s longer");
    profileStars() = 4;  // the first pause star costs 6
    key(VK_RIGHT);
    EXPECT_EQ(about(), "Not enough stars: 2 short");
    EXPECT_EQ(profileStars(), 4);
    profileStars() = 6;
    key(VK_RIGHT);
    EXPECT_EQ(profileStars(), 0);
    focus("ok");
    EXPECT_EQ(about(), "Each star makes its row's bonus stronger");
}

}  // namespace
