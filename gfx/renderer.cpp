/*
 * Owns the one drawing device and turns quads into textured triangles on its back buffer. grInit
 * tears down the previous device through grDone, creates a new one, picks the texture formats and
 * has the sprites reloaded. Within a frame, grBeginFrame opens the scene, grQuadBegin hands out
 * four vertices in a locked ring buffer, grFlushQuads draws them and grFlip closes the scene and
 * presents. Device states go through a cache that drops repeated values, so a state set behind its
 * back would leave the cache wrong. Most entry points do nothing when there is no device.
 */
#include "gfx/renderer.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "base/log.h"
#include "gfx/draw.h"
#include "gfx/sprite.h"
#include "platform/msgbox.h"
#include "platform/window.h"

using namespace plat;

// The window to show frames in comes from grInit's caller (the shell passes its main window); tools and
// tests pass none and draw into the back buffer only. The caller reads the mode back with
// grRequestedFullScreen.

PixelFormat fmtColor, fmtAlpha, fmtMask;

namespace {

// Put into the cache by forgetStates so that the next value set for a state differs and reaches
// the device.
constexpr uint32_t kUnknown = 0xEFEFEFEFu;
// XYZRHW positions are already in screen space, so no transform or lighting is applied. The layout
// is 16 bytes of position, 4 of diffuse, 4 of specular and 8 of texture coordinates, which is
// where the 32 of kVertexSize comes from; the two must change together.
constexpr uint32_t kQuadFvf = FVF_XYZRHW | FVF_DIFFUSE | FVF_SPECULAR | FVF_TEX1;
// Room for 64 quads. The size must stay a multiple of 4, or the last quad of the ring would not
// line up with the index pattern.
constexpr int kRingVertices = 256;
constexpr int kVertexSize = 32;
// Every quad of the ring is two triangles over its four vertices: six 16-bit indices.
constexpr int kRingQuads = kRingVertices / 4;
constexpr int kIndicesPerQuad = 6;
// 64 quads x 6 indices x 2 bytes = 768 bytes.
constexpr int kIndexBytes = kRingQuads * kIndicesPerQuad * int(sizeof(uint16_t));
// The device interface version the renderer is written against.
constexpr int kDeviceSdkVersion = 120;
// Full-screen modes ask for the desktop's refresh rate, at most this.
constexpr int kMaxRefreshHz = 85;
constexpr DWORD kStyleFull = 0x96000000u;
constexpr DWORD kStyleWindowed = 0x96CA0000u;

// Both are null until grInit succeeds and again after grDone. The device was made by d3d, so it is
// released first.
Direct3D* d3d = nullptr;
Device* device = nullptr;
// Kept after creation: beginScene reads the size and window mode back from here to rebuild a lost
// device, and grBeginFrame takes the area to clear from it.
PresentParams params;
DeviceCaps caps;
int32_t backBufferBits = 16;
HWND window = nullptr;
// Starts at -1, which equals neither mode, so the first grInit with a window sets the window
// style.
int32_t currentFullScreen = -1;
int32_t requestedFullScreen = 0;
// True just while grInit runs grDone, so that a change of device drops the textures but keeps the
// registered sprites for reloading.
bool keepRegistries = false;
ClipRect clip = {0, 0, 0, 0, 0.f, 1.f};
// 1 while a scene is open, 0 after endScene, -1 when no scene has been opened on the current
// device. The tests are for > 0, so the last two behave alike.
int32_t inScene = -1;

// What the device was last told. A value equal to the cached one is not sent again.
struct StateCache {
    uint32_t render[RS_COUNT];
    uint32_t stage[2][TSS_COUNT];
    Texture* texture[2];
    // Null is a real binding (no texture), so it cannot also stand for "unknown"; this flag does.
    bool textureKnown[2];
    uint32_t fvf;
    ModeWord mode;
} cache;

// writePos is the ring vertex where the next quad goes, pending is 4 between grQuadBegin and the
// flush and 0 otherwise, and locked points at the quad being written while the buffer is locked.
struct QuadStream {
    int vertexSize = kVertexSize;
    uint32_t fvf = kQuadFvf;
    int writePos = 0;
    int pending = 0;
    Vertex* locked = nullptr;
    VertexBuffer* buffer = nullptr;
} quads;
// The same pattern of indices serves the whole ring, so it is filled once per device and not
// touched while drawing.
IndexBuffer* quadIndices = nullptr;
Vertex scratchQuad[4];  // written to when there is no device

void trace(const char* text) {
    traceLine(text);
}

template <typename... Args>
void tracef(const char* format, Args... args) {
    // Longer lines are cut to fit by snprintf, which still terminates them.
    char line[256];
    snprintf(line, sizeof line, format, args...);
    traceLine(line);
}

// Does not return, which lets grInit carry on after its checks without handling the failed case
// again.
[[noreturn]] void fatal(const char* message) {
    messageBox(nullptr, message, "Error", MB_OK | MB_ICONERROR);
    std::exit(0);
}

// Used for the log. Anything not listed counts as 15, the X1R5G5B5 case.
int formatBits(int format) {
    switch (format) {
        case FMT_X8R8G8B8:
            return 32;
        case FMT_R8G8B8:
            return 24;
        case FMT_R5G6B5:
            return 16;
        default:
            return 15;
    }
}

// --- state cache ---

void setRender(RenderState s, uint32_t v) {
    if (cache.render[s] == v) return;
    device->setRenderState(s, v);
    cache.render[s] = v;
}

void setStage(int stage, StageState s, uint32_t v) {
    if (cache.stage[stage][s] == v) return;
    device->setTextureStageState(stage, s, v);
    cache.stage[stage][s] = v;
}

// Must be used for unbinding too: a texture changed directly on the device would make a later bind
// of the cached one a no-op.
void bindTexture(int stage, Texture* t) {
    if (cache.textureKnown[stage] && cache.texture[stage] == t) return;
    device->setTexture(stage, t);
    cache.texture[stage] = t;
    cache.textureKnown[stage] = true;
}

void setFvf(uint32_t fvf) {
    if (cache.fvf == fvf) return;
    // In this interface the vertex shader call also accepts a plain vertex format code, which
    // selects fixed-function processing.
    device->setVertexShader(fvf);
    cache.fvf = fvf;
}

void forgetStates() {
    for (auto& v : cache.render) v = kUnknown;
    for (auto& st : cache.stage)
        for (auto& v : st) v = kUnknown;
    cache.texture[0] = cache.texture[1] = nullptr;
    cache.textureKnown[0] = cache.textureKnown[1] = false;
    cache.fvf = kUnknown;
    // A mode built with either blend constant has a non-zero top byte, so the first applyMode
    // after this does not return early.
    cache.mode = 0;
}

// Compares the new mode with the last one byte by byte and touches just the parts that differ.
// From kModeTextureAlpha to kModeFaded, for example, only the alpha op changes, so the colour op,
// stage 1 and blend are skipped, and the two alpha switches are stopped by the state cache because
// they are already on.
void applyMode(ModeWord mode) {
    if (mode == cache.mode) return;
    // Must be read before the new mode is stored, since the four comparisons below are against it.
    const ModeWord old = cache.mode;
    const uint32_t alphaOp = grModeAlphaOp(mode), colourOp = grModeColourOp(mode);
    const uint32_t stage1Op = grModeStage1ColourOp(mode), blend = grModeBlend(mode);
    if (alphaOp != grModeAlphaOp(old)) {
        // Opaque draws neither test nor blend.
        setRender(RS_ALPHATESTENABLE, alphaOp != TOP_DISABLE);
        setRender(RS_ALPHABLENDENABLE, alphaOp != TOP_DISABLE);
        setStage(0, TSS_ALPHAOP, alphaOp);
    }
    if (colourOp != grModeColourOp(old)) {
        setStage(0, TSS_COLOROP, colourOp);
        // The vertex colour alone needs no texture.
        if (colourOp == TOP_SELECTARG2) bindTexture(0, nullptr);
    }
    if (stage1Op != grModeStage1ColourOp(old)) {
        setStage(1, TSS_COLOROP, stage1Op);
        if (stage1Op == TOP_DISABLE) bindTexture(1, nullptr);
    }
    // A blend byte that is neither constant leaves the factors alone but is still remembered, so
    // returning to kBlendNormal afterwards goes through setRender again.
    if (blend != grModeBlend(old)) {
        if (blend == kBlendNormal) {
            setRender(RS_SRCBLEND, BLEND_SRCALPHA);
            setRender(RS_DESTBLEND, BLEND_INVSRCALPHA);
        } else if (blend == kBlendAdditive) {
            setRender(RS_SRCBLEND, BLEND_ONE);
            setRender(RS_DESTBLEND, BLEND_ONE);
        }
    }
    cache.mode = mode;
}

// The baseline that applyMode then varies. beginScene calls it right after forgetStates, so
// nothing here is filtered out by an old cached value, whatever state the device was in.
void fixedState() {
    bindTexture(0, nullptr);
    // Clamping keeps filtering at the page border from fetching texels of the opposite side.
    setStage(0, TSS_ADDRESSU, TADDRESS_CLAMP);
    setStage(0, TSS_ADDRESSV, TADDRESS_CLAMP);
    setStage(0, TSS_COLOROP, TOP_MODULATE);
    setStage(0, TSS_COLORARG1, TA_TEXTURE);
    setStage(0, TSS_COLORARG2, TA_DIFFUSE);
    setStage(0, TSS_ALPHAOP, TOP_MODULATE);
    setStage(0, TSS_ALPHAARG1, TA_TEXTURE);
    setStage(0, TSS_ALPHAARG2, TA_DIFFUSE);
    setStage(0, TSS_MINFILTER, TEXF_LINEAR);
    setStage(0, TSS_MAGFILTER, TEXF_LINEAR);
    setStage(0, TSS_MIPFILTER, TEXF_NONE);
    setStage(0, TSS_TEXCOORDINDEX, 0);
    bindTexture(1, nullptr);
    setStage(1, TSS_ADDRESSU, TADDRESS_WRAP);
    setStage(1, TSS_ADDRESSV, TADDRESS_WRAP);
    setStage(1, TSS_COLOROP, TOP_DISABLE);
    setStage(1, TSS_COLORARG1, TA_TEXTURE);
    // TA_CURRENT is the result of stage 0, so stage 1 can combine a second texture with it when a
    // mode enables that stage.
    setStage(1, TSS_COLORARG2, TA_CURRENT);
    setStage(1, TSS_ALPHAOP, TOP_DISABLE);
    setStage(1, TSS_MINFILTER, TEXF_LINEAR);
    setStage(1, TSS_MAGFILTER, TEXF_LINEAR);
    setStage(1, TSS_MIPFILTER, TEXF_NONE);
    setStage(1, TSS_TEXCOORDINDEX, 1);

    setRender(RS_ZENABLE, 1);
    setRender(RS_SHADEMODE, SHADE_GOURAUD);
    setRender(RS_ZWRITEENABLE, 1);
    setRender(RS_ALPHATESTENABLE, 0);
    setRender(RS_LASTPIXEL, 1);
    setRender(RS_SRCBLEND, BLEND_SRCALPHA);
    setRender(RS_DESTBLEND, BLEND_INVSRCALPHA);
    setRender(RS_CULLMODE, CULL_NONE);
    setRender(RS_ZFUNC, CMP_LESSEQUAL);
    // With the GREATER test below, alpha 0 and 1 are rejected and 2 and up are drawn. The test
    // itself stays off until applyMode meets an alpha op other than DISABLE.
    setRender(RS_ALPHAREF, 1);
    setRender(RS_ALPHAFUNC, CMP_GREATER);
    setRender(RS_DITHERENABLE, 1);
    setRender(RS_ALPHABLENDENABLE, 0);
    // The specular colour of the vertex is added after the texture stages, so vertices that want
    // no such addition need it black.
    setRender(RS_SPECULARENABLE, 1);
    setRender(RS_ZBIAS, 0);
    setRender(RS_TEXTUREFACTOR, 0xFFFFFFFFu);
    setRender(RS_CLIPPING, 1);
    // The vertices bring their final colours; with lighting on, those would be replaced by
    // lighting results.
    setRender(RS_LIGHTING, 0);
    setRender(RS_AMBIENT, 0xFFFFFFFFu);
    setRender(RS_COLORVERTEX, 0);
    setRender(RS_LOCALVIEWER, 0);
    setRender(RS_DIFFUSEMATERIALSOURCE, MCS_COLOR1);
    setRender(RS_SPECULARMATERIALSOURCE, MCS_COLOR2);
    setRender(RS_AMBIENTMATERIALSOURCE, MCS_MATERIAL);
    setRender(RS_EMISSIVEMATERIALSOURCE, MCS_MATERIAL);
    setRender(RS_VERTEXBLEND, 0);
    setRender(RS_CLIPPLANEENABLE, 0);
    setRender(RS_SOFTWAREVERTEXPROCESSING, 0);
    setRender(RS_FOGENABLE, 0);
    setRender(RS_RANGEFOGENABLE, 0);
    setRender(RS_FOGDENSITY, 0);
    setRender(RS_FOGSTART, 0);
    setRender(RS_FOGEND, 0);
    setRender(RS_FOGTABLEMODE, FOG_NONE);
    setRender(RS_FOGVERTEXMODE, FOG_NONE);
}

// --- device-bound buffers ---

void setFocus() {
    // Creates whichever buffers are missing, so a second call does no harm. If the vertex buffer
    // cannot be made its pointer stays null, and grQuadBegin and grLineStrip then draw nothing.
    trace("SetFocus - START\n");
    if (!quads.buffer)
        device->createVertexBuffer(kRingVertices * kVertexSize, USAGE_WRITEONLY | USAGE_DYNAMIC, kQuadFvf,
                                   POOL_DEFAULT, &quads.buffer);
    if (!quadIndices) {
        // Written once and then only read, so it goes into the managed pool, whereas the vertex
        // buffer is rewritten constantly and is dynamic.
        device->createIndexBuffer(kIndexBytes, USAGE_WRITEONLY, FMT_INDEX16, POOL_MANAGED, &quadIndices);
        uint8_t* mem = nullptr;
        if (quadIndices && quadIndices->lock(0, kIndexBytes, &mem, 0) == DEV_OK) {
            uint16_t* idx = reinterpret_cast<uint16_t*>(mem);
            for (int q = 0; q < kRingQuads; ++q) {
                // The corners are top-left, bottom-left, top-right, bottom-right. Quad 1 starts at
                // vertex 4 and gets the triangles 4,5,6 and 5,7,6, which share the edge 5-6 and
                // wind the same way.
                uint16_t b = uint16_t(4 * q);
                const uint16_t tri[kIndicesPerQuad] = {
                    b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3), uint16_t(b + 2)};
                for (int k = 0; k < kIndicesPerQuad; ++k) idx[q * kIndicesPerQuad + k] = tri[k];
            }
            quadIndices->unlock();
        }
    }
    trace("SetFocus - FINISH\n");
}

// Runs before the device is released. A quad still being written is dropped, not drawn, and the
// buffer is unlocked before it goes.
void killFocus() {
    trace("KillFocus - START\n");
    if (quads.buffer) {
        if (quads.locked) quads.buffer->unlock();
        quads.buffer->release();
    }
    quads.buffer = nullptr;
    quads.locked = nullptr;
    // Clearing this keeps a later grFlushQuads from using the buffer that has just been released.
    quads.pending = 0;
    quads.writePos = 0;
    if (quadIndices) quadIndices->release();
    quadIndices = nullptr;
    trace("KillFocus - FINISH\n");
}

// --- device creation ---

int createDevice3(int format, int refresh) {
    // One attempt with the given format and rate; returns 0 on success and 1 on failure. The
    // values are stored in params and stay there, so after the last attempt params describes the
    // device that was created.
    params.backBufferFormat = format;
    params.fullScreenRefreshRate = refresh;
    // Set on each attempt, so it ends up describing the format that worked, which may be the
    // desktop's and not what grInit was asked for.
    backBufferBits = (format == FMT_X8R8G8B8 || format == FMT_R8G8B8) ? 32 : 16;
    trace("CreateDevice3() - START\n");
    tracef("CreateDevice3(%d,%d,%d,%d,%d,%d)\n", params.backBufferWidth, params.backBufferHeight,
           params.windowed ? 0 : 1, formatBits(format), refresh,
           int(reinterpret_cast<uintptr_t>(params.deviceWindow)));
    const uint32_t behaviours[3] = {CREATE_HARDWARE_VERTEXPROCESSING, CREATE_MIXED_VERTEXPROCESSING,
                                    CREATE_SOFTWARE_VERTEXPROCESSING};
    // From vertex processing on the card down to the processor; the first kind the driver accepts
    // is kept.
    for (uint32_t b : behaviours) {
        if (d3d->createDevice(0, params.deviceWindow, b, &params, &device) == DEV_OK) {
            trace("CreateDevice3() - FINISH\n");
            return 0;
        }
    }
    device = nullptr;
    return 1;
}

// Asks whether textures of this format work with the chosen back buffer and, if so, stores its
// layout in the targets that are not null. A later accepted format overwrites an earlier one, so
// the order of the calls is the order of preference, last wins. A refused format leaves the
// targets as they were.
void probeFormat(int format, const char* name, int bpp, int r, int g, int b, int a, int rs, int gs, int bs,
                 int as, PixelFormat* t1, PixelFormat* t2, PixelFormat* t3) {
    tracef("CheckDeviceFormat - %s\n", name);
    if (d3d->checkDeviceFormat(0, params.backBufferFormat, 0, format) != DEV_OK) return;
    PixelFormat pf = {format,     int8_t(r),  int8_t(g),  int8_t(b),  int8_t(a),
                      int8_t(rs), int8_t(gs), int8_t(bs), int8_t(as), bpp};
    for (PixelFormat* t : {t1, t2, t3})
        if (t) *t = pf;
}

// Reads currentFullScreen, so grInit must have updated it before the call.
void placeWindow(int width, int height) {
    if (!window) return;
    if (currentFullScreen) {
        setFullScreen(window, true);
        return;
    }
    setFullScreen(window, false);
    // The window stays where the player put it (its place is saved between sessions), and a maximised
    // window stays maximised: the picture is letterboxed into whatever size the window has.
    if (!isMaximized(window)) setClientSize(window, width, height);
}

// Returns true at once when a scene is already open, so callers may use it freely. False means
// there is no device to draw with.
bool beginScene() {
    if (inScene > 0) return true;
    if (!device) return false;
    trace("BeginScene - START\n");
    if (device->testCooperativeLevel() != DEV_OK) {
        trace("D3DERR_DEVICENOTRESET\n");
        // A lost device is rebuilt from scratch with the settings it had. The arguments are copied
        // by value, so grInit may reset params while it runs. The sprites are reloaded on the way.
        grInit(params.backBufferWidth, params.backBufferHeight, backBufferBits, params.windowed ? 0 : 1,
               params.deviceWindow);
        if (!device) return false;
    }
    device->beginScene();
    // Has to come before fixedState, which would otherwise skip the values the cache believes are
    // already set.
    forgetStates();
    inScene = 1;
    // Back to the start of the ring, which also makes the next lock a discarding one.
    quads.writePos = 0;
    fixedState();
    trace("BeginScene - FINISH\n");
    return true;
}

void endScene() {
    if (inScene <= 0) return;
    trace("EndScene - START\n");
    // The last quad is still pending here and can only be drawn while the scene is open.
    grFlushQuads();
    if (device) device->endScene();
    inScene = 0;
    trace("EndScene - FINISH\n");
}

}  // namespace

// The order matters: the old device goes first, then the library and interface are loaded, the
// card is checked, the device is created, the texture formats are chosen against its back buffer,
// and only then are sprites reloaded, since their uploads need both device and formats.
void grInit(int width, int height, int bpp, int fullScreen, HWND win) {
    trace("grInit - START\n");
    requestedFullScreen = fullScreen;
    window = win;
    if (fullScreen != currentFullScreen && window)
        setWindowStyle(window, fullScreen ? kStyleFull : kStyleWindowed);

    keepRegistries = true;
    grDone();
    keepRegistries = false;

    trace("DirectX 8.0 - START\n");
    if (!deviceLibraryLoad()) {
        trace("ERROR: DirectX 8.0 not found - START\n");
        fatal("The program need DirectX 8.0 or higher version");
    }
    trace("DirectX 8.0 - FINISH\n");
    trace("Direct3DCreate8 - START\n");
    d3d = direct3DCreate(kDeviceSdkVersion);
    // Leaves the renderer without a device; drawing calls then fall back to doing nothing.
    if (!d3d) return;
    trace("Direct3DCreate8 - FINISH\n");

    DisplayMode desk{};
    d3d->getAdapterDisplayMode(0, &desk);
    // A 60 Hz desktop keeps 60, a 144 Hz one gets 85.
    int refresh = desk.refreshRate >= kMaxRefreshHz ? kMaxRefreshHz : desk.refreshRate;
    tracef("GetAdapterDisplayMode(%d,%d,%d,%d)\n", desk.width, desk.height, formatBits(desk.format),
           desk.refreshRate);

    // The mode words depend on these abilities: modulating for tints and fades, adding, and
    // textures with alpha. All missing ones are logged before the program stops.
    caps = DeviceCaps{};
    d3d->getDeviceCaps(0, &caps);
    bool capsOk = true;
    if (!(caps.textureCaps & PTEXTURECAPS_ALPHA)) {
        trace("DeviceCaps.TextureCaps&D3DPTEXTURECAPS_ALPHA\n");
        capsOk = false;
    }
    if (!(caps.textureOpCaps & TEXOPCAPS_MODULATE)) {
        trace("DeviceCaps.TextureOpCaps&D3DTEXOPCAPS_MODULATE\n");
        capsOk = false;
    }
    if (!(caps.textureOpCaps & TEXOPCAPS_ADD)) {
        trace("DeviceCaps.TextureOpCaps&D3DTEXOPCAPS_ADD\n");
        capsOk = false;
    }
    if (!capsOk) {
        trace("ERROR: Video card compatible with DirectX 8.0 or higher version not found\n");
        fatal("Video card compatible with DirectX 8.0 or higher version not found");
    }

    params = PresentParams{};
    params.backBufferWidth = width;
    params.backBufferHeight = height;
    params.backBufferCount = 0;
    // After a present the back buffer's content is undefined, so a frame has to be drawn
    // completely; grBeginFrame clears it first.
    params.swapEffect = SWAPEFFECT_DISCARD;
    params.deviceWindow = window;
    params.windowed = fullScreen == 0 ? 1 : 0;

    // A refresh of 0 leaves the rate to the driver.
    struct Attempt {
        int format, refresh;
    };
    const int D = desk.format, r = refresh;
    // A windowed back buffer has to match the desktop's format and takes no refresh rate, so there
    // is nothing else to try.
    const Attempt windowed[] = {{D, 0}};
    // Tried from left to right: 32 and 24 bits at the wanted rate, then 16 bits, then 16 bits at
    // the default rate, and finally the desktop's own format.
    const Attempt full32[] = {{FMT_X8R8G8B8, r}, {FMT_R8G8B8, r},   {FMT_R5G6B5, r}, {FMT_X1R5G5B5, r},
                              {FMT_R5G6B5, 0},   {FMT_X1R5G5B5, 0}, {D, 0}};
    const Attempt full16[] = {{FMT_R5G6B5, r}, {FMT_X1R5G5B5, r}, {FMT_R5G6B5, r}, {FMT_X1R5G5B5, r},
                              {FMT_R5G6B5, 0}, {FMT_X1R5G5B5, 0}, {D, 0}};
    // The count below is taken from full32 for both lists, so they must stay equally long.
    static_assert(std::size(full32) == std::size(full16));
    const Attempt* list = fullScreen == 0 ? windowed : (bpp == 32 ? full32 : full16);
    const int count = fullScreen == 0 ? int(std::size(windowed)) : int(std::size(full32));
    bool created = false;
    for (int i = 0; i < count && !created; ++i) created = createDevice3(list[i].format, list[i].refresh) == 0;
    if (!created) {
        trace("ERROR: CreateDevice3()");
        fatal("The program needs video hardware supported DirectX 8.0 or higher version");
    }
    if (!device) return;

    // probeFormat lets the last accepted format win. At 32 bits fmtColor prefers R8G8B8, then
    // X8R8G8B8, then A8R8G8B8, while alpha and mask use A8R8G8B8.
    if (params.backBufferFormat == FMT_X8R8G8B8 || params.backBufferFormat == FMT_R8G8B8) {
        probeFormat(FMT_A8R8G8B8, "D3DFMT_A8R8G8B8", 4, 8, 8, 8, 8, 16, 8, 0, 24, &fmtColor, &fmtAlpha,
                    &fmtMask);
        probeFormat(FMT_X8R8G8B8, "D3DFMT_X8R8G8B8", 4, 8, 8, 8, 0, 16, 8, 0, 0, &fmtColor, nullptr, nullptr);
        probeFormat(FMT_R8G8B8, "D3DFMT_R8G8B8", 3, 8, 8, 8, 0, 16, 8, 0, 0, &fmtColor, nullptr, nullptr);
    } else {
        // At 16 bits fmtColor ends as R5G6B5 where supported. fmtMask prefers A1R5G5B5, as a
        // colour key needs one bit of alpha, and fmtAlpha takes A4R4G4B4 for its 16 levels.
        probeFormat(FMT_A4R4G4B4, "D3DFMT_A4R4G4B4", 2, 4, 4, 4, 4, 8, 4, 0, 12, &fmtColor, &fmtAlpha,
                    &fmtMask);
        probeFormat(FMT_A1R5G5B5, "D3DFMT_A1R5G5B5", 2, 5, 5, 5, 1, 10, 5, 0, 15, nullptr, nullptr, &fmtMask);
        probeFormat(FMT_X1R5G5B5, "D3DFMT_X1R5G5B5", 2, 5, 5, 5, 0, 10, 5, 0, 0, &fmtColor, nullptr, nullptr);
        probeFormat(FMT_R5G6B5, "D3DFMT_R5G6B5", 2, 5, 6, 5, 0, 11, 5, 0, 0, &fmtColor, nullptr, nullptr);
    }
    tracef("fmtColor(r,g,b,a)=%d,%d,%d,%d\n", fmtColor.redBits, fmtColor.greenBits, fmtColor.blueBits,
           fmtColor.alphaBits);
    tracef("fmtAlpha(r,g,b,a)=%d,%d,%d,%d\n", fmtAlpha.redBits, fmtAlpha.greenBits, fmtAlpha.blueBits,
           fmtAlpha.alphaBits);
    tracef("fmtMask(r,g,b,a)=%d,%d,%d,%d\n", fmtMask.redBits, fmtMask.greenBits, fmtMask.blueBits,
           fmtMask.alphaBits);

    currentFullScreen = fullScreen;
    placeWindow(width, height);
    // A new device knows nothing of the old clip, so it is set to the whole picture.
    grSetClip(0, 0, width, height);
    setFocus();
    spriteReloadAll();
    trace("grInit - FINISH\n");
}

// Releases in the reverse order of creation: textures and buffers before the device, the device
// before d3d, and the library last, because the objects' code lives in it. Without any device it
// passes through harmlessly.
void grDone() {
    trace("grDone - START\n");
    if (inScene > 0) endScene();
    if (device) killFocus();
    spriteReleaseAllTiles();
    if (!keepRegistries) spriteDestroyAll();
    if (device) device->release();
    device = nullptr;
    if (d3d) d3d->release();
    d3d = nullptr;
    deviceLibraryFree();
    inScene = -1;
    trace("grDone - FINISH\n");
}

void grBeginFrame() {
    if (!beginScene()) return;
    grFlushQuads();
    // Taken after beginScene, which may have rebuilt the device and params.
    RECT whole = {0, 0, params.backBufferWidth, params.backBufferHeight};
    device->clear(1, &whole, CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
}

// Ending the scene comes first because it draws the last pending quad. The debug text is then put
// over the finished picture, and only after that is the frame presented.
void grFlip() {
    trace("grFlip - START\n");
    // Without a window (tools, tests) the frame still ends; there is just nothing to show it in.
    HWND shellWindow = window && isWindow(window) ? window : nullptr;
    endScene();
    if (device && grDebugTextPending())
        grDebugTextPresent(device->frameForOverlay(), device->frameWidth(), device->frameHeight());
    if (shellWindow && device) {
        // A lost device skips the present; the next beginScene finds it in that state and rebuilds
        // it.
        if (device->testCooperativeLevel() == DEV_OK) {
            device->present(nullptr, nullptr, window, nullptr);
        } else {
            trace("D3DERR_DEVICELOST\n");
        }
    }
    trace("grFlip - FINISH\n");
}

// x2 and y2 are exclusive: (10, 20, 110, 70) gives a 100 x 50 area at 10, 20. The rectangle is
// remembered even without a device, so grClip still answers.
void grSetClip(int x1, int y1, int x2, int y2) {
    clip = {x1, y1, x2 - x1, y2 - y1, 0.f, 1.f};
    if (device) device->setViewport(Viewport{clip.x, clip.y, clip.width, clip.height, 0.f, 1.f});
}

// The returned pointer is valid until the next flush, so the caller must fill all four vertices
// before beginning another quad.
Vertex* grQuadBegin(ModeWord mode, TexturePage* page) {
    // Callers get writable memory in any case and need no null check. Nothing is pending then, so
    // what they write there is not drawn.
    if (!device || inScene <= 0 || !quads.buffer) return scratchQuad;
    grFlushQuads();
    // A quad at 252 ends exactly at 256 and still fits; the next one would start at 256 and wraps
    // to 0.
    if (quads.writePos + 4 > kRingVertices) quads.writePos = 0;
    if (!quads.locked) {
        uint8_t* mem = nullptr;
        // At the start of the ring the device may hand out fresh memory while it still reads the
        // old. Further on, NOOVERWRITE promises that vertices already drawn from are left alone,
        // so neither case has to wait.
        uint32_t flags = quads.writePos ? LOCK_NOOVERWRITE : LOCK_DISCARD;
        if (quads.buffer->lock(quads.writePos * kVertexSize, 4 * kVertexSize, &mem, flags) != DEV_OK)
            return scratchQuad;
        quads.locked = reinterpret_cast<Vertex*>(mem);
    }
    applyMode(mode);
    setFvf(quads.fvf);
    // After applyMode on purpose: a mode without texture unbinds stage 0 there, and the page given
    // by the caller has the last word.
    bindTexture(0, page ? page->texture : nullptr);
    bindTexture(1, nullptr);
    quads.pending = 4;
    return quads.locked;
}

// Does nothing when no quad is pending, so it may be called at any point where earlier quads must
// reach the back buffer.
void grFlushQuads() {
    if (!quads.pending || !device) return;
    // The device cannot draw from a buffer that is still locked.
    quads.buffer->unlock();
    quads.locked = nullptr;
    device->setStreamSource(0, quads.buffer, kVertexSize);
    device->setIndices(quadIndices, 0);
    // Four vertices go with six indices, so the first index is writePos * 3 / 2: the quad at
    // vertex 8 starts at index 12, and its 4 vertices make 4 / 2 = 2 triangles.
    device->drawIndexedPrimitive(PT_TRIANGLELIST, quads.writePos, quads.pending, quads.writePos * 3 / 2,
                                 quads.pending / 2);
    quads.writePos += quads.pending;
    quads.pending = 0;
}

// n vertices give n - 1 connected lines, so a closed rectangle takes five, the last repeating the
// first. Fewer than 2 or more than 256 are ignored.
void grLineStrip(const Vertex* vertices, int count, ModeWord mode) {
    if (!device || inScene <= 0 || !quads.buffer || count < 2 || count > kRingVertices) return;
    // Keeps the drawing order and unlocks the buffer, which is locked again just below.
    grFlushQuads();
    uint8_t* mem = nullptr;
    if (quads.buffer->lock(0, count * kVertexSize, &mem, LOCK_DISCARD) != DEV_OK) return;
    Vertex* v = reinterpret_cast<Vertex*>(mem);
    for (int i = 0; i < count; ++i) v[i] = vertices[i];
    quads.buffer->unlock();
    applyMode(mode);
    bindTexture(0, nullptr);
    bindTexture(1, nullptr);
    setFvf(quads.fvf);
    device->setStreamSource(0, quads.buffer, kVertexSize);
    device->drawPrimitive(PT_LINESTRIP, 0, count - 1);
}

const ClipRect& grClip() {
    return clip;
}

Device* grDevice() {
    return device;
}

int32_t grRequestedFullScreen() {
    return requestedFullScreen;
}

int32_t grBackBufferBits() {
    return backBufferBits;
}

// Either size pointer may be null. Without a device null is returned and the sizes are not
// written.
const uint32_t* grReadFrame(int* width, int* height) {
    if (!device) return nullptr;
    grFlushQuads();
    if (width) *width = device->frameWidth();
    if (height) *height = device->frameHeight();
    return device->frame();
}
