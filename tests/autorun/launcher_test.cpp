// The launcher's window: buttons, keys, pictures and what Install and Exit do.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "autorun/autorun_support.h"
#include "autorun/paths.h"
#include "autorun/pictures.h"
#include "support/test_support.h"

using namespace autoruntest;
using autorun::Look;

namespace {

// Lets unique_ptr free the surface through SDL, also when an assertion leaves the test early.
struct FrameDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
std::unique_ptr<SDL_Surface, FrameDeleter> newFrame() {
    return std::unique_ptr<SDL_Surface, FrameDeleter>(
        SDL_CreateRGBSurfaceWithFormat(0, autorun::kWidth, autorun::kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
}

// The launcher's folder as made by the build: the launcher's pictures lie in launcher/.
std::string packFolder() {
    return std::string(SPINDREL_PACK_DIR) + "/";
}

TEST(Launcher, ShippedPicturesLoadAndFillTheWindow) {
    Messages messages;
    autorun::Launcher launcher(packFolder(), messages.fn());
    launcher.loadArt();
    // The message after << is put together only when the check fails, and then the list has a
    // first element to show.
    EXPECT_TRUE(messages.list.empty()) << messages.list[0].text;
    for (Look look : {Look::Standard, Look::Hover, Look::Pressed}) {
        EXPECT_TRUE(launcher.installButton().hasPicture(look));
        EXPECT_TRUE(launcher.exitButton().hasPicture(look));
    }
    // The surface has the window's size and 32-bit pixels, which the direct pixel read below
    // relies on.
    auto frame = newFrame();
    launcher.draw(frame.get());
    // The reef, not the white of a window without its picture.
    Uint32 corner = static_cast<const Uint32*>(frame->pixels)[5 * frame->pitch / 4 + 5];
    // The pixel is the one at (5, 5): the pitch is in bytes, so a quarter of it is one row of
    // pixels. The mask drops the alpha byte, leaving only the colour to compare with white.
    EXPECT_NE(corner & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Launcher, MissingPicturesAreNamedAndTheButtonsStillWork) {
    testsupport::ScratchDir dir;
    Messages messages;
    autorun::Launcher launcher(dir.path() + "/", messages.fn());
    launcher.loadArt();
    // All missing pictures share one message, so the player is not stopped once per file; the
    // first and one of the button pictures stand for the rest.
    ASSERT_EQ(messages.list.size(), 1u);
    EXPECT_TRUE(messages.list[0].error);
    EXPECT_NE(messages.list[0].text.find(dir.path() + "/launcher/background.jpg"), std::string::npos);
    EXPECT_NE(messages.list[0].text.find("exit_pressed.png"), std::string::npos);
    auto frame = newFrame();
    launcher.draw(frame.get());
    // A false result means that the launcher closed, so the Exit button reacted without having a
    // picture.
    EXPECT_FALSE(click(launcher, kExitX, kExitY));
}

// What stands in a picture's place: only a whole picture of a sensible size is used, and nothing makes
// the window wait (a FIFO would keep it from ever opening).
TEST(Launcher, PicturesThatAreNotPicturesAreRefusedAtOnce) {
    testsupport::ScratchDir dir;
    const std::string jpeg = testsupport::readFile(packFolder() + "launcher/background.jpg");
    const std::string png = testsupport::readFile(packFolder() + "launcher/exit_normal.png");
    std::string tall = jpeg;  // the frame header's height, made 60 000 rows
    // FF C0 starts the frame header of a baseline JPEG and FF C2 that of a progressive one, so the
    // test works with either kind of background.
    const size_t sof =
        tall.find("\xFF\xC0") != std::string::npos ? tall.find("\xFF\xC0") : tall.find("\xFF\xC2");
    ASSERT_NE(sof, std::string::npos);
    // The height comes after the marker (2 bytes), the length (2) and the sample precision (1),
    // high byte first: EA 60 is 234 * 256 + 96 = 60000.
    tall[sof + 5] = char(0xEA), tall[sof + 6] = char(0x60);
    std::string wide = png;  // the header's width, made 40 000 pixels, its checksum made to match
    // The width stands at bytes 16 to 19, behind the 8-byte signature and the header chunk's
    // length and type. 9C 40 is 156 * 256 + 64 = 40000.
    wide[16] = 0, wide[17] = 0, wide[18] = char(0x9C), wide[19] = char(0x40);
    // A PNG checksum covers the chunk's type and data, here 4 + 13 = 17 bytes from offset 12. It
    // is stored right behind them at 29, high byte first. With a stale checksum the picture could
    // be refused for that alone, and the size would go untested.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(wide.data() + 12), 17);
    for (int i = 0; i < 4; ++i) wide[29 + i] = char(crc >> (24 - 8 * i));
    struct Case {
        const char* what;
        std::function<void(const char*)> make;
        bool png;
    } cases[] = {
        {"a FIFO", [](const char* p) { ASSERT_EQ(mkfifo(p, 0600), 0); }, false},
        {"a folder", [](const char* p) { ASSERT_EQ(mkdir(p, 0700), 0); }, true},
        {"a JPEG cut in half",
         [&](const char* p) { testsupport::writeFile(p, jpeg.substr(0, jpeg.size() / 2)); }, false},
        {"a JPEG declaring 60 000 rows", [&](const char* p) { testsupport::writeFile(p, tall); }, false},
        {"a PNG declaring 40 000 columns", [&](const char* p) { testsupport::writeFile(p, wide); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's index is the file name, so the folder, second in the list, becomes 1.png. The
        // png flag picks both the ending and the loader.
        const std::string path = dir.path() + "/" + std::to_string(&c - cases) + (c.png ? ".png" : ".jpg");
        c.make(path.c_str());
        EXPECT_FALSE(c.png ? autorun::loadPng(path) : autorun::loadJpeg(path));
    }
    // The untouched JPEG must load, or the refusals above would prove nothing about the damage.
    testsupport::writeFile(dir.path() + "/whole.jpg", jpeg);
    EXPECT_TRUE(autorun::loadJpeg(dir.path() + "/whole.jpg"));
}

TEST(Launcher, ButtonLooksFollowTheMouse) {
    // No pictures are loaded here: the looks have to follow from the buttons' places and the mouse
    // alone.
    autorun::Launcher launcher("/nowhere/", [](const std::string&, bool) {});
    const auto& install = launcher.installButton();
    const auto& exit = launcher.exitButton();
    EXPECT_EQ(install.look(), Look::Standard);
    launcher.handle(mouseMove(kInstallX, kInstallY));
    EXPECT_EQ(install.look(), Look::Hover);
    EXPECT_EQ(exit.look(), Look::Standard);
    launcher.handle(mouseButton(true, kInstallX, kInstallY));
    EXPECT_EQ(install.look(), Look::Pressed);
    // Dragged off while held: no longer pressed, and letting go there clicks nothing.
    launcher.handle(mouseMove(10, 10));
    EXPECT_EQ(install.look(), Look::Standard);
    // Still open after the release, which ended a press begun on Install.
    EXPECT_TRUE(launcher.handle(mouseButton(false, 10, 10)));
    // The edges: (360, 299) is inside, (504, 321) just outside.
    launcher.handle(mouseMove(360, 299));
    EXPECT_EQ(install.look(), Look::Hover);
    launcher.handle(mouseMove(504, 321));
    EXPECT_EQ(install.look(), Look::Standard);
    launcher.handle(mouseMove(kExitX, kExitY));
    EXPECT_EQ(exit.look(), Look::Hover);
    // The event carries no mouse position, so the hover has to be dropped because of the event
    // itself, not because of a move off the button.
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    launcher.handle(leave);
    EXPECT_EQ(exit.look(), Look::Standard);
}

TEST(Launcher, ExitClosesOnlyWhenPressAndReleaseAreOnIt) {
    autorun::Launcher launcher("/nowhere/", [](const std::string&, bool) {});
    // The handler's result is true while the window stays open. The first pair presses on empty
    // ground and releases on Exit; the second does both on Exit and closes.
    EXPECT_TRUE(launcher.handle(mouseButton(true, 10, 10)));
    EXPECT_TRUE(launcher.handle(mouseButton(false, kExitX, kExitY))) << "the press began elsewhere";
    EXPECT_TRUE(launcher.handle(mouseButton(true, kExitX, kExitY)));
    EXPECT_FALSE(launcher.handle(mouseButton(false, kExitX, kExitY)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(launcher.handle(quit));
}

TEST(Launcher, EscapeClosesAndEnterInstalls) {
    testsupport::ScratchDir dir;
    // Each start appends a line, so the log counts the starts. It lies beside the script, whatever
    // folder the script is started in.
    writeScript(dir.path() + "/setup", "echo started >> \"$(dirname \"$0\")/ran.log\"");
    Messages messages;
    autorun::Launcher launcher(dir.path() + "/", messages.fn());

    // An Enter released without being pressed here (the one that started the launcher) does nothing.
    EXPECT_TRUE(launcher.handle(key(false, SDLK_RETURN)));
    EXPECT_FALSE(launcher.installerRunning());

    launcher.handle(key(true, SDLK_RETURN));
    EXPECT_EQ(launcher.installButton().look(), Look::Pressed);
    EXPECT_TRUE(launcher.handle(key(false, SDLK_RETURN)));
    EXPECT_EQ(launcher.installButton().look(), Look::Standard);
    launcher.handle(key(true, SDLK_KP_ENTER));
    EXPECT_TRUE(launcher.handle(key(false, SDLK_KP_ENTER)));
    launcher.finish();
    // One line for each of the two Enter keys; the lone release at the start must not have added a
    // third.
    EXPECT_EQ(lines(dir.path() + "/ran.log").size(), 2u);

    // Escape follows the same rule as Enter: a release without a press does nothing, the press
    // shows Exit held down, and the release after it closes.
    EXPECT_TRUE(launcher.handle(key(false, SDLK_ESCAPE)));
    EXPECT_TRUE(launcher.handle(key(true, SDLK_ESCAPE)));
    EXPECT_EQ(launcher.exitButton().look(), Look::Pressed);
    EXPECT_FALSE(launcher.handle(key(false, SDLK_ESCAPE)));
}

// The three looks of both buttons, drawn over the plain window so only the buttons' own pictures count.
TEST(Launcher, ButtonLooksMatchTheirGoldens) {
    testsupport::ScratchDir dir;
    // These paths are relative while the launcher is given dir.path(), so the copies serve it only
    // if the scratch folder is also the current one.
    std::filesystem::create_directories("launcher");
    for (const char* name : {"install", "exit"})
        for (const char* look : {"normal", "hover", "pressed"}) {
            std::string file = std::string(name) + "_" + look + ".png";
            std::filesystem::copy_file(packFolder() + "launcher/" + file, "launcher/" + file);
        }
    Messages messages;
    autorun::Launcher launcher(dir.path() + "/", messages.fn());
    launcher.loadArt();  // says the background is missing
    auto frame = newFrame();
    // Spans x 356 to 507 and y 295 to 364, which takes in both buttons, so each golden also shows
    // a wrong look on the button that is not being tested.
    const SDL_Rect buttons{356, 295, 152, 70};

    launcher.draw(frame.get());
    EXPECT_TRUE(matchesGolden("autorun_buttons_rest", frame.get(), buttons));
    launcher.handle(mouseMove(kInstallX, kInstallY));
    // A change of look has to ask for a redraw, or the window would go on showing the old picture.
    ASSERT_TRUE(launcher.dirty());
    launcher.draw(frame.get());
    EXPECT_TRUE(matchesGolden("autorun_install_hover", frame.get(), buttons));
    launcher.handle(mouseMove(kExitX, kExitY));
    launcher.handle(mouseButton(true, kExitX, kExitY));
    launcher.draw(frame.get());
    EXPECT_TRUE(matchesGolden("autorun_exit_pressed", frame.get(), buttons));
    // Drawing settles the request, and nothing has happened since the last draw.
    EXPECT_FALSE(launcher.dirty());
}

}  // namespace
