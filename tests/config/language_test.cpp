// Which language the game speaks: the locale on a first start, the player's choice after it, and the
// texts of the chosen language with English filling what a translation lacks.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "config/ini.h"
#include "config/language.h"
#include "config/text.h"
#include "config/translationcheck.h"
#include "support/test_support.h"

using testsupport::ScratchDir;
using testsupport::writeFile;

namespace {

// Checks how a language code is picked from the locale, kept in game.ini and used to look up texts
// in that language's table laid over the English one. The fixture TextTables writes a small
// English and a German table into a scratch folder; the tests then choose a language and
// translate. The chosen language and the ini cache outlive a single test, so both are reset around
// each one. Looked-up texts are zero-terminated 16-bit strings, which narrow cuts to their low
// bytes to compare them with plain strings.
std::string narrow(const uint16_t* t) {
    std::string s;
    for (; *t; ++t) s += char(*t & 0xFF);
    return s;
}

// Takes the place of a look at the data folders, so the locale rules are tested without files. A
// locale outside these three codes, such as pt_BR, has to end as "en".
bool germanAndFrench(const char* code) {
    return std::string(code) == "en" || std::string(code) == "de" || std::string(code) == "fr";
}

// The language is the part before '_', in lower case: "FR_fr" gives "fr". That whole part has to
// be a known code, so "dex_DE" does not pass as "de".
TEST(Language, FromTheLocale) {
    struct Case {
        const char *lcAll, *lcMessages, *lang, *language;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, "fr_CA", "fr"},
        {nullptr, nullptr, "de_AT@euro", "de"},
        {nullptr, nullptr, "FR_fr", "fr"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "pt_BR.UTF-8", "en"},  // no Portuguese texts
        {"", "", "de_DE", "de"},                  // empty counts as unset
        {"fr_FR", "de_DE", "en_GB", "fr"},        // LC_ALL first
        {nullptr, "de_CH", "fr_FR", "de"},        // then LC_MESSAGES
        {nullptr, nullptr, "../../etc", "en"},    // a code names a folder of data/lang, nothing else
        {nullptr, nullptr, "dex_DE", "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageFromLocale(c.lcAll, c.lcMessages, c.lang, germanAndFrench), c.language)
            << (c.lang ? c.lang : "(unset)");
}

// The German table has one gap of each kind: #BACK and Hi2 are absent, #EMPTY is there without a
// value, #EXTRA is unknown to English and #DEL has lost its %s. The problem test relies on the
// order of its lines: #EXTRA is the third and #DEL the fifth.
class TextTables : public ::testing::Test {
  protected:
    void SetUp() override {
        iniFreeAll();
        writeFile("data/translation.ini",
                  "#OK=OK\r\n#BACK=Back\r\n#EMPTY=Nothing\r\n#STARS=%d stars\r\n#DEL=Delete %s?\r\n"
                  "[hero]\r\nHi1=Hello\r\nHi2=there\r\n");
        // The byte order mark stands right before #OK, so that key is found only if the mark is
        // dropped on reading.
        writeFile("data/lang/de/translation.ini",
                  "\xEF\xBB\xBF#OK=Gut\r\n#EMPTY=\r\n#EXTRA=Zu viel\r\n#STARS=Sterne: %d\r\n"
                  "#DEL=L\xC3\xB6schen?\r\n[hero]\r\nHi1=Gr\xC3\xBC\xC3\x9F dich\r\n");
    }
    void TearDown() override {
        textSetLanguage("en");
        iniFreeAll();
    }
    ScratchDir dir;
};

// A '#' key found in neither table comes back as its own name, while a key looked up in a section
// comes back empty.
TEST_F(TextTables, ATranslationFallsBackToEnglishKeyByKey) {
    textSetLanguage("de");
    EXPECT_EQ(narrow(translate("#ok")), "Gut");
    EXPECT_EQ(narrow(translate("#BACK")), "Back");  // missing in German
    EXPECT_EQ(narrow(translate("#EMPTY")), "");     // present, and empty on purpose
    EXPECT_EQ(narrow(translate("#NONE")), "#NONE");
    EXPECT_EQ(narrow(translateIn("hero", "Hi1")), "Gr\xFC\xDF dich");  // read as UTF-8
    EXPECT_EQ(narrow(translateIn("HERO", "hi2")), "there");
    EXPECT_EQ(narrow(translateIn("hero", "Hi3")), "");
    textSetLanguage("en");
    EXPECT_EQ(narrow(translate("#OK")), "OK");
    textSetLanguage("xx");  // not there: English
    EXPECT_EQ(narrow(translate("#OK")), "OK");
    EXPECT_EQ(std::string(textLanguage()), "xx");
}

TEST_F(TextTables, TablesAreReadAgainAfterTheStoreLetsGo) {
    textSetLanguage("de");
    EXPECT_EQ(narrow(translate("#OK")), "Gut");
    writeFile("data/lang/de/translation.ini", "#OK=Jawohl\r\n");
    EXPECT_EQ(narrow(translate("#OK")), "Gut");  // read once
    // Emptying the ini store is enough to drop the translation too; the language need not be set
    // again.
    iniFreeAll();
    EXPECT_EQ(narrow(translate("#OK")), "Jawohl");
}

TEST_F(TextTables, ALiteralCaptionOfAUtf8FileIsConverted) {
    // The literal is split because a hex escape takes in every hex digit after it: the 'a' of
    // "ais" would become part of \xA7.
    writeFile("utf8.ini",
              "[w]\r\nname=Fran\xC3\xA7"
              "ais\r\n");
    writeFile("latin.ini",
              "[w]\r\nname=Fran\xE7"
              "ais\r\n");
    EXPECT_EQ(narrow(iniGetText("utf8.ini", "w", "name")),
              "Fran\xE7"
              "ais");
    EXPECT_EQ(narrow(iniGetText("latin.ini", "w", "name")),
              "Fran\xE7"
              "ais");
}

TEST_F(TextTables, TheTranslatorIsToldWhatIsMissingAndWhatIsExtra) {
    std::string all;
    for (const TextProblem& p : translationProblems("de"))
        all += p.file + ":" + std::to_string(p.line) + ": " + p.text + "\n";
    EXPECT_NE(all.find("data/lang/de/translation.ini:0: lacks #BACK (English: \"Back\")"), std::string::npos)
        << all;
    EXPECT_NE(all.find("lacks [hero] Hi2"), std::string::npos) << all;
    EXPECT_NE(all.find(":3: has #EXTRA, which English has not"), std::string::npos) << all;
    EXPECT_EQ(all.find("#OK"), std::string::npos) << all;
    EXPECT_EQ(all.find("#EMPTY"), std::string::npos) << all;
    EXPECT_NE(all.find(":5: #DEL has \"\" where English has \"%s\""), std::string::npos) << all;
    EXPECT_EQ(all.find("#STARS"), std::string::npos) << all;  // the number moved, still one %d

    // The cache is not emptied here, yet the second call has to report on the new file.
    writeFile("data/lang/de/translation.ini", "#OK=\xE2\x82\xAC\r\n");
    all.clear();
    for (const TextProblem& p : translationProblems("de"))
        all += p.file + ":" + std::to_string(p.line) + ": " + p.text + "\n";
    EXPECT_NE(all.find(":1: U+20AC is not in the fonts, shown as \"?\""), std::string::npos) << all;
}

TEST_F(TextTables, TheChoiceIsKeptInGameIniAndBeatsTheLocale) {
    setenv("LANG", "fr_FR.UTF-8", 1);
    // LC_ALL and LC_MESSAGES go before LANG, so values from the tester's own shell would decide
    // the result if they stayed set.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(languageAtStart(), "en");  // no French texts in this folder
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(languageAtStart(), "de");
    ASSERT_TRUE(languageSave("en"));
    EXPECT_EQ(languageAtStart(), "en");
    EXPECT_STREQ(iniGetString("game.ini", "main", "language"), "en");
    EXPECT_FALSE(languageSave("../x"));
    // The cached game.ini still says "en", hence the iniFreeAll after this write. "fr" has no
    // texts here, so the choice goes back to LANG, still de_DE.
    writeFile("game.ini", "[main]\r\nlanguage=fr\r\n");  // a language since taken away
    iniFreeAll();
    EXPECT_EQ(languageAtStart(), "de");
    unsetenv("LANG");
    std::vector<std::string> present = languagesPresent();
    EXPECT_EQ(present, (std::vector<std::string>{"en", "de"}));
}

}  // namespace
