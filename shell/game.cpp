#include "shell/game.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/clock.h"
#include "base/files.h"
#include "base/picture.h"
#include "base/stepblend.h"
#include "base/strings.h"
#include "base/timer.h"
#include "config/language.h"
#include "config/text.h"
#include "gfx/art.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/imageprefetch.h"
#include "gfx/renderer.h"
#include "gfx/sprite.h"
#include "gfx/spritelib.h"
#include "platform/device.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "rules/profile.h"
#include "scene/gamescene.h"
#include "screens/comingscreens.h"
#include "screens/flow.h"
#include "screens/hero.h"
#include "screens/shellcalls.h"
#include "screens/startlevel.h"
#include "shell/framelog.h"
#include "shell/framestep.h"
#include "shell/savenotice.h"
#include "shell/startupreport.h"
#include "shell/winmain.h"
#include "sound/sound.h"
#include "sound/soundlib.h"
#include "ui/fishlayer.h"
#include "ui/padstate.h"
#include "ui/screenstack.h"
#include "ui/shiftkey.h"
#include "ui/widgetfactory.h"

namespace {

// The three fonts stay loaded for the whole game: the layouts that name them share these by name.
Font* fontGame = nullptr;
Font* fontMenu = nullptr;
Font* fontLevel = nullptr;
// Cursors 0-7 by pearl colour, 8 the plain one.
Sprite* cursorSprites[9] = {};
int32_t cursorColour = 1;
int32_t mouseX = 0;
int32_t mouseY = 0;
// Set by Alt+Enter and the options screen; the next frame switches between window and full screen.
int32_t fullScreenToggleAsked = 0;
float loadingProgress = 0;
// From the registry; when either is set the main menu shows its link.
char linkText[256];
char linkUrl[256];

const char* const kRegistryKey = "Software\\Tivenor\\Coralune";

float stepBudget = 0;
// SPINDREL_BLEND=0 draws every frame at the latest step, as the game did before it drew between them.
bool drawBetweenSteps = true;
HICON windowIcon = nullptr;
Sprite* smallFish = nullptr;

// A DWORD value, or -1 when it is missing or not a 4-byte DWORD.
int32_t readRegistryDword(plat::RegistryKey* key, const char* name) {
    DWORD type = 0, value = 0, size = sizeof value;
    if (!plat::regQueryValue(key, name, &type, &value, &size) || type != REG_DWORD || size != 4) return -1;
    return int32_t(value);
}

void readRegistryString(plat::RegistryKey* key, const char* name, char* out) {
    char text[256];
    DWORD type = 0, size = sizeof text;
    if (plat::regQueryValue(key, name, &type, text, &size) && type == REG_SZ && size < 256)
        strCopy(out, text, 256);
}

// Registry FullScreen: 1 or 0 when set, -1 when unset (any other value counts as unset).
int32_t readRegistry() {
    int32_t fullScreen = -1;
    linkText[0] = linkUrl[0] = 0;
    plat::RegistryKey* key = plat::regOpenKey(kRegistryKey);
    if (!key) return fullScreen;
    fullScreen = readRegistryDword(key, "FullScreen");
    if (readRegistryDword(key, "ShowLink") == 1) {
        readRegistryString(key, "Ilink", linkText);
        readRegistryString(key, "VisitURL", linkUrl);
    }
    plat::regCloseKey(key);
    return fullScreen;
}

}  // namespace

namespace {

class StartUpCalls : public ShellCalls {
    bool linkShown() override { return linkText[0] || linkUrl[0]; }
    int fullScreen() override { return isFullScreen() ^ (fullScreenToggleAsked ? 1 : 0); }
    void toggleFullScreen() override { fullScreenToggleAsked = 1; }
};

void followVolumes(float sound, float music) {
    sndSetLevel(sound, SNDTYPE_SOUND);
    sndSetLevel(music, SNDTYPE_MUSIC);
}

// What the layers below need from the top, handed over in one place before anything else runs: the menus'
// calls into the start-up, where a level hands control on, and the sound levels following the player.
void connectLayers() {
    static StartUpCalls startUp;
    screensSetShell(&startUp);
    gameSceneSetFlow(&menuFlow());
    profileFollowVolumes(followVolumes);
}

}  // namespace

void gameInit() {
    connectLayers();
    frameLogOpen();
    const char* blend = std::getenv("SPINDREL_BLEND");
    drawBetweenSteps = !(blend && blend[0] == '0');
    stepBudget = 0;
    loadingProgress = 0;
    int32_t registryFullScreen = readRegistry();
    windowIcon = plat::loadIcon(143);
    setWindowIcon(windowIcon, 1);
    showSystemCursor(false);
    int mode = registryFullScreen == 1 ? 1 : registryFullScreen == 0 ? 0 : isFullScreen();
    // The fonts and the first screen's picture are decoded while the device starts.
    imagePrefetch({"data/fontgame.tga", "data/_fontgame.tga", "data/fontmenu.tga", "data/_fontmenu.tga",
                   "data/font_level.tga", "data/_font_level.tga", "data/menu/reef.jpg"});
    grInit(kPictureWidth, kPictureHeight, 16, mode, mainWindow());
    setFullScreenFlag(grRequestedFullScreen());
    startupMark("device");

    Desktop = new Wnd;
    // Before the first caption is read: the loading screen already speaks the player's language.
    textSetLanguage(languageAtStart().c_str());
    fontGame = grLoadFont("data/fontgame.tga", "data/_fontgame.tga");
    fontMenu = grLoadFont("data/fontmenu.tga", "data/_fontmenu.tga");
    fontLevel = grLoadFont("data/font_level.tga", "data/_font_level.tga");
    widgetSetMenuFont(fontMenu);
    startupMark("fonts");
    Desktop->addChild(createLoadingScreen(&loadingProgress));
    startupMark("first screen");

    for (int c = 0; c < 8; ++c) cursorSprites[c] = grLoadArt(art::kColourCursors[c]);
    cursorSprites[8] = grLoadArt(art::kCursor);
    imagePrefetchDrop();
    startupMark("cursors");
    loadingStep(0.1f);
    startupMark("loading frame");

    fishLayer = new FishLayer;
    fishLayer->load(kPictureWidth, kPictureHeight);
    // The effects manager takes the small fish as its effect kind 1 once the effects exist.
    smallFish = grLoadSprite("data\\beerka\\smallfish.tga", nullptr, 0);
    grSetSpriteAnim(smallFish, 1000, 11);
    startupMark("fish");
    sndInit(nullptr);
    startupMark("sound device");
    packMount("data/base.pk");
    grLoadSpriteLib("data/sprmenu.ini");
    startupMark("menu sprites");
    loadingStep(0.1f);
    sndLoadLib("data/snd/snd2.ini");
    sndLoadLib("data/snd/snd1.ini");
    startupMark("sounds");
    loadingStep(0.2f);
    profilesLoad();
    startupMark("profiles");
    loadingStep(0.1f);
    loadingStep(0.1f);
    packMount("data/dynamic.pk");
    loadingStep(0.1f);
    grLoadSpriteLib("data/bubbles/bubbles.ini");
    startupMark("pearl sprites");
    heroLoad(loadingStep);  // the last tenth of the progress, in its own steps
    startupMark("hero");
    packMount("data/dynamic.pk");
    loadingStep(0.1f);
    loadingStep(0.1f);
    // However the steps added up (the hero's share included), loading ends complete: the first screen
    // waits for exactly 1 before it offers to go on.
    if (loadingProgress < 1) {
        loadingProgress = 1;
        loadingStep(0);
    }
    startupMark("loading frames");
    // A developer's shortcut past the menus: SPINDREL_START_LEVEL="MODE LEVEL" (both from 0).
    int startMode = 0, startLevelIndex = 0;
    if (parseStartLevel(std::getenv("SPINDREL_START_LEVEL"), &startMode, &startLevelIndex))
        startLevel(startMode, startLevelIndex);
}

void gameInput(UINT event, WPARAM code, LPARAM lParam) {
    if (!Desktop) return;
    switch (event) {
        case WM_KEYDOWN:
            noteKeyDown(int(code));
            if (code == WPARAM(VK_SHIFT)) shiftKeyNote(true);
            if (code == WPARAM(VK_RETURN) && (lParam & KF_ALTDOWN_BIT)) {
                fullScreenToggleAsked = 1;
                return;
            }
            Desktop->keyDown(int(code), lParam);
            break;
        case WM_KEYUP:
            if (code == WPARAM(VK_SHIFT)) shiftKeyNote(false);
            Desktop->keyUp(int(code), lParam);
            break;
        case WM_CHAR:
            Desktop->charInput(int(code), lParam);
            break;
        case WM_MOUSEMOVE:
            noteMouseMove();
            mouseX = lParamX(lParam);
            mouseY = lParamY(lParam);
            if (fishLayer) fishLayer->mouseMove(code, lParam);
            Desktop->mouseMove(code, lParam);
            heroMouseMove(lParam);
            break;
        default:
            break;
    }
}

int32_t gameFrame() {
    float dt = clampFrameDelta(timerDelta());
    const double nowMs = double(plat::perfCounter()) * 1000.0 / double(plat::perfFrequency());
    stepBudget += dt;
    int steps = 0;
    while (stepBudget >= 0) {
        stepBlendNextStep();
        if (Desktop) Desktop->noteStep();
        if (fishLayer) fishLayer->update(kStepMs);
        heroUpdate(kStepMs);
        if (Desktop) Desktop->update(kStepMs);
        saveNoticeUpdate(kStepMs);
        stepBudget -= kStepMs;
        ++steps;
    }
    // The steps run ahead of the clock: the latest one covers time up to -stepBudget from now, so the
    // picture lies this far past the state before it. A frame that began late (the machine was busy) is
    // drawn for the moment it was due, so the motion keeps the display's even beat.
    const double due = plat::deviceFrameDueMs();
    const float late = due < 0 ? 0 : std::clamp(float(nowMs - due), 0.0f, kStepMs / 2.0f);
    stepBlendSetFraction(drawBetweenSteps ? 1 + (stepBudget - late) / kStepMs : 1);
    if (!Desktop || Desktop->childCount() == 0) return 1;
    if (fullScreenToggleAsked) {
        grInit(kPictureWidth, kPictureHeight, 16, isFullScreen() ^ 1, mainWindow());
        setFullScreenFlag(grRequestedFullScreen());
        fullScreenToggleAsked = 0;
    }
    if (gameScene) cursorColour = gameScene->cursorColour;
    grBeginFrame();
    // The screens draw the school of fish over their backdrops; the hero sits over everything.
    Desktop->draw();
    heroDraw();
    saveNoticeDraw(hero && hero->font ? hero->font : fontGame);
    // No cursor of the game's while the pointer is away from the picture (outside the window, over bars), nor
    // while the pad plays, until the mouse moves again.
    if (plat::pointerOverPicture(mainWindow()) && lastInputKind() != InputKind::Pad)
        grDrawSprite(mouseX, mouseY, cursorSprites[cursorColour], 0);
    const double shownBefore = plat::deviceShownAtMs();
    grFlip();
    const double shown = plat::deviceShownAtMs();
    frameLog(nowMs, (stepBlendStep() - 1 + stepBlendFraction()) * double(kStepMs), steps,
             gameScene && gameScene->motion.chainMoved(), shown != shownBefore ? shown : -1, mouseX, mouseY);
    startupFramePresented();
    return 0;
}

void gameDone() {
    frameLogClose();
    if (!Desktop) return;
    grFreeSprite(smallFish);
    smallFish = nullptr;
    delete fishLayer;
    fishLayer = nullptr;
    heroFree();
    showOnly(nullptr);
    Desktop->destroy(1);
    Desktop = nullptr;
    sndUnloadLib("data/snd/snd1.ini");
    sndUnloadLib("data/snd/snd2.ini");
    for (Sprite*& s : cursorSprites) {
        grFreeSprite(s);
        s = nullptr;
    }
    grFreeFont(fontMenu);
    grFreeFont(fontGame);
    grFreeFont(fontLevel);
    fontMenu = fontGame = fontLevel = nullptr;
    widgetSetMenuFont(nullptr);
    profilesSave();
    grUnloadSpriteLib("data/sprmenu.ini");
    packMount("data/base.pk");
    packMount("data/game.pk");
    sndDone();
    grDone();
    showSystemCursor(true);
    plat::destroyIcon(windowIcon);
    windowIcon = nullptr;
}

void loadingStep(float amount) {
    loadingProgress += amount;
    if (loadingProgress > 1) loadingProgress = 1;
    stepBlendSetFraction(1);  // no steps while loading: each frame shows what is
    grBeginFrame();
    if (Desktop) {
        Desktop->draw();
        Desktop->update(1);
    }
    grFlip();
}

float gameLoadingProgress() {
    return loadingProgress;
}

void gameCursorPosition(int32_t* x, int32_t* y) {
    *x = mouseX;
    *y = mouseY;
}
