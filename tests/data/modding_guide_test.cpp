// The modder's guide names every key the game reads: the keys the data check knows, and every key the
// readers' source asks the INI store for (found by reading the source, so a new key cannot be missed).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "rules/datakeys.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string guide = testsupport::readFile(SPINDREL_SOURCE_DIR "/docs/modding.md");

bool documented(const std::string& key) {
    return guide.find("`" + key + "`") != std::string::npos;
}

// "track%d" is documented as `track0` (or `track` beside its numbers).
bool documentedPattern(const std::string& key) {
    size_t at = key.find("%d");
    if (at == std::string::npos) return documented(key);
    std::string stem = key.substr(0, at), tail = key.substr(at + 2);
    return documented(stem + "0" + tail) || (!stem.empty() && tail.empty() && documented(stem));
}

bool knownToTheCheck(const std::string& key) {
    std::string k = key;
    if (size_t at = k.find("%d"); at != std::string::npos) k.replace(at, 2, "0");
    for (FileKind kind : {FileKind::ModeFile, FileKind::Levels, FileKind::Boss, FileKind::SpriteLib,
                          FileKind::SoundLib, FileKind::Music, FileKind::Translation, FileKind::FishKinds,
                          FileKind::Hero, FileKind::Screen, FileKind::AnimKeys, FileKind::GameSettings})
        for (const SectionDef& s : dataFileDef(kind).sections)
            if (keyDefFor(s, k.c_str())) return true;
    return false;
}

// Every key name the game's source reads, with the file that reads it.
std::map<std::string, std::string> keysTheReadersRead() {
    std::map<std::string, std::string> keys;
    const std::regex wrapper(R"((\w+)\s*\([^()]*const char\s*\*\s*key\b[^()]*\)\s*(const\s*)?\{)");
    const std::regex table(R"(k\w*Keys\s*\[\w*\]\s*=\s*\{([^}]*)\})");
    const std::regex literal(R"re("([^"]+)")re");
    const std::regex formatted(R"re(snprintf\(\s*key\s*,\s*sizeof key\s*,\s*"([^"]+)")re");
    for (const char* folder :
         {"base", "config", "gfx", "sound", "ui", "gameplay", "rules", "scene", "screens", "shell"}) {
        const fs::path dir = fs::path(SPINDREL_SOURCE_DIR) / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() != ".cpp") continue;
            const std::string text = testsupport::readFile(entry.path().string());
            const std::string name = std::string(folder) + "/" + entry.path().filename().string();
            // Readers that take the key as a parameter, beside the INI store's own.
            std::string readers = R"(ini\w*|player\w*)";
            for (std::sregex_iterator m(text.begin(), text.end(), wrapper), end; m != end; ++m)
                readers += "|" + (*m)[1].str();
            const std::regex call(
                R"(\b()" + readers +
                R"re()\(\s*([^,;()]+|\w+\([^()]*\))\s*,\s*([^,;()]+)\s*,\s*"([A-Za-z_#][\w%]*)")re");
            for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m)
                keys.emplace((*m)[4].str(), name);
            for (std::sregex_iterator m(text.begin(), text.end(), table), end; m != end; ++m) {
                const std::string list = (*m)[1].str();
                for (std::sregex_iterator l(list.begin(), list.end(), literal); l != end; ++l)
                    keys.emplace((*l)[1].str(), name);
            }
            for (std::sregex_iterator m(text.begin(), text.end(), formatted), end; m != end; ++m)
                if ((*m)[1].str().find("%s") == std::string::npos) keys.emplace((*m)[1].str(), name);
        }
    }
    return keys;
}

}  // namespace

TEST(ModdingGuide, NamesEveryKeyTheCheckKnows) {
    ASSERT_FALSE(guide.empty());
    for (FileKind kind : {FileKind::ModeFile, FileKind::Levels, FileKind::Boss, FileKind::SpriteLib,
                          FileKind::SoundLib, FileKind::Music, FileKind::Translation, FileKind::FishKinds,
                          FileKind::Hero, FileKind::Screen, FileKind::AnimKeys, FileKind::GameSettings})
        for (const SectionDef& s : dataFileDef(kind).sections)
            for (const KeyDef& k : s.keys) {
                const std::string first = keyNames(k).front();
                EXPECT_TRUE(documented(first) || (k.count > 0 && k.name[0] && documented(k.name)))
                    << first << " of " << dataFileDef(kind).what;
            }
    for (const KnownFile& f : knownDataFiles()) {
        std::string path = f.path;
        if (size_t at = path.find("%d"); at != std::string::npos) path.replace(at, 2, "0");
        EXPECT_TRUE(documented(path)) << path;
    }
}

TEST(ModdingGuide, NamesEveryKeyTheReadersRead) {
    const std::map<std::string, std::string> keys = keysTheReadersRead();
    // The readers of levels, widgets, sounds and sprites at least: a regular expression that found none
    // would prove nothing.
    for (const char* sure :
         {"nElem", "vMinStart", "track%d", "normal", "sndActivePress", "maxvolume", "lenght"})
        EXPECT_EQ(keys.count(sure), 1u) << sure;
    for (const auto& [key, file] : keys) {
        EXPECT_TRUE(documentedPattern(key)) << key << " (read in " << file << ") is not in docs/modding.md";
        // The score table is the game's own record, not data a modder writes.
        if (file.find("scoretable") == std::string::npos) {
            EXPECT_TRUE(knownToTheCheck(key))
                << key << " (read in " << file << ") is unknown to the data check";
        }
    }
}
