/*
 * Feeds characters one by one into a shared store and checks that words match only its tail, up to
 * 31 characters but not 32.
 */
#include "base/typedwords.h"

#include <gtest/gtest.h>

#include <string>

TEST(TypedWords, MatchTheTailIgnoringCase) {
    typedReset();
    for (char c : std::string("xGrDbGoU")) typedChar(c);
    EXPECT_FALSE(typedWordIs("grdbgout"));
    typedChar('T');
    EXPECT_TRUE(typedWordIs("grdbgout"));
    EXPECT_TRUE(typedWordIs("t"));
    EXPECT_FALSE(typedWordIs(""));
    EXPECT_FALSE(typedWordIs(nullptr));
    for (char c : std::string(40, 'a')) typedChar(c);
    EXPECT_TRUE(typedWordIs(std::string(31, 'A').c_str()));
    EXPECT_FALSE(typedWordIs(std::string(32, 'a').c_str()));
}
