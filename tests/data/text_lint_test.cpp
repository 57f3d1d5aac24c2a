// Every text of every language fits where it is shown, and the check names what does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/ini.h"
#include "gfx/gfx_support.h"
#include "screens/captionfit.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::string joined(const std::vector<LintProblem>& problems) {
    std::string out;
    for (const LintProblem& p : problems) out += lintFormat(p) + "\n";
    return out;
}

// The headless renderer, for the fonts and pictures the check measures.
class TextLint : public gfxtest::GfxTest {};

TEST_F(TextLint, TheShippedPackPassesInEveryLanguage) {
    ASSERT_EQ(chdir(SPINDREL_PACK_DIR), 0);
    iniFreeAll();
    std::vector<LintProblem> problems = textLintProblems();
    iniFreeAll();
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(TextLint, WhatLeavesItsPlaceIsNamed) {
    // The shipped pack as links, with a German table of our own that is too wordy.
    fs::create_directories("data");
    for (const auto& entry : fs::recursive_directory_iterator(SPINDREL_PACK_DIR "/data")) {
        fs::path target = "data" / fs::relative(entry.path(), SPINDREL_PACK_DIR "/data");
        if (entry.is_directory())
            fs::create_directories(target);
        else if (target != "data/lang/de/translation.ini")
            fs::create_symlink(entry.path(), target);
    }
    testsupport::writeFile(
        "data/lang/de/translation.ini",
        "#MENU_OPTIONS=Einstellungsm\xC3\xB6glichkeiten\r\n"
        "#OPT_SOUND=T\xC3\xB6ne \xE2\x99\xAA\r\n"
        "#MODE_PUZZLE=Kopfzerbrechende Knobelei\r\n"
        "#CTL_TURN=Die Kanone drehen\r\n"
        "#CTL_NAME_KEYS=Beim Namen: B l\xC3\xB6scht, Y wechselt die Gro\xC3\x9Fschreibung\r\n"
        "[hero]\r\nMenuHelp1=Brauchst du vielleicht Hilfe?\r\n"
        "MenuHelp2=Das ist eine viel zu lange Zeile hier\r\n"
        "[game]\r\nBonus7=Ein ganz gewaltiger Knall!\r\n");
    testsupport::writeFile("data/shopsign.ini",
                           "; UTF-8\r\n[sign]\r\ntype=sprite\r\nname=Preis: 5 \xE2\x82\xAC\r\n");
    iniFreeAll();
    const std::string problems = joined(textLintProblems());
    for (const char* expected : {
             "[options] #MENU_OPTIONS in de: \"Einstellungsm\xC3\xB6glichkeiten\" leaves its box by",
             "data/main.ini:",
             // Words the controls page writes after its pictures, and a wrapped line's last word, stay
             // inside the panel's rope.
             "[row4] #CTL_TURN in de: \"Die Kanone drehen\" leaves its panel by",
             "[name] #CTL_NAME_KEYS in de: \"Beim Namen: B l\xC3\xB6scht, Y wechselt die "
             "Gro\xC3\x9Fschreibung\" leaves its panel by",
             "[puzzle] #MODE_PUZZLE in de: \"Kopfzerbrechende Knobelei\" leaves its bubble",
             "data/lang/de/translation.ini:7: [hero] MenuHelp1 in de: \"Brauchst du vielleicht Hilfe?\" "
             "leaves "
             "the hero's cloud",
             "translation.ini:8: [hero] MenuHelp2 in de: \"Das ist eine viel zu lange Zeile hier\" has 37 "
             "characters; only 31 are shown",
             "translation.ini:10: [game] Bonus7 in de: \"Ein ganz gewaltiger Knall!\" leaves the sliding "
             "message",
         })
        EXPECT_NE(problems.find(expected), std::string::npos) << expected << "\n" << problems;
    // The note became a '?', which the font draws: only the table check speaks of it.
    EXPECT_EQ(problems.find("#OPT_SOUND in de"), std::string::npos) << problems;
    iniFreeAll();
}

}  // namespace
