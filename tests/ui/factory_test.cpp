/*
 * Builds widgets from small ini files written by each test and checks what ends up in their
 * fields. The path runs from a type name to a bare widget, then from an ini section to a child of
 * root with its keys, pictures and caption filled in. The later tests follow captions that begin
 * with '#' through the translation table, including a change of language while the widgets exist.
 * Each test starts with the ini data dropped, because several tests reuse the name s.ini with
 * other contents.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "config/ini.h"
#include "config/text.h"
#include "gfx/gfx_support.h"
#include "gfx/sprite.h"
#include "support/test_support.h"
#include "ui/buttons.h"
#include "ui/widgetfactory.h"
#include "ui/wnd.h"

using gfxtest::GfxTest;
using gfxtest::writeTga;
using testsupport::writeFile;

namespace {

// Keeps the low byte of each 16-bit unit up to the zero terminator, so 0x00E9 compares equal to
// "\xE9". A code above 0xFF would lose its high byte here, so use it on Latin-1 texts.
std::string narrow(const uint16_t* t) {
    std::string s;
    for (; *t; ++t) s += char(*t & 0xFF);
    return s;
}

// Gives each test a parent widget of its own. The root is made with the fixture object, before
// SetUp runs, and the children that the tests leave attached to it go with it in TearDown.
class FactoryTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        iniFreeAll();
    }
    void TearDown() override {
        // The widgets are deleted before the base class ends the graphics they were loaded under.
        delete root;
        iniFreeAll();
        GfxTest::TearDown();
    }
    Wnd* root = new Wnd;
};

TEST_F(FactoryTest, TypeNamesIgnoreCaseAndUnknownOnesCreateNothing) {
    EXPECT_EQ(createWidget(nullptr), nullptr);
    EXPECT_EQ(createWidget(""), nullptr);
    // A type must match as a whole: a known name with a letter added is unknown, and so is a C++
    // class name.
    EXPECT_EQ(createWidget("spritey"), nullptr);
    EXPECT_EQ(createWidget("PromptWnd"), nullptr);
    Wnd* w = createWidget("Sprite");
    ASSERT_NE(w, nullptr);
    // The typeid of the dereferenced pointer is that of the object itself, so a class derived from
    // Widget would fail here.
    EXPECT_EQ(typeid(*w), typeid(Widget));
    EXPECT_EQ(w->parent, nullptr);
    delete w;
}

// With no xs or ys, the size comes from a picture. The ignore picture is missing, so n.tga gives
// 120 x 40, and the 60 x 20 active picture that loads as well does not count.
TEST_F(FactoryTest, CommonKeysAndSizeFromTheFirstPictureThatLoads) {
    writeTga("n.tga", 120, 40, std::vector<uint32_t>(120 * 40, 0xFF336699));
    writeTga("a.tga", 60, 20, std::vector<uint32_t>(60 * 20, 0xFF996633));
    writeFile("s.ini",
              "[auto]\r\ntype=sprite\r\nx=10\r\ny=-20\r\nignore=missing.tga\r\nnormal=n.tga\r\n"
              "active=a.tga\r\nname=Play\r\nselect=2\r\nxalign=-1\r\nsndNormalActive=focus\r\n"
              "sndActivePress=press\r\n"
              "[fixed]\r\ntype=sprite\r\nxs=30\r\nnormal=n.tga\r\n"
              "[mirrored]\r\ntype=SPRITE\r\nxs=-120\r\nnormal=n.tga\r\n"
              "[none]\r\nx=5\r\n");
    // The last two arguments are the state and the select value. A select of -1 leaves the
    // section's own value in place, here 2, while the 3 passed for "fixed" below is stored.
    Wnd* a = createChild(root, "s.ini", "auto", 1, -1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->parent, root);
    EXPECT_STREQ(a->name, "auto");
    EXPECT_EQ(a->x, 10);
    EXPECT_EQ(a->y, -20);
    EXPECT_EQ(a->w, 120);
    EXPECT_EQ(a->h, 40);
    EXPECT_EQ(narrow(a->text), "Play");
    EXPECT_EQ(a->select, 2);
    EXPECT_EQ(a->xalign, -1);
    EXPECT_STREQ(a->sndNormalActive, "focus");
    EXPECT_STREQ(a->sndActivePress, "press");
    ASSERT_NE(a->sprites[2], nullptr);
    EXPECT_EQ(a->sprites[2]->width, 60);

    Wnd* f = createChild(root, "s.ini", "fixed", 0, 3);
    EXPECT_EQ(f->w, 30);
    EXPECT_EQ(f->h, 40);  // only the missing half comes from the picture
    EXPECT_EQ(f->state, 0);
    EXPECT_EQ(f->select, 3);

    Wnd* m = createChild(root, "s.ini", "mirrored", 1, -1);
    EXPECT_EQ(m->w, -120);
    // A negative width stays negative in w but covers the same pixels as a positive one: with x at
    // 0, columns 0 to 119 are hit and -1 is not.
    EXPECT_TRUE(m->contains(119, 0));
    EXPECT_FALSE(m->contains(-1, 0));

    // A section without a type and a section that does not exist both give null and add nothing,
    // so root still counts three children.
    EXPECT_EQ(createChild(root, "s.ini", "none", 1, -1), nullptr);
    EXPECT_EQ(createChild(root, "s.ini", "absent", 1, -1), nullptr);
    EXPECT_EQ(root->childCount(), 3);
    // The focus index is that of the child added last, "mirrored".
    EXPECT_EQ(root->focus, 2);
}

TEST_F(FactoryTest, OverlongValuesAreCutAtTheirFields) {
    std::string longName(40, 'n'), longSound(40, 's'), longCaption(300, 'c');
    // The two picture names of 200 and 250 characters have no check of their own; loading them
    // just has to leave the widget and its other fields intact.
    writeFile("s.ini", "[" + longName + "]\r\ntype=sprite\r\nname=" + longCaption +
                           "\r\nsndNormalActive=" + longSound + "\r\nsndActivePress=" + longSound +
                           "\r\naignore=" + std::string(200, 'a') + "\r\nignore=" + std::string(250, 'p') +
                           "\r\n");
    // The section is looked up by its full 40 characters; the cut to 15 applies to the name stored
    // in the widget.
    Wnd* w = createChild(root, "s.ini", longName.c_str(), 1, -1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(std::string(w->name), longName.substr(0, 15));
    EXPECT_EQ(std::string(w->sndNormalActive), longSound.substr(0, 15));
    EXPECT_EQ(std::string(w->sndActivePress), longSound.substr(0, 15));
    EXPECT_EQ(narrow(w->text).size(), 255u);
}

TEST_F(FactoryTest, AdoptChildWithoutAFileTakesOnlyTheName) {
    // With a null file there is no section to read, so the state and select come straight from the
    // arguments.
    Wnd* w = adoptChild(root, new Widget, nullptr, "mine", 2, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->name, "mine");
    EXPECT_EQ(w->state, 2);
    EXPECT_EQ(w->select, 1);
    EXPECT_EQ(adoptChild(root, nullptr, nullptr, "x", 1, -1), nullptr);
    // A full parent refuses and the widget is not leaked (the sanitizer checks).
    while (root->childCount() < Wnd::kMaxChildren - 1) root->addChild(new Widget);
    // The loop above stops at kMaxChildren - 1 children, and the parent already counts as full
    // there.
    EXPECT_EQ(adoptChild(root, new Widget, nullptr, "extra", 1, -1), nullptr);
}

TEST_F(FactoryTest, TranslatedCaptions) {
    // Each row holds the whole translation file, the name key of the widget and the caption
    // expected from them. Keys match without regard to case. In the "#A = spaced " row the spaces
    // around the '=' are dropped but the one at the end of the value stays.
    struct Case {
        const char* table;
        const char* value;
        const char* shown;
    } cases[] = {
        {"#hello=Hi\r\n[s]\r\n", "#HELLO", "Hi"},
        {"[s]\r\n#hello=Hi\r\n", "#HELLO", "#HELLO"},  // after a section: not in the table
        {"#other=x\r\n", "#HELLO", "#HELLO"},          // a missing text shows its key
        {"Play=Spiel\r\n", "Play", "Play"},            // no '#', no lookup
        {"#A = spaced \r\n", "#a", "spaced "},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Both files are rewritten under the same names each round, so what was read from them
        // before has to be dropped first.
        iniFreeAll();
        writeFile("data/translation.ini", c.table);
        writeFile("s.ini", std::string("[w]\r\ntype=sprite\r\nname=") + c.value + "\r\n");
        Wnd* w = createChild(root, "s.ini", "w", 1, -1);
        EXPECT_EQ(narrow(w->text), c.shown) << c.table;
        // Takes this round's widget out again, so that the rounds do not fill up root.
        root->removeChild(w);
    }
    writeFile("latin.ini", "[w]\r\nk=caf\xE9\r\n");
    // The byte 0xE9 must widen to 0x00E9. Going through a signed char would give 0xFFE9.
    EXPECT_EQ(iniGetText("latin.ini", "w", "k")[3], 0x00E9);
}

TEST_F(FactoryTest, ANewLanguageReachesEveryCaptionFromTheTable) {
    writeFile("data/translation.ini", "#PLAY=Play\r\n#HINT=Press Enter\r\n#SLOW=Slow\r\n");
    // The German table is UTF-8: the two bytes C3 BC arrive as the single character 0xFC. The
    // literal is split because a hex escape takes in all hex digits that follow, and the 'c' of
    // "cken" is one.
    writeFile("data/lang/de/translation.ini",
              "#PLAY=Spielen\r\n#HINT=Enter dr\xC3\xBC"
              "cken\r\n#SLOW=Langsam\r\n");
    // The table's captions sit at three depths: on a button, on the prompt the button holds and on
    // an option inside a switch.
    writeFile("s.ini",
              "[play]\r\ntype=ieButton\r\nname=#PLAY\r\nprompt=hint\r\n[hint]\r\nname=#HINT\r\n"
              "[speed]\r\ntype=switch\r\n0=slow\r\n[slow]\r\nname=#SLOW\r\n"
              "[score]\r\ntype=sprite\r\nname=#PLAY\r\n[plain]\r\ntype=sprite\r\nname=Play\r\n");
    Wnd* play = createChild(root, "s.ini", "play", 1, -1);
    Wnd* speed = createChild(root, "s.ini", "speed", 1, -1);
    Wnd* score = createChild(root, "s.ini", "score", 0, -1);
    Wnd* plain = createChild(root, "s.ini", "plain", 0, -1);
    ASSERT_TRUE(play && speed && score && plain);
    score->setTextF("%d", 120);  // a text the screen set is its own, not the table's
    // The language changes first and the broadcast follows, so that the widgets look up their keys
    // in the new table.
    textSetLanguage("de");
    root->broadcast(kTextsChanged, 0);
    EXPECT_EQ(narrow(play->text), "Spielen");
    EXPECT_EQ(narrow(static_cast<PromptWnd*>(play)->prompt->text),
              "Enter dr\xFC"
              "cken");
    EXPECT_EQ(narrow(speed->children[0]->text), "Langsam");
    EXPECT_EQ(narrow(score->text), "120");
    EXPECT_EQ(narrow(plain->text), "Play");
    textSetLanguage("en");
    root->broadcast(kTextsChanged, 0);
    // The way back works because the widget still knows its key #PLAY; the German word it was
    // showing could not be looked up.
    EXPECT_EQ(narrow(play->text), "Play");
}

}  // namespace
