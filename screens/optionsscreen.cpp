// The options: display mode, pearl style with a preview, gun sensitivity, volumes, difficulty and language.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <initializer_list>

#include "config/language.h"
#include "config/text.h"
#include "gfx/draw.h"
#include "gfx/sprite.h"
#include "rules/profile.h"
#include "screens/hero.h"
#include "screens/screens.h"
#include "screens/screenutil.h"
#include "screens/shellcalls.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "ui/dialogscreen.h"
#include "ui/screenstack.h"
#include "ui/wnd.h"

namespace {

// These are the first halves of the pearl sprite names, in the order the preview shows them from
// left to right.
const char* const kPearlColours[6] = {"red", "blue", "green", "yellow", "pink", "purp"};

// Each control has its own comment: the pearl style and the difficulty get theirs, not the sound's.
const FocusComment kOptionsComments[] = {
    {"bubbles", kHeroPearlStyle}, {"diff", kHeroDifficulty},         {"sound", kHeroSound},
    {"music", kHeroMusic},        {"sensitivity", kHeroAimingSpeed}, {"back", kHeroOptionsBack},
    {"mode", kHeroDisplay},       {"language", kHeroLanguage},       {nullptr, 0}};

// The language switch's options are named "lang_" and the language's code.
const char* const kLanguageOption = "lang_";

// "lang_en" gives "en". The result points into the option's own name, so it must not be used after
// the option is gone. A null option or one with another prefix gives an empty string.
const char* optionLanguage(const Wnd* option) {
    const size_t n = strlen(kLanguageOption);
    return option && strncmp(option->name, kLanguageOption, n) == 0 ? option->name + n : "";
}

// Every caption on every screen, and the hero's words, in the new language at once.
void applyLanguage(const char* code) {
    // The language has to change first, because the hero and the widgets fetch their texts again
    // in the two calls that follow.
    textSetLanguage(code);
    heroReloadTexts();
    if (Desktop) Desktop->broadcast(kTextsChanged, 0);
}

// Styles run from 0 to 2; anything else becomes 0, so the preview never asks for a sprite of
// another style.
int styleInRange(int s) {
    return s >= 0 && s <= 2 ? s : 0;
}

// Each control takes effect at once, in the profile, the sound or the window. The constructor
// therefore keeps the values it found: Escape puts them back through undo(), while "back" simply
// closes and lets the changes stand.
class OptionsScreen : public DialogScreen {
  public:
    OptionsScreen() {
        loadLayout("data/options.ini");
        addWidget("menu", 0);
        addWidget("logo", 0);
        for (const char* s :
             {"mode", "bubbles", "sensitivity", "sound", "music", "diff", "language", "back", "controls"})
            addWidget(s, 1);
        for (const char* s : {"strmode", "strbubbles", "strsound", "strmusic", "strsens", "varsound",
                              "varmusic", "varsens", "strdiff", "strlang"})
            addWidget(s, 0);
        // For the switches on this screen, focus is the index of the chosen option.
        if (Wnd* mode = findChild("mode")) mode->focus = int8_t(shellCalls().fullScreen() & 1);
        keptSensitivity = profile.sensitivity;
        if (Wnd* sens = findChild("sensitivity")) {
            // The slider holds the sensitivity less 0.5, and onCommand adds it back: a profile
            // value of 0.7 puts the slider at 0.2 and its label at 2.
            sens->setValue(profile.sensitivity - 0.5f);
            showTenths("varsens", sens);
        }
        // The level to restore is read from the sound system, not from the profile.
        keptSound = sndGetLevel(0);
        if (Wnd* sound = findChild("sound")) {
            sound->setValue(keptSound);
            showTenths("varsound", sound);
        }
        if (Wnd* diff = findChild("diff"))
            diff->focus = int8_t(profile.difficulty >= 0 && profile.difficulty <= 3 ? profile.difficulty : 1);
        keptStyle = styleInRange(profile.pearlStyle);
        if (Wnd* bubbles = findChild("bubbles")) bubbles->focus = int8_t(keptStyle);
        keptLanguage = textLanguage();
        showLanguages();
        if (sndAvailable()) {
            keptMusic = sndGetLevel(1);
            if (Wnd* music = findChild("music")) {
                music->setValue(keptMusic);
                showTenths("varmusic", music);
            }
        } else {
            // Without sound the music slider goes together with its caption and its number. Later
            // lookups of these names must allow for null.
            for (const char* s : {"varmusic", "strmusic", "music"})
                if (Wnd* c = findChild(s)) removeChild(c);
        }
        focusChild("back");
    }

    void onFocusChanged() override { sayFocusComment(*this, kOptionsComments); }

    // The display switch shows the mode the window is in, also after Alt+Enter switched it under us.
    int update(int dt) override {
        if (Wnd* mode = findChild("mode")) mode->focus = int8_t(shellCalls().fullScreen() & 1);
        return DialogScreen::update(dt);
    }

    int onCommand(Wnd* child) override {
        if (!child) return 0;
        if (isNamed(child, "diff")) {
            // An index outside 0 to 3 becomes 1, the same fallback the constructor uses to show
            // the difficulty.
            profile.difficulty = child->focus >= 0 && child->focus <= 3 ? child->focus : 1;
        } else if (isNamed(child, "bubbles")) {
            profile.pearlStyle = styleInRange(child->focus);
        } else if (isNamed(child, "sound")) {
            showTenths("varsound", child);
            profile.soundVolume = child->getValue();
            sndSetLevel(child->getValue(), 0);
        } else if (isNamed(child, "music")) {
            showTenths("varmusic", child);
            profile.musicVolume = child->getValue();
            sndSetLevel(child->getValue(), 1);
            // At zero the music is stopped, not just made silent, so any other level has to ask
            // for it to play again.
            if (child->getValue() != 0)
                musicPlay(nullptr);
            else
                musicStop();
        } else if (isNamed(child, "sensitivity")) {
            showTenths("varsens", child);
            profile.sensitivity = child->getValue() + 0.5f;
        } else if (isNamed(child, "language")) {
            // The command comes from the switch as a whole; its focused child tells which language
            // was picked.
            chooseLanguage(optionLanguage(child->focusedChild()));
        } else if (isNamed(child, "mode")) {
            shellCalls().toggleFullScreen();
        } else if (isNamed(child, "back")) {
            // Nothing is put in this screen's place, and undo() is not called, so the changes
            // stay.
            return replaceScreen(this, nullptr);
        } else if (isNamed(child, "controls")) {
            // The controls screen opens on top of this one, so the kept values survive until the
            // player returns.
            return pushScreen(createControls());
        } else if (isNamed(child, "escape")) {
            // undo() must run before the screen is replaced, since it reads this object's kept
            // values and its music slider.
            undo();
            return replaceScreen(this, nullptr);
        } else {
            return 0;
        }
        return 1;
    }

    int draw() override {
        DialogScreen::draw();
        Wnd* bubbles = findChild("bubbles");
        if (!bubbles) return 1;
        const int style = styleInRange(profile.pearlStyle);
        // Six pearls 32 px wide make a row of 192, so it starts 96 left of the control's middle.
        // With x = 100 and w = 200 it runs from 104 to 296.
        const int left = bubbles->x + bubbles->w / 2 - 96, top = bubbles->y + bubbles->h / 2 - 16;
        for (int c = 0; c < 6; ++c) {
            char name[32];
            // Blue in style 1 gives "blue_pearl1". The style comes from the profile, so a new
            // choice shows at the next draw.
            snprintf(name, sizeof name, "%s_pearl%d", kPearlColours[c], style);
            if (Sprite* pearl = spriteFind(name)) grDrawSprite(left + c * 32, top, pearl, elapsed);
        }
        return 1;
    }

  private:
    // Escape takes back the settings that change what the player hears and sees; the difficulty stays.
    // The profile's volumes go back too, so the next start does not bring the abandoned levels back.
    void undo() {
        // Going through chooseLanguage also saves the old language again, because the abandoned
        // choice was saved as soon as it was made.
        if (keptLanguage != textLanguage()) chooseLanguage(keptLanguage.c_str());
        profile.sensitivity = keptSensitivity;
        sndSetLevel(keptSound, 0);
        profile.soundVolume = keptSound;
        profile.pearlStyle = keptStyle;
        // keptMusic was read only if sound was available; otherwise it still has its default,
        // which must not reach the profile.
        if (sndAvailable()) {
            sndSetLevel(keptMusic, 1);
            profile.musicVolume = keptMusic;
            Wnd* music = findChild("music");
            // A slider at zero means onCommand stopped the music, so restoring the level alone
            // would leave silence. If the kept level was zero too, it stays stopped.
            if (music && music->getValue() == 0 && keptMusic > 0) musicPlay(nullptr);
        }
    }

    // Only the languages whose texts are in the data folder are offered; the switch shows the one spoken.
    void showLanguages() {
        Wnd* language = findChild("language");
        if (!language) return;
        // Counting down keeps the indexes still to be visited valid when an option is removed.
        for (int i = language->childCount() - 1; i >= 0; --i) {
            Wnd* option = language->children[i];
            if (languageAvailable(optionLanguage(option))) continue;
            language->removeChild(option);
        }
        // The index counts only the options that are left, so it is worked out after the removal.
        // It stays 0 if the current language is not among them and becomes -1 if none remain.
        language->focus = 0;
        for (int i = 0; i < language->childCount(); ++i)
            if (strcmp(optionLanguage(language->children[i]), textLanguage()) == 0)
                language->focus = int8_t(i);
        if (language->childCount() == 0) language->focus = -1;
    }

    void chooseLanguage(const char* code) {
        // Picking the current language again does nothing, which spares the reload of every text
        // and a needless save.
        if (!languageAvailable(code) || strcmp(code, textLanguage()) == 0) return;
        applyLanguage(code);
        languageSave(code);
    }

    void showTenths(const char* label, Wnd* slider) {
        // Rounding matters here: a slider at 0.29 shows 3, where cutting off the fraction would
        // show 2. A layout without the label is simply skipped.
        if (Wnd* l = findChild(label)) l->setTextF("%d", int(std::lround(slider->getValue() * 10)));
    }

    // The constructor overwrites these defaults with the values it finds, except keptMusic when
    // there is no sound.
    float keptSensitivity = 0.7f, keptSound = 0.8f, keptMusic = 0.6f;
    int keptStyle = 0;
    std::string keptLanguage;
};

}  // namespace

Wnd* createOptions() {
    return new OptionsScreen;
}
