/*
 * Checks that values stored through a key come back after it is closed and reopened, and that a
 * damaged settings file loses its bad lines but not its good ones. Each test gets its own scratch
 * folder, so it starts with no keys. Paths and value names match whatever their case.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/registry.h"
#include "support/test_support.h"

namespace {

class Registry : public ::testing::Test {
  protected:
    // Must run before the first registry call, so that the settings land in the scratch folder.
    void SetUp() override { setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1); }
    testsupport::ScratchDir dir;
};

TEST_F(Registry, TypedValuesSurviveAReopen) {
    EXPECT_EQ(plat::regOpenKey("Software\\Tivenor\\Coralune"), nullptr);
    plat::RegistryKey* key = plat::regCreateKey("Software\\Tivenor\\Coralune");
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(plat::regSetDword(key, "FullScreen", 1));
    EXPECT_TRUE(plat::regSetString(key, "VisitURL", "line\nwith \\ slash"));
    plat::regCloseKey(key);

    key = plat::regOpenKey("software\\tivenor\\coralune");
    ASSERT_NE(key, nullptr);
    DWORD type = 0, value = 0, size = sizeof value;
    ASSERT_TRUE(plat::regQueryValue(key, "fullscreen", &type, &value, &size));
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(value, 1u);
    char text[64];
    size = sizeof text;
    ASSERT_TRUE(plat::regQueryValue(key, "VisitURL", &type, text, &size));
    EXPECT_EQ(type, REG_SZ);
    EXPECT_STREQ(text, "line\nwith \\ slash");
    EXPECT_EQ(size, strlen(text) + 1);
    // The size goes in as the room offered and comes back as the room needed: 17 characters plus
    // the terminator make 18.
    size = 4;
    EXPECT_FALSE(plat::regQueryValue(key, "VisitURL", &type, text, &size));  // too small: size needed
    EXPECT_EQ(size, 18u);
    EXPECT_FALSE(plat::regQueryValue(key, "Missing", &type, text, &size));
    plat::regCloseKey(key);
}

TEST_F(Registry, UnreadableOrForeignFilesReadAsNoValues) {
    std::string file = plat::regFilePath("Software\\Bad");
    // The explicit length keeps the text after the embedded NUL: 41 characters and the literal's
    // own terminator.
    testsupport::writeFile(file, std::string("dword =1\nsz\nx\0y=2\ndword N=abc\nsz ok=fine\n", 42));
    plat::RegistryKey* key = plat::regOpenKey("Software\\Bad");
    ASSERT_NE(key, nullptr);
    DWORD type, size = 0;
    EXPECT_FALSE(plat::regQueryValue(key, "N", &type, nullptr, &size));
    char text[16];
    size = sizeof text;
    EXPECT_TRUE(plat::regQueryValue(key, "ok", &type, text, &size));
    plat::regCloseKey(key);
    // Key paths never leave the settings folder.
    EXPECT_EQ(plat::regFilePath("..\\..\\etc").find(".."), std::string::npos);
}

}  // namespace
