// Text files in UTF-8 or Latin-1 as the game's 8-bit texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/latin1.h"

namespace {

// Checks the conversion of whole files and of single pieces of text to one byte per character. A
// file is decoded only if all its bytes are valid UTF-8; otherwise it is kept byte for byte as
// Latin-1. Characters outside Latin-1 get a near spelling or "?", and each is noted with its line
// and code point.
std::string fromFile(const std::string& bytes, std::vector<UnmappedChar>* unmapped = nullptr) {
    return latin1FromFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), unmapped);
}

// A good replacement still counts as unmapped: both oe ligatures become letters, yet the count is
// 2. One bad byte decides for the whole file: after the stray \xA9, the valid pair \xC3\xA9 stays
// two bytes.
TEST(Latin1, FilesConvertOnceAtLoad) {
    struct Case {
        const char* what;
        std::string file, text;
        int unmapped;
    } cases[] = {
        {"ASCII", "Play=Go\r\n", "Play=Go\r\n", 0},
        {"letters of Latin-1", "\xC3\xA9 \xC3\xBC \xC3\x9F \xC3\x80", "\xE9 \xFC \xDF \xC0", 0},
        {"oe is not in Latin-1", "c\xC5\x93ur \xC5\x92uvre", "coeur OEuvre", 2},
        {"a 4-byte character", "fish \xF0\x9F\x90\x9F!", "fish ?!", 1},
        {"typographic marks",
         "l\xE2\x80\x99"
         "eau \xE2\x80\x9Eja\xE2\x80\x9C \xE2\x80\x94 \xE2\x80\xA6",
         "l'eau \"ja\" - ...", 5},
        {"the narrow space before French marks", "Oui\xE2\x80\xAF!", "Oui\xA0!", 1},
        {"C1 controls have no glyphs",
         "a\xC2\x85"
         "b",
         "a?b", 1},
        {"a byte order mark is dropped", "\xEF\xBB\xBF#OK=Ok", "#OK=Ok", 0},
        {"a Latin-1 file stays as it is", "caf\xE9 \xFC", "caf\xE9 \xFC", 0},
        {"a cut sequence makes it Latin-1", "ok \xC3", "ok \xC3", 0},
        {"a stray continuation byte", "\xA9t\xC3\xA9", "\xA9t\xC3\xA9", 0},
        {"an overlong form", "\xC0\xAF", "\xC0\xAF", 0},
        {"a surrogate", "\xED\xA0\x80", "\xED\xA0\x80", 0},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80", 0},
    };
    for (const Case& c : cases) {
        std::vector<UnmappedChar> unmapped;
        EXPECT_EQ(fromFile(c.file, &unmapped), c.text) << c.what;
        EXPECT_EQ(int(unmapped.size()), c.unmapped) << c.what;
    }
}

TEST(Latin1, WhatTheFontsLackIsReportedByLine) {
    std::vector<UnmappedChar> unmapped;
    fromFile("one\r\ntwo \xE2\x82\xAC\nthree\n\xF0\x9F\x90\x9F", &unmapped);
    ASSERT_EQ(unmapped.size(), 2u);
    EXPECT_EQ(unmapped[0].line, 2);
    EXPECT_EQ(unmapped[0].codePoint, 0x20AC);
    EXPECT_EQ(unmapped[0].shownAs, "?");
    EXPECT_EQ(unmapped[1].line, 4);
    EXPECT_EQ(unmapped[1].codePoint, 0x1F41F);
}

TEST(Latin1, APieceOfTextShowsABrokenSequenceAsOneMark) {
    const std::string piece =
        "ab\xC3"
        "c";
    // \xC3 needs a continuation byte and 'c' is none, so only \xC3 turns into "?" and 'c' is kept.
    EXPECT_EQ(latin1FromUtf8(piece.data(), piece.size()), "ab?c");
    EXPECT_FALSE(
        textIsUtf8(reinterpret_cast<const uint8_t*>("plain"), 5));  // ASCII reads the same either way
}

}  // namespace
