// What data/translation.ini means: the captions a screen names by "#KEY", the texts looked up by key
// (the game's own and the ones the file itself holds), and the failed-save notice built from its words.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "base/files.h"
#include "config/ini.h"
#include "config/text.h"
#include "fuzz/fuzzinput.h"
#include "shell/savenotice.h"

namespace {

void check(const uint16_t* text) {
    int n = 0;
    while (text[n]) {
        if (text[n] > 255) abort();
        if (++n > 255) abort();
    }
}

}  // namespace

FUZZ_TARGET(translation) {
    fuzzing::beginInput([] {
        fuzzing::writeFixtures(
            {{"data/screen.ini",
              "[title]\r\nname=#GAME_TITLE\r\n[plain]\r\nname=words\r\n[missing]\r\nname=#NOPE\r\n"}});
    });
    iniFreeAll();
    fuzzing::writeInput("data/translation.ini", data, size);
    for (const char* key : {"#GAME_TITLE", "#SAVE_FAILED", "#SAVE_DISK_FULL", "#YOU_HAVE", "", "#"})
        check(translate(key));
    for (const char* section : {"title", "plain", "missing"})
        check(iniGetText("data/screen.ini", section, "name"));
    // Every key the file holds before its first section, looked up by its own name.
    const std::string text = fuzzing::asText(data, size);
    size_t at = 0;
    for (int n = 0; n < 32 && at < text.size() && text[at] != '['; ++n) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) end = text.size();
        const size_t eq = text.find('=', at);
        if (eq != std::string::npos && eq < end && eq - at < 200)
            check(translate(text.substr(at, eq - at).c_str()));
        at = text.find_first_not_of("\r\n", end);
        if (at == std::string::npos) break;
    }
    for (const char* section : {"hero", "game"}) check(iniGetText(kTranslationPath, section, "MenuHello1"));
    // A save that succeeds, then one that fails (a folder in its place): the notice tells the second.
    rmdir("profile.dat");
    fileSaveAtomic("profile.dat", "", 0);
    unlink("profile.dat");
    mkdir("profile.dat", 0700);
    saveNoticeReset();
    fileSaveAtomic("profile.dat", "x", 1);
    saveNoticeUpdate(25);
    if (!*saveNoticeText() || std::string(saveNoticeText()).size() > 255) abort();
    saveNoticeReset();
    iniFreeAll();
    return 0;
}
