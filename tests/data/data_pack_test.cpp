// The data pack check: every file the libraries and the game's code name exists in the built pack with
// the layout the code expects, and mkdata makes the same bytes every time.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/strings.h"
#include "config/herolines.h"
#include "config/ini.h"
#include "gfx/art.h"
#include "gfx/image.h"
#include "support/test_support.h"

namespace {

// Fixed at compile time by the build. Names in the ini libraries and in the code start with
// "data/", so this is the folder that holds "data", not "data" itself.
const std::string kPack = SPINDREL_PACK_DIR;

// Turns a name as the libraries write it into a path on disk. The image, ini, font, sound and
// music checks all come through here, so they share the name resolution of fileResolvePath.
std::string packPath(const std::string& name) {
    return fileResolvePath((kPack + "/" + name).c_str());
}

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string rather than an error, so a caller that compares two files must also check that one isn't
// empty: two missing files would compare equal.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The sizes stay 0 while ok is false, so test ok before using them.
struct ImageInfo {
    bool ok = false;
    int width = 0, height = 0, bits = 0;
};

// The picture as the game's own reader takes it: missing, malformed or unsupported files are not ok.
ImageInfo readImage(const std::string& name) {
    ImageInfo info;
    // The loaded image is owned here and freed on return; only its numbers leave the function.
    std::unique_ptr<Image> img(imageLoadFile(packPath(name).c_str()));
    if (!img) return info;
    info.ok = true;
    info.width = img->width;
    info.height = img->height;
    info.bits = img->bitsPerPixel;
    return info;
}

// The alpha image the sprite loader derives: data/x.jpg gives data/_x.tga.
std::string derivedAlpha(const std::string& file) {
    std::string f = file;
    for (char& c : f)
        if (c == '\\') c = '/';
    // The folder is split off before the dot is looked for, so a dot in a folder name is not taken
    // for the start of an extension. With backslashes turned first, data\fx\a.jpg gives the folder
    // data/fx, the base a and the result data/fx/_a.tga.
    size_t slash = f.find_last_of('/');
    std::string dir = slash == std::string::npos ? "" : f.substr(0, slash);
    std::string base = slash == std::string::npos ? f : f.substr(slash + 1);
    size_t dot = base.find_last_of('.');
    if (dot != std::string::npos) base = base.substr(0, dot);
    return dir + "/_" + base + ".tga";
}

std::vector<std::string> sections(const std::string& ini) {
    std::vector<char> buf(65536, 0);
    iniListSections(packPath(ini).c_str(), buf.data(), int(buf.size()));
    std::vector<std::string> out;
    // The buffer holds the names back to back, each ended by a zero, and an empty name ends the
    // list. The step uses the name just added: its length plus 1 for the zero.
    for (const char* p = buf.data(); *p; p += out.back().size() + 1) out.emplace_back(p);
    return out;
}

// Returns a copy of the value, so several results can be held at once. The checks below read an
// empty result as "no such entry".
std::string iniValue(const std::string& ini, const std::string& section, const char* key) {
    return iniGetString(packPath(ini).c_str(), section.c_str(), key);
}

// Checks one image as a sprite: present, frames stacked evenly, and an alpha image of the same size.
void expectSprite(const std::string& file, int frames, const std::string& alpha, bool alphaRequired) {
    SCOPED_TRACE(file);
    bool isJpeg = file.find(".jpg") != std::string::npos;
    ImageInfo t = readImage(file);
    // A fatal failure leaves only this helper, so the caller's loop goes on and the remaining
    // images are still checked.
    ASSERT_TRUE(t.ok) << "missing or malformed image";
    const int w = t.width, h = t.height;
    EXPECT_GT(w, 0);
    // frames must not be 0 here, as it is the divisor. Callers that read it from an ini file
    // either put 1 in place of an absent count or assert that it is above zero first.
    EXPECT_EQ(h % frames, 0) << h << " rows do not split into " << frames << " frames";
    ImageInfo a = readImage(alpha.empty() ? derivedAlpha(file) : alpha);
    // JPEG has no alpha channel, so such a picture needs its separate alpha image whatever the
    // caller asks for. A TGA may do without one unless alphaRequired is set.
    if (alphaRequired || isJpeg) {
        EXPECT_TRUE(a.ok) << "missing alpha image";
    }
    // Even an optional alpha image must match when it exists: a wrong size is an error, absence is
    // not.
    if (a.ok) {
        EXPECT_EQ(a.width, w) << "x-size of texture != x-size of alpha";
        EXPECT_EQ(a.height, h) << "y-size of texture != y-size of alpha";
    }
}

}  // namespace

TEST(DataPack, SpriteLibrariesNameExistingImagesWithTheirFrameLayout) {
    for (const char* lib : {"data/bubbles/bubbles.ini", "data/sprmenu.ini"}) {
        SCOPED_TRACE(lib);
        std::vector<std::string> names = sections(lib);
        // Without this a missing or empty library would pass, since the loop below would have
        // nothing to check.
        ASSERT_FALSE(names.empty());
        for (const std::string& s : names) {
            int length = iniGetInt(packPath(lib).c_str(), s.c_str(), "length");
            int time = iniGetInt(packPath(lib).c_str(), s.c_str(), "time");
            // A length counts as frames only together with a time: length 17 with time 1000 is a
            // strip of 17 frames, while length 17 with time 0 is checked as a single picture.
            expectSprite(iniValue(lib, s, "name"), length && time ? length : 1, iniValue(lib, s, "alpha"),
                         false);
        }
    }
}

TEST(DataPack, EveryPearlSpriteTheSceneAsksForIsInTheLibrary) {
    std::vector<std::string> names = sections("data/bubbles/bubbles.ini");
    auto has = [&](const std::string& n) {
        for (const auto& s : names)
            if (s == n) return true;
        return false;
    };
    const char* colours[] = {"red", "blue", "green", "yellow", "pink", "purp", "white", "black"};
    const char* parts[] = {"pearl0", "pearl1", "pearl2", "x2",        "x3",         "help", "pause",
                           "back",   "bomb",   "rocket", "colorbomb", "earthquake", "star", "bfon"};
    // Section names are colour, underscore, part, as in red_pearl0: 8 colours by 14 parts makes
    // 112 sections. The two kinds checked after the loop have no colour in their name.
    for (const char* c : colours)
        for (const char* p : parts) EXPECT_TRUE(has(std::string(c) + "_" + p)) << c << "_" << p;
    EXPECT_TRUE(has("color"));
    EXPECT_TRUE(has("aquabomb"));
    EXPECT_EQ(iniGetInt(packPath("data/bubbles/bubbles.ini").c_str(), "red_star", "length"), 17);
    EXPECT_EQ(iniGetInt(packPath("data/bubbles/bubbles.ini").c_str(), "red_star", "time"), 1000);
}

// The help pages about bonus pearls picture every kind a pearl can carry, and every general page offers
// the same pages in its chooser.
TEST(DataPack, TheHelpPagesShowEveryBonusKindAndEveryPage) {
    std::vector<std::string> shown;
    for (const char* page : {"data/help4.ini", "data/help6.ini"})
        for (int i = 1; i <= 6; ++i) {
            std::string name = iniValue(page, ("img" + std::to_string(i)).c_str(), "ignore");
            // Cuts off the colour at the first underscore, so red_star counts as star, while a
            // name without an underscore, such as aquabomb, is kept whole.
            const size_t cut = name.find('_');
            shown.push_back(cut == std::string::npos ? name : name.substr(cut + 1));
        }
    std::sort(shown.begin(), shown.end());
    const std::vector<std::string> kinds = {"aquabomb", "back",  "bomb",   "color", "colorbomb", "earthquake",
                                            "help",     "pause", "rocket", "star",  "x2",        "x3"};
    // Two pages of six pictures give 12 entries for 12 kinds, so equality means each kind is shown
    // exactly once. A missing picture adds an empty string and fails too. The expected list has to
    // stay in alphabetical order, because shown was sorted.
    EXPECT_EQ(shown, kinds);
    std::vector<std::string> pages;
    for (int i = 0; i <= 9 && std::filesystem::exists(packPath("data/help" + std::to_string(i) + ".ini"));
         ++i)
        pages.push_back("page" + std::to_string(i));
    // The loop above stops at the first number without a file, so this asks for help0 to help6
    // without a gap. Adding a page means changing this count and the chooser of every page.
    EXPECT_EQ(pages.size(), 7u);
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::string file = "data/help" + std::to_string(p) + ".ini";
        std::vector<std::string> offered;
        for (int i = 0; i <= 9; ++i) {
            const std::string option = iniValue(file.c_str(), "nhelp", std::to_string(i).c_str());
            if (option.empty()) break;
            offered.push_back(option);
        }
        // The order counts as well: option 0 must be page0, option 1 page1 and so on, with the
        // first empty option ending the list.
        EXPECT_EQ(offered, pages) << file;
    }
}

// The map's animation plays once and stays on its last frame: that frame is empty, so no picture keeps
// claiming a place on the chart that the player has long left (the markers show where the player is).
TEST(DataPack, TheMapAnimationLeavesNothingOnItsLastFrame) {
    std::unique_ptr<Image> alpha(imageLoadFile(packPath("data/maps/_formap.tga").c_str()));
    ASSERT_TRUE(alpha);
    // The strip holds 30 frames one above the other, so frame n starts at row n * frameH and the
    // last one is frame 29. The sizes are used without their sign.
    const int w = std::abs(alpha->width), frameH = std::abs(alpha->height) / 30;
    ASSERT_GT(frameH, 0);
    std::vector<uint32_t> out(size_t(w) * size_t(frameH), 0);
    alpha->writeAlpha({0, 29 * frameH, w, frameH, reinterpret_cast<uint8_t*>(out.data()), 0, 0, 4, w * 4}, 8,
                      24);
    // writeAlpha was asked for 8 bits of alpha shifted up by 24, so the top byte of each pixel is
    // its alpha.
    for (uint32_t px : out) ASSERT_EQ(px >> 24, 0u);
    std::vector<uint32_t> first(size_t(w) * size_t(frameH), 0);
    // Counter-check on frame 10. The buffers start as zeros, so the test above would also pass if
    // nothing had been written or the whole strip were empty; this frame must show something.
    alpha->writeAlpha({0, 10 * frameH, w, frameH, reinterpret_cast<uint8_t*>(first.data()), 0, 0, 4, w * 4},
                      8, 24);
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](uint32_t px) { return (px >> 24) != 0; }));
}

// "GO!" is one word cut in two ("Lo" "s!", "Par" "tez !" in the translations): its halves meet with nothing
// between them, where the other pairs ("Get" "ready!") keep a word's space.
TEST(DataPack, TheHalvesOfGoMeetWithoutAGap) {
    const std::string hud = "data/interface.ini";
    // The left half ends at x plus half of xs in whole pixels: x 100 and xs 81 give 140. std::stoi
    // throws on an empty value, so a missing key fails the test instead of counting as 0.
    auto leftEnd = [&](const char* s) {
        return std::stoi(iniValue(hud, s, "x")) + std::stoi(iniValue(hud, s, "xs")) / 2;
    };
    auto rightStart = [&](const char* s) { return std::stoi(iniValue(hud, s, "x")); };
    EXPECT_EQ(leftEnd("g"), rightStart("o"));
    EXPECT_LT(leftEnd("get"), rightStart("ready"));
}

TEST(DataPack, ImagesTheCodeLoadsByNameHaveTheirFramesAndAlpha) {
    // An entry without an alpha name falls back to the derived one, which may be absent. Naming an
    // alpha image in the list makes it required.
    for (const ArtImage* c : art::kAll) expectSprite(c->file, c->frames, c->alpha ? c->alpha : "", c->alpha);
}

TEST(DataPack, ImageNamesWrittenInTheCodeAreInTheArtList) {
    // A picture the code names directly, instead of through gfx/art.h, must at least be in the pack: the
    // art list is where its frames and alpha are checked.
    const std::regex literal("\"(data[/\\\\][^\"]*\\.(tga|jpg))\"", std::regex::icase);
    int seen = 0;
    for (const char* folder : {"base", "shell", "gfx", "ui", "rules", "scene", "screens"}) {
        const std::string root = std::string(SPINDREL_SOURCE_DIR) + "/" + folder;
        if (!std::filesystem::is_directory(root)) continue;
        // Looks only at files directly in each folder, not in folders below it.
        for (const auto& entry : std::filesystem::directory_iterator(root)) {
            const std::string path = entry.path().string();
            if (path.size() < 4 ||
                (path.substr(path.size() - 4) != ".cpp" && path.substr(path.size() - 2) != ".h"))
                continue;
            const std::string text = readAll(path);
            // Finds complete quoted names that start with data and a slash of either kind; capture
            // 1 is the name without its quotes. A name put together from pieces at run time is not
            // seen by this search.
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
                const std::string name = (*m)[1];
                ++seen;
                bool listed = false;
                for (const ArtImage* a : art::kAll)
                    listed |= strCmpNoCase(a->file, name.c_str()) == 0 ||
                              (a->alpha && strCmpNoCase(a->alpha, name.c_str()) == 0);
                bool inPack = testsupport::fileExists(packPath(name));
                EXPECT_TRUE(listed || inPack) << path << " names " << name << ", which the pack lacks";
            }
        }
    }
    // Guards the search itself: with a wrong source folder or a pattern that no longer matches,
    // the loops would find nothing and pass.
    EXPECT_GT(seen, 0);
}

TEST(DataPack, ScreenBackgroundsAreFullScreenPicturesTheGameDecodes) {
    for (const char* file : {"data/menu/reef.jpg"}) {
        SCOPED_TRACE(file);
        // This test owns the picture. The size checks are non-fatal, so the delete at the end is
        // reached even when they fail.
        Image* img = imageLoadFile(packPath(file).c_str());
        ASSERT_NE(img, nullptr) << "missing or undecodable";
        EXPECT_EQ(img->width, 640);
        EXPECT_EQ(img->height, 480);
        delete img;
    }
}

TEST(DataPack, FontsHaveMetricsInsideTheirImageAndFourStyles) {
    for (const char* name : {"data/fontgame", "data/fontmenu", "data/font_level", "data/fonthero"}) {
        SCOPED_TRACE(name);
        std::string base = name;
        expectSprite(base + ".tga", 1, derivedAlpha(base + ".tga"), true);
        ImageInfo img = readImage(base + ".tga");
        std::istringstream fh(readAll(packPath(base + ".fh")));
        int unused = 0, lineHeight = 0, count = 0;
        // The metrics are plain text: three numbers first, of which the second is the line height
        // and the third the glyph count, then six numbers for each glyph.
        ASSERT_TRUE(fh >> unused >> lineHeight >> count);
        ASSERT_GT(lineHeight, 0);
        EXPECT_GE(img.height / lineHeight, 4) << "the four styles need four line heights per glyph row";
        std::vector<bool> seen(256, false);
        for (int i = 0; i < count; ++i) {
            int code, x, y, xOffset, width, adjust;
            ASSERT_TRUE(fh >> code >> x >> y >> xOffset >> width >> adjust);
            // Must stay fatal and come before the next line, since code is the index into the 256
            // entries of seen.
            ASSERT_TRUE(code >= 0 && code < 256);
            seen[size_t(code)] = true;
            EXPECT_TRUE(xOffset >= -7 && xOffset <= 7 && adjust >= -7 && adjust <= 7) << code;
            EXPECT_LE(x + width, img.width) << code;
            // A glyph's styles lie below each other, one line height apart, and y is the top of
            // the first. With a line height of 20, a glyph at y 40 needs an image of at least 120
            // rows.
            EXPECT_LE(y + 4 * lineHeight, img.height) << code;  // the lowest style of the glyph
            // Negative offsets may narrow a glyph but not use it up: width 5 with offsets of -3
            // and -3 gives -1 and fails.
            EXPECT_GT(width + xOffset + adjust, 0) << code;
        }
        // Every printable ASCII character except the space needs a glyph. The codes in the next
        // loop are samples from above 127, not the whole upper half.
        for (int code = 33; code < 127; ++code) EXPECT_TRUE(seen[size_t(code)]) << "no glyph for " << code;
        for (int code : {0xC0, 0xE9, 0xF1, 0xFC, 0xDF})
            EXPECT_TRUE(seen[size_t(code)]) << "no glyph for " << code;
    }
}

TEST(DataPack, FishKindsNameTheirBodiesAndGlows) {
    const std::string ini = "data/beerka/beerka.ini";
    int kinds = iniGetInt(packPath(ini).c_str(), "main", "number");
    ASSERT_GT(kinds, 0);
    for (int k = 0; k < kinds; ++k) {
        std::string s = std::to_string(k);
        // The fish library spells this key "lenght", and "lenghtGlow" below, unlike the "length"
        // of the other libraries. The spelling has to match the ini file.
        int frames = iniGetInt(packPath(ini).c_str(), s.c_str(), "lenght");
        expectSprite(iniValue(ini, s, "name"), frames ? frames : 1, iniValue(ini, s, "name_alpha"), true);
        int glowFrames = iniGetInt(packPath(ini).c_str(), s.c_str(), "lenghtGlow");
        expectSprite(iniValue(ini, s, "glow"), glowFrames ? glowFrames : 1, "", false);
    }
}

TEST(DataPack, HeroEntriesNameStripsOfOneFrameSizeAndLibrarySounds) {
    const std::string ini = "data/hero.ini";
    const std::vector<std::string> all = sections(ini);
    const std::vector<std::string> sounds = sections("data/snd/snd1.ini");
    // An exact count, so adding or removing a hero entry means changing it here too.
    ASSERT_EQ(all.size(), 29u);
    int frameW = 0, frameH = 0;
    for (const std::string& s : all) {
        SCOPED_TRACE(s);
        const int frames = iniGetInt(packPath(ini).c_str(), s.c_str(), "length");
        ASSERT_GT(frames, 0);
        EXPECT_GT(iniGetInt(packPath(ini).c_str(), s.c_str(), "time"), 0);
        expectSprite(iniValue(ini, s, "name"), frames, iniValue(ini, s, "alpha"), true);
        // One frame size and place for all: the laugh entry's box is where the hero is stroked.
        ImageInfo t = readImage(iniValue(ini, s, "name"));
        // The first entry sets the frame size that all later ones are compared with.
        if (!frameW) {
            frameW = t.width;
            frameH = t.height / frames;
        }
        EXPECT_EQ(t.width, frameW);
        EXPECT_EQ(t.height / frames, frameH);
        EXPECT_EQ(iniValue(ini, s, "x"), iniValue(ini, "laugh", "x"));
        EXPECT_EQ(iniValue(ini, s, "y"), iniValue(ini, "laugh", "y"));
        const std::string snd = iniValue(ini, s, "snd");
        // A hero entry may be silent. If it names a sound, that must be a section of snd1.ini;
        // snd2.ini is not searched.
        if (!snd.empty()) {
            EXPECT_NE(std::find(sounds.begin(), sounds.end(), snd), sounds.end()) << snd;
        }
    }
    ImageInfo cloud = readImage("data/cloud.tga");
    ASSERT_TRUE(cloud.ok);
    // With its left edge at 470 on a screen 640 wide, the cloud may be at most 170 pixels wide.
    EXPECT_LE(470 + cloud.width, 640) << "the cloud leaves the screen";
}

TEST(DataPack, HeroTextsFitTheCloud) {
    for (const char* key : kHeroMessageNames) {
        if (!key) continue;
        SCOPED_TRACE(key);
        EXPECT_FALSE(iniValue("data/translation.ini", "hero", (std::string(key) + "1").c_str()).empty());
        for (int line = 1; line <= 3; ++line) {
            // The lines hold 31 characters; about 24 of the hero font fit across the cloud.
            std::string text = iniValue("data/translation.ini", "hero", (key + std::to_string(line)).c_str());
            EXPECT_LE(text.size(), 24u) << text;
        }
    }
}

namespace {

// A WAV as the game's reader takes it: RIFF, a "fmt " chunk of PCM 16-bit 44.1 kHz, a "data" chunk.
bool validWav(const std::string& name, size_t& dataBytes) {
    std::string b = readAll(packPath(name));
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    // WAV numbers are little-endian, and char may be signed, hence the uint8_t casts. The bytes 44
    // AC 00 00 read through u32 give 0xAC44, which is 44100.
    auto u16 = [&](size_t i) { return unsigned(uint8_t(b[i]) | uint8_t(b[i + 1]) << 8); };
    auto u32 = [&](size_t i) { return size_t(u16(i)) | size_t(u16(i + 2)) << 16; };
    bool fmtOk = false;
    for (size_t i = 12; i + 8 <= b.size();) {
        size_t len = u32(i + 4);
        if (b.compare(i, 4, "fmt ") == 0)
            fmtOk = u16(i + 8) == 1 && u32(i + 12) == 44100 && u16(i + 22) == 16;
        // The first data chunk decides the result, so the fmt chunk has to come before it.
        // dataBytes is written only here; the caller starts it at 0. A length that runs past the
        // end of the file is refused.
        if (b.compare(i, 4, "data") == 0) {
            dataBytes = len;
            return fmtOk && i + 8 + len <= b.size();
        }
        // RIFF chunks are padded to an even length, and the padding is not counted in len: a chunk
        // of 5 bytes takes 8 + 5 + 1 = 14.
        i += 8 + len + (len & 1);
    }
    return false;
}

}  // namespace

TEST(DataPack, SoundLibrariesPointAtPlayableFiles) {
    std::vector<std::string> all;
    for (const char* lib : {"data/snd/snd1.ini", "data/snd/snd2.ini"}) {
        SCOPED_TRACE(lib);
        for (const std::string& s : sections(lib)) {
            if (s == "main") continue;
            all.push_back(s);
            std::string file = iniValue(lib, s, "name");
            if (file.empty()) {
                // A group: every member must be a section of this file with a sound of its own.
                std::string first = iniValue(lib, s, "name0");
                EXPECT_FALSE(first.empty()) << s << " is neither a sound nor a group";
                // Members are numbered from name0 without gaps, at most eight; the first empty one
                // ends the group.
                for (int i = 0; i < 8; ++i) {
                    std::string member = iniValue(lib, s, ("name" + std::to_string(i)).c_str());
                    if (member.empty()) break;
                    EXPECT_FALSE(iniValue(lib, member, "name").empty()) << s << " member " << member;
                }
                continue;
            }
            size_t bytes = 0;
            EXPECT_TRUE(validWav(file, bytes)) << s << ": " << file;
            EXPECT_GT(bytes, 0u) << s;
            // The limit is 1048576 bytes: about 11.9 seconds of 16-bit mono at 44.1 kHz, or half
            // that in stereo.
            EXPECT_LT(bytes, 0x100000u) << s << " would stream instead of playing from memory";
        }
    }
    const char* named[] = {"collapse",     "collision",   "shot",          "changegun",   "ncollapse",
                           "manyball",     "aquabomb",    "bomb_aqua",     "bomb",        "bomb_color",
                           "bonus_2",      "bonus_3",     "bonus_prompt",  "bonus_stop",  "bonus_color",
                           "bonus_back",   "bonus_rock",  "bonus_quake",   "bonus_star",  "finish_star",
                           "rock_fly",     "close",       "open",          "bubblestop",  "move",
                           "move_forward", "LevelUp",     "Defeat",        "ShowMessage", "HideMessage",
                           "bonus_score",  "liveadd",     "bubble_appear", "bubble_pop",  "boss_preshot",
                           "boss_shot",    "aquatic_map", "focus",         "press",       "keyclick"};
    // Group names count as well as single sounds, from both libraries together. The comparison is
    // case-sensitive, so LevelUp and levelup are different names.
    for (const char* n : named) {
        bool found = false;
        for (const auto& s : all) found |= s == n;
        EXPECT_TRUE(found) << "no sound named " << n;
    }
    EXPECT_EQ(iniGetInt(packPath("data/snd/snd2.ini").c_str(), "move", "loop"), 1);
    EXPECT_EQ(iniGetInt(packPath("data/snd/snd2.ini").c_str(), "bonus_score", "loop"), 1);
}

TEST(DataPack, MusicTracksAreLongStereoVorbisLoops) {
    for (const char* track : {"menu", "gameplay", "gameover"}) {
        SCOPED_TRACE(track);
        std::string file = iniValue("data/snd/music.ini", track, "name");
        ASSERT_GT(file.size(), 4u);
        EXPECT_EQ(file.substr(file.size() - 3), "ogg");  // the music loader tests the lower-case ending
        FILE* f = std::fopen(packPath(file).c_str(), "rb");
        ASSERT_NE(f, nullptr);
        OggVorbis_File vf;
        // Once this succeeds, vf owns the file and ov_clear closes it, so there must be no fclose
        // as well.
        ASSERT_EQ(ov_open_callbacks(f, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT), 0);
        vorbis_info* vi = ov_info(&vf, -1);
        EXPECT_EQ(vi->channels, 2);
        EXPECT_EQ(vi->rate, 44100);
        // ov_pcm_total counts samples per channel, so stereo does not double it: 2646000 samples
        // at 44100 make 60 seconds.
        double seconds = double(ov_pcm_total(&vf, 0)) / vi->rate;
        EXPECT_GE(seconds, 59.0);
        EXPECT_LE(seconds, 121.0);
        ov_clear(&vf);
    }
}

TEST(DataPack, GameTextsAreThereAndFitTheirBuffers) {
    std::vector<std::string> keys = {"BestShot", "In_a_row"};
    for (int i = 0; i < 4; ++i) keys.push_back("Combo" + std::to_string(i));
    for (int i = 0; i <= 12; ++i) keys.push_back("Bonus" + std::to_string(i));
    for (const auto& k : keys) {
        std::string text = iniValue("data/translation.ini", "game", k.c_str());
        EXPECT_FALSE(text.empty()) << k;
        // At most 31 bytes, which leaves a 32-byte buffer room for the closing zero.
        EXPECT_LT(text.size(), 32u) << k;
    }
}

TEST(DataPack, MkdataWritesTheSameBytesAgain) {
    const std::string mkdata = kPack + "/../tools/mkdata/mkdata";
    // The tool is looked for beside the pack in the build tree. When it isn't there the test is
    // skipped, not failed.
    if (!testsupport::fileExists(mkdata)) GTEST_SKIP() << "mkdata of the release build not found";
    testsupport::ScratchDir scratch;
    // A cheap subset of the groups, compared with what the build wrote.
    std::string cmd = mkdata + " " + scratch.path() + "/data --only cursors,fx,backgrounds,sfx > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const char* files[] = {"data/bubbles/red/cursor.tga", "data/bubbles/_cursor.tga",
                           "data/fx/spark_star.tga",      "data/fx/bubble_big.jpg",
                           "data/fx/_bubble_big.tga",     "data/gameinterf/caustic2.tga",
                           "data/menu/reef.jpg",          "data/snd/collapse1.wav",
                           "data/snd/move.wav",           "data/snd/LevelUp.wav"};
    for (const char* f : files) {
        std::string fresh = readAll(scratch.path() + "/" + f);
        // Needed because readAll gives an empty string for a missing file, and two missing files
        // would pass the comparison below.
        EXPECT_FALSE(fresh.empty()) << f;
        EXPECT_TRUE(fresh == readAll(packPath(f))) << f << " differs from the build's copy";
    }
}

namespace {

// The alpha of one strip's frames, a byte a pixel, frames top to bottom.
std::vector<uint8_t> stripAlpha(const std::string& name, int* width, int* height) {
    std::unique_ptr<Image> img(imageLoadFile(packPath(name).c_str()));
    // On failure the result is empty and width and height are left untouched, so the caller must
    // check for an empty result first.
    if (!img) return {};
    *width = img->width;
    *height = img->height;
    std::vector<uint32_t> argb(size_t(img->width) * img->height);
    ImageRect r{0, 0, img->width, img->height,   reinterpret_cast<uint8_t*>(argb.data()),
                0, 0, 4,          img->width * 4};
    img->writeAlpha(r, 8, 24);
    std::vector<uint8_t> alpha(argb.size());
    for (size_t i = 0; i < argb.size(); ++i) alpha[i] = uint8_t(argb[i] >> 24);
    return alpha;
}

}  // namespace

// Each stage's guardian is a creature of its own, attacking more often than the last, with a box on its
// body: the ring of shots leaves from round it and the player's shots make it flinch inside it.
TEST(DataPack, FourBossesOfTheirOwnWithBoxesOnTheirBodies) {
    std::vector<std::string> pictures;
    // Starts far above any expected period so that the first boss passes. Each later one needs a
    // strictly shorter period than the one before; an equal one fails.
    int lastPeriod = 1 << 30;
    for (int level : {9, 19, 29, 39}) {
        const std::string boss = iniValue("data/adventure.ini", std::to_string(level), "boss");
        SCOPED_TRACE(boss);
        ASSERT_FALSE(boss.empty()) << "adventure level " << level << " has no boss";
        const std::string file = packPath(boss);
        const int period = iniGetInt(file.c_str(), "properties", "PeriodAttack");
        EXPECT_LT(period, lastPeriod);
        lastPeriod = period;
        const int bx1 = iniGetInt(file.c_str(), "properties", "bbx1"),
                  by1 = iniGetInt(file.c_str(), "properties", "bby1");
        const int bx2 = iniGetInt(file.c_str(), "properties", "bbx2"),
                  by2 = iniGetInt(file.c_str(), "properties", "bby2");
        for (const char* state : {"move", "attack"}) {
            SCOPED_TRACE(state);
            const std::string name = iniValue(boss, state, "name");
            // The list grows over all bosses and both states, so the eight names must all differ.
            // One boss using the same strip for move and attack fails here too.
            EXPECT_EQ(std::count(pictures.begin(), pictures.end(), name), 0) << name << " is another boss's";
            pictures.push_back(name);
            int w = 0, h = 0;
            const std::vector<uint8_t> alpha = stripAlpha(name, &w, &h);
            ASSERT_FALSE(alpha.empty()) << name;
            const int length = iniGetInt(file.c_str(), state, "length");
            ASSERT_GT(length, 0);
            EXPECT_EQ(h, w * length) << "square frames";
            // The sprite is drawn with its top-left corner at the point plus (sprx, spry).
            const int sx = iniGetInt(file.c_str(), state, "sprx"),
                      sy = iniGetInt(file.c_str(), state, "spry");
            // Compares centres in whole pixels: a frame 128 wide with sprx -64 has its centre at
            // 0, as does a box from -40 to 40.
            EXPECT_EQ(sx + w / 2, (bx1 + bx2) / 2) << "box and picture share a centre";
            EXPECT_EQ(sy + w / 2, (by1 + by2) / 2);
            long solid = 0, solidInBox = 0, boxArea = 0;
            for (int f = 0; f < length; ++f)
                for (int y = 0; y < w; ++y)
                    for (int x = 0; x < w; ++x) {
                        // Moves the pixel from frame to point coordinates before testing it. The
                        // box includes its left and top edges but not its right and bottom ones.
                        const bool inBox = x + sx >= bx1 && x + sx < bx2 && y + sy >= by1 && y + sy < by2;
                        // Frames are square, so frame f starts at row f * w of the strip. Alpha of
                        // 128 or more counts as solid, which leaves faint edges and glows out.
                        const bool opaque = alpha[size_t(f * w + y) * w + x] >= 128;
                        solid += opaque;
                        solidInBox += opaque && inBox;
                        boxArea += inBox;
                    }
            // Most of the creature inside the box, and the box mostly creature.
            EXPECT_GT(double(solidInBox) / double(solid), 0.6);
            // The sums run over all frames. With 5000 solid pixels, 3500 of them among 7000 box
            // pixels, the shares are 0.7 and 0.5 and both checks pass. A fully transparent strip
            // gives 0/0 in the first check, which is not greater than 0.6 and so fails.
            EXPECT_GT(double(solidInBox) / double(boxArea), 0.4);
        }
    }
}
