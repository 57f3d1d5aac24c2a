// The built pack loads through the game's own readers without a single message box: every sprite
// library, font, cursor and image an INI file or the code names, every sound library entry and every
// music track. Runs in the pack folder (the game reads paths relative to it) and writes nothing there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/ini.h"
#include "gfx/art.h"
#include "gfx/font.h"
#include "gfx/renderer.h"
#include "gfx/sprite.h"
#include "gfx/spritelib.h"
#include "loudness.h"
#include "platform/audio.h"
#include "platform/msgbox.h"
#include "sound/reader.h"
#include "sound/sound.h"
#include "sound/soundlib.h"
#include "support/test_support.h"

namespace {

const char* const kSpriteLibs[] = {"data/sprmenu.ini", "data/bubbles/bubbles.ini"};
const char* const kSoundLibs[] = {"data/snd/snd1.ini", "data/snd/snd2.ini"};
const char* const kFonts[] = {"data/fontgame", "data/fontmenu", "data/font_level", "data/fonthero"};

// The pack folder as the working directory for one test.
class InPackFolder {
  public:
    InPackFolder() {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) previous_ = cwd;
        entered_ = chdir(SPINDREL_PACK_DIR) == 0;
    }
    ~InPackFolder() {
        if (!previous_.empty() && chdir(previous_.c_str()) != 0) perror("chdir");
    }
    bool entered() const { return entered_; }

  private:
    std::string previous_;
    bool entered_ = false;
};

// Every message box shown while it lives, as "[caption] text".
class BoxLog {
  public:
    BoxLog() {
        plat::setMessageBoxHook([this](const char* text, const char* caption) {
            boxes_.push_back(std::string("[") + (caption ? caption : "") + "] " + (text ? text : ""));
        });
    }
    ~BoxLog() { plat::setMessageBoxHook(nullptr); }
    bool empty() const { return boxes_.empty(); }
    std::string all() const {
        std::string out = std::to_string(boxes_.size()) + " message box(es):";
        for (const std::string& b : boxes_) out += "\n  " + b;
        return out;
    }

  private:
    std::vector<std::string> boxes_;
};

std::vector<std::string> sectionsOf(const char* ini) {
    std::vector<char> buf(65536, 0);
    iniListSections(ini, buf.data(), int(buf.size()));
    std::vector<std::string> out;
    for (const char* p = buf.data(); *p; p += out.back().size() + 1) out.emplace_back(p);
    return out;
}

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool endsWith(const std::string& s, const char* tail) {
    const std::string t = tail;
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// One image an INI file names, with the alpha image and frame count the same section gives it.
struct NamedImage {
    std::string where;  // ini [section] key, for the failure message
    std::string file, alpha;
    int frames = 0;  // 0: the INI gives none
};

// Every .tga/.jpg value of every INI file under the pack's data folder. A key K takes its alpha from
// K_alpha ("name" also from "alpha") and its frames from lengthK or lenghtK ("name": length or lenght),
// keys compared without case.
std::vector<NamedImage> imagesNamedInInis() {
    std::vector<std::string> inis;
    for (const auto& e : std::filesystem::recursive_directory_iterator("data"))
        if (e.is_regular_file() && lower(e.path().extension().string()) == ".ini") inis.push_back(e.path());
    std::sort(inis.begin(), inis.end());
    std::vector<NamedImage> images;
    for (const std::string& ini : inis) {
        std::map<std::string, std::map<std::string, std::string>> sections;
        std::istringstream in(testsupport::readFile(ini));
        std::string section;
        for (std::string line; std::getline(in, line);) {
            line.erase(0, line.find_first_not_of(" \t"));
            line.erase(line.find_last_not_of(" \t\r") + 1);
            if (line.empty() || line[0] == ';') continue;
            if (line[0] == '[') {
                section = line.substr(1, line.find(']') - 1);
                continue;
            }
            size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            std::string key = lower(line.substr(0, eq)), value = line.substr(eq + 1);
            key.erase(key.find_last_not_of(" \t") + 1);
            value.erase(0, value.find_first_not_of(" \t"));
            sections[section][key] = value;
        }
        for (auto& [name, keys] : sections) {
            auto value = [&](const std::string& k) { return keys.count(k) ? keys[k] : std::string(); };
            for (const auto& [key, file] : keys) {
                const std::string ext = lower(file);
                if (!endsWith(ext, ".tga") && !endsWith(ext, ".jpg")) continue;
                if (key == "alpha" || endsWith(key, "_alpha")) continue;
                NamedImage img{ini + " [" + name + "] " + key, file, value(key + "_alpha"), 0};
                const std::string suffix = key == "name" ? "" : key;
                if (key == "name" && img.alpha.empty()) img.alpha = value("alpha");
                const std::string frames =
                    value("length" + suffix).empty() ? value("lenght" + suffix) : value("length" + suffix);
                img.frames = std::atoi(frames.c_str());
                images.push_back(img);
            }
        }
    }
    return images;
}

// The renderer up for one test; grDone frees every sprite and page it made.
struct Renderer {
    Renderer() { grInit(640, 480, 16, 0, nullptr); }
    ~Renderer() { grDone(); }
};

// A headless sound device without its worker thread; the defaults come back afterwards.
struct SoundDevice {
    SoundDevice() {
        plat::audioUseOffline(true);
        sndRunWorkerThread(false);
        ok = sndInit(nullptr);
    }
    ~SoundDevice() {
        sndDone();
        sndRunWorkerThread(true);
        plat::audioUseOffline(false);
    }
    bool ok = false;
};

bool expectLoaded(const Sprite* s, const std::string& what) {
    const bool loaded = s && s->width > 0 && s->height > 0;
    EXPECT_TRUE(loaded) << what << " did not load";
    return loaded;
}

// Frames are stacked vertically: the image's rows must split evenly.
void expectFrames(const Sprite* s, int frames, const std::string& what) {
    if (!s || frames <= 0) return;
    const int rows = s->height * s->frames;
    EXPECT_EQ(rows % frames, 0) << what << ": " << rows << " rows do not split into " << frames << " frames";
}

}  // namespace

TEST(PackLoad, EveryImageFontAndSpriteLibraryLoadsWithoutABox) {
    InPackFolder folder;
    ASSERT_TRUE(folder.entered()) << SPINDREL_PACK_DIR;
    BoxLog boxes;
    Renderer renderer;
    ASSERT_NE(grDevice(), nullptr) << "no headless device";

    for (const char* base : kFonts) {
        const std::string name = base;
        const std::string alpha = "data/_" + name.substr(5) + ".tga";
        Font* f = grLoadFont((name + ".tga").c_str(), alpha.c_str());
        if (!expectLoaded(f, name)) continue;
        EXPECT_GT(f->lineHeight, 0) << name;
        EXPECT_GE(f->styles(), 4) << name;
        EXPECT_TRUE(f->hasGlyph[int('A')]) << name;
    }

    // The cursors and the small fish exactly as the start-up asks for them.
    for (const ArtImage& cursor : art::kColourCursors) expectLoaded(grLoadArt(cursor), cursor.file);
    expectLoaded(grLoadArt(art::kCursor), "cursor");
    Sprite* smallFish = grLoadSprite("data\\beerka\\smallfish.tga", nullptr, 0);
    expectLoaded(smallFish, "smallfish");
    expectFrames(smallFish, 11, "smallfish");

    for (const char* lib : kSpriteLibs) {
        grLoadSpriteLib(lib);
        for (const std::string& section : sectionsOf(lib))
            expectLoaded(spriteFind(section.c_str()), std::string(lib) + " [" + section + "]");
    }

    // Every image by its file name too (a library renames it): this is where the frames are checked.
    const std::vector<NamedImage> named = imagesNamedInInis();
    EXPECT_GT(named.size(), 100u) << "the INI files name fewer images than the pack has";
    for (const NamedImage& img : named) {
        Sprite* s = grLoadSprite(img.file.c_str(), img.alpha.empty() ? nullptr : img.alpha.c_str(), 0);
        expectLoaded(s, img.where);
        expectFrames(s, img.frames, img.where);
    }
    for (const ArtImage* img : art::kAll) {
        Sprite* s = grLoadArt(*img);
        expectLoaded(s, img->file);
        expectFrames(s, img->frames, img->file);
    }

    EXPECT_TRUE(boxes.empty()) << boxes.all();
}

TEST(PackLoad, EverySoundAndMusicTrackLoadsWithoutABox) {
    InPackFolder folder;
    ASSERT_TRUE(folder.entered()) << SPINDREL_PACK_DIR;
    BoxLog boxes;
    SoundDevice device;
    ASSERT_TRUE(device.ok) << "no offline sound device";

    for (const char* lib : kSoundLibs) {
        sndLoadLib(lib);
        for (const std::string& section : sectionsOf(lib)) {
            if (lower(section) == "main") continue;
            const std::string what = std::string(lib) + " [" + section + "]";
            SoundEntry* e = sndFind(section.c_str());
            ASSERT_NE(e, nullptr) << what;
            if (Sound* s = e->asSound()) {
                EXPECT_NE(s->buffer, nullptr) << what << ": " << s->path << " did not load";
                continue;
            }
            auto* group = static_cast<SoundGroup*>(e);
            EXPECT_GT(int(group->flags.members), 0) << what << ": an empty group";
            for (int i = 0; i < int(group->flags.members); ++i) {
                Sound* member = group->members[i] ? group->members[i]->asSound() : nullptr;
                EXPECT_TRUE(member && member->buffer) << what << ": member " << i << " has no sound";
            }
        }
    }

    const char* music = "data/snd/music.ini";
    const std::vector<std::string> tracks = sectionsOf(music);
    EXPECT_FALSE(tracks.empty());
    for (const std::string& track : tracks) {
        const std::string file = iniGetString(music, track.c_str(), "name");
        SCOPED_TRACE(track + ": " + file);
        std::unique_ptr<SoundReader> reader(sndCreateReader(file.c_str()));
        ASSERT_NE(reader, nullptr) << "no reader for this file type";
        ASSERT_EQ(reader->open(file.c_str()), 0);
        EXPECT_EQ(reader->format.samplesPerSec, 44100u);
        EXPECT_TRUE(reader->format.channels == 1 || reader->format.channels == 2) << reader->format.channels;
        EXPECT_EQ(reader->format.bitsPerSample, 16);
        EXPECT_GT(reader->dataSize, 0);
        reader->close(0);
    }

    EXPECT_TRUE(boxes.empty()) << boxes.all();
}

// The mix as the game plays it: every effect of the libraries played through the sound device at its
// library volume, from the middle of the screen when the game places it, measured with mkdata's
// loudness meter.
TEST(PackLoad, EffectsPlayCentredWithoutSilentTailsAndTheSmallOnesCarry) {
    InPackFolder folder;
    ASSERT_TRUE(folder.entered()) << SPINDREL_PACK_DIR;
    SoundDevice device;
    ASSERT_TRUE(device.ok) << "no offline sound device";
    std::map<std::string, double> loudness;
    for (const char* lib : kSoundLibs) {
        sndLoadLib(lib);
        for (const std::string& section : sectionsOf(lib)) {
            SoundEntry* e = sndFind(section.c_str());
            Sound* s = e ? e->asSound() : nullptr;
            if (!s || !s->buffer) continue;
            SCOPED_TRACE(section);
            // The pack's effects are 16-bit mono at the output rate: one output frame per two bytes.
            const int frames = int(s->buffer->size() / 2);
            Sound* copy = sndPlay(section.c_str(), SNDTYPE_SOUND);
            ASSERT_NE(copy, nullptr);
            // A sound the game places by its x is heard here from the middle of the screen.
            if (s->panFactor != 0) sndSetPan(copy, 0.0f);
            std::vector<int16_t> out(2 * size_t(frames));
            plat::audioRenderOffline(out.data(), frames);
            std::vector<float> heard(out.begin(), out.end());
            for (float& v : heard) v /= 32768.0f;
            const Loudness l = measureLoudness(heard);
            EXPECT_NEAR(l.balanceDb, 0.0, 0.05);
            if (!s->flags.loop) {
                EXPECT_LT(l.tailMs, 30.0);
            }
            loudness[lower(section)] = l.momentaryMax;
        }
    }
    std::vector<double> sorted;
    for (const auto& [name, lufs] : loudness) sorted.push_back(lufs);
    ASSERT_GT(sorted.size(), 10u);
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    // The frequent small sounds sit at the middle of the rest; none is lost far below it.
    for (const char* small :
         {"collision1", "collision2", "collision3", "keyclick", "press", "hidemessage", "showmessage"})
        EXPECT_NEAR(loudness[small], median, 1.5) << small;
    for (const auto& [name, lufs] : loudness) EXPECT_GT(lufs, median - 10.0) << name;
}

TEST(PackLoad, MusicIsCentred) {
    InPackFolder folder;
    ASSERT_TRUE(folder.entered()) << SPINDREL_PACK_DIR;
    for (const std::string& track : sectionsOf("data/snd/music.ini")) {
        const std::string file = iniGetString("data/snd/music.ini", track.c_str(), "name");
        SCOPED_TRACE(file);
        std::unique_ptr<SoundReader> reader(sndCreateReader(file.c_str()));
        ASSERT_TRUE(reader && reader->open(file.c_str()) == 0);
        ASSERT_EQ(reader->format.channels, 2);
        // The first 20 seconds hold every layer of the arrangement but the last.
        std::vector<int16_t> pcm(size_t(20 * 44100 * 2));
        const int32_t got = reader->read(pcm.data(), int32_t(pcm.size() * 2), false);
        std::vector<float> heard(pcm.begin(), pcm.begin() + got / 2);
        for (float& v : heard) v /= 32768.0f;
        EXPECT_NEAR(measureLoudness(heard).balanceDb, 0.0, 0.5);
    }
}
