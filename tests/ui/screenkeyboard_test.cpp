// The on-screen keyboard: its cursor, what its keys type on each page and case, its special keys, the
// mouse, and the real keyboard's keys passed on to the entry.
#include "ui/screenkeyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ini.h"
#include "platform/win32.h"
#include "support/test_support.h"

using testsupport::ScratchDir;
using testsupport::writeFile;

namespace {

// Keys 42 x 34 with gaps of 4: character keys every 46 pixels across and 38 down, the wide keys every 115.
const char kLayout[] = "[kb]\nx=0\ny=0\nxs=456\nys=186\ngap=4\n";

struct Entry : Widget {
    int keyDown(int code, intptr_t) override {
        got.push_back("key " + std::to_string(code));
        return 1;
    }
    int charInput(int ch, intptr_t) override {
        got.push_back("char " + std::to_string(ch));
        return 1;
    }
    std::vector<std::string> got;
};

struct Owner : Widget {
    int onCommand(Wnd* child) override {
        commands.push_back(child->name);
        return 1;
    }
    std::vector<std::string> commands;
};

intptr_t at(int x, int y) {
    return intptr_t(uint32_t(uint16_t(x)) | (uint32_t(uint16_t(y)) << 16));
}

class ScreenKeyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        iniFreeAll();
        writeFile("kb.ini", kLayout);
        owner.addChild(kb);
        kb->load("kb.ini", "kb");
        kb->setTarget(&entry);
    }
    void TearDown() override { iniFreeAll(); }
    void pad(int vk) {
        kb->padKeyDown(vk);
        kb->padKeyUp(vk);
    }
    std::string cursor() const { return std::to_string(kb->row) + "," + std::to_string(kb->column); }

    ScratchDir dir;
    Owner owner;
    ScreenKeyboardWnd* kb = new ScreenKeyboardWnd;  // the owner's child, freed with it
    Entry entry;
};

}  // namespace

TEST_F(ScreenKeyboard, TheCursorWrapsAndKeepsItsPlaceAcrossTheWideKeys) {
    struct Step {
        int key;
        const char* cursor;
    } steps[] = {
        {VK_PAD_DPAD_LEFT, "0,9"},    {VK_PAD_LSTICK_DOWN, "1,9"}, {VK_PAD_DPAD_UP, "0,9"},
        {VK_PAD_DPAD_UP, "4,3"},  // the row of wide keys: OK sits below the right end
        {VK_PAD_DPAD_RIGHT, "4,0"},   {VK_PAD_DPAD_DOWN, "0,1"},  // Shift leads up to the second column
        {VK_PAD_LSTICK_RIGHT, "0,2"}, {VK_PAD_DPAD_UP, "4,0"},     {VK_PAD_DPAD_UP, "3,1"},
    };
    for (const Step& s : steps) {
        pad(s.key);
        EXPECT_EQ(cursor(), s.cursor) << "after pad key " << s.key;
    }
    EXPECT_TRUE(entry.got.empty());
}

TEST_F(ScreenKeyboard, KeysTypeOnTheirPageAndCaseAndTheWideKeysAct) {
    pad(VK_PAD_A);  // A, at the cursor's first place
    pad(VK_PAD_Y);  // lower case
    pad(VK_PAD_A);
    pad(VK_PAD_X);  // the signs, still in lower case
    pad(VK_PAD_A);
    pad(VK_PAD_B);  // Delete
    EXPECT_EQ(entry.got, (std::vector<std::string>{"char 65", "char 97", "char 224", "key 8"}));
    EXPECT_EQ(kb->charAt(2, 5), 0xDF) << "sharp s has no capital: Shift keeps it";
    kb->upper = true;
    EXPECT_EQ(kb->charAt(2, 5), 0xDF);
    EXPECT_EQ(kb->charAt(3, 0), '#');
    EXPECT_EQ(kb->charAt(4, 0), 0) << "the wide keys type nothing";

    entry.got.clear();
    kb->padKeyUp(VK_PAD_A);  // a release whose press went elsewhere types nothing
    kb->padKeyDown(VK_PAD_A);
    pad(VK_PAD_DPAD_RIGHT);
    kb->padKeyUp(VK_PAD_A);  // nor one after the cursor moved on
    EXPECT_TRUE(entry.got.empty());
    EXPECT_TRUE(owner.commands.empty());
    pad(VK_PAD_START);
    kb->row = 4;
    kb->column = ScreenKeyboardWnd::Ok;
    pad(VK_PAD_A);
    EXPECT_EQ(owner.commands, (std::vector<std::string>{"kb", "kb"}))
        << "Start and the OK key report the keyboard";
    EXPECT_EQ(kb->padKeyDown(VK_PAD_RTRIGGER), 0) << "a pad key it has no use for is left to the screen";
}

TEST_F(ScreenKeyboard, TheMouseClicksKeysAndTheRealKeyboardTypesOn) {
    kb->state = 2;
    kb->keyDown(VK_LBUTTON, at(46 + 5, 38 + 5));  // L, second row
    EXPECT_EQ(kb->keyUp(VK_LBUTTON, at(46 + 30, 38 + 30)), 1);
    kb->keyDown(VK_LBUTTON, at(0, 0));
    kb->keyUp(VK_LBUTTON, at(92 + 5, 0));                  // released over another key: nothing
    kb->keyDown(VK_LBUTTON, at(2 * 115 + 5, 4 * 38 + 5));  // Delete
    kb->keyUp(VK_LBUTTON, at(2 * 115 + 5, 4 * 38 + 5));
    EXPECT_EQ(kb->keyDown(VK_LBUTTON, at(44, 0)), 0) << "the gap between keys is no key";
    kb->mouseMove(0, at(9 * 46 + 1, 3 * 38 + 1));
    EXPECT_EQ(cursor(), "3,9") << "the pointer moves the cursor";
    kb->keyDown(VK_LEFT, 0);
    kb->charInput('q', 0);
    EXPECT_EQ(entry.got, (std::vector<std::string>{"char 76", "key 8", "key 37", "char 113"}));
}
