#pragma once
// Our stand-in for the fixed-function 3D device the renderer was designed around: a software rasterizer
// that draws screen-space triangles and lines into a 640 x 480 X8R8G8B8 frame in memory, and presents the
// frame through a streaming SDL texture (letterboxed) when there is a real window. Shaped by what the
// renderer asks of a device and nothing more; the numbers are the ones the renderer's tables use.
#include <cstddef>
#include <cstdint>

#include "platform/win32.h"

namespace plat {

// Pixel formats.
constexpr int FMT_UNKNOWN = 0;
constexpr int FMT_R8G8B8 = 20;
constexpr int FMT_A8R8G8B8 = 21;
constexpr int FMT_X8R8G8B8 = 22;
constexpr int FMT_R5G6B5 = 23;
constexpr int FMT_X1R5G5B5 = 24;
constexpr int FMT_A1R5G5B5 = 25;
constexpr int FMT_A4R4G4B4 = 26;
constexpr int FMT_INDEX16 = 101;

// Results.
constexpr int32_t DEV_OK = 0;
constexpr int32_t DEV_ERR_DEVICELOST = 0x88760868;
constexpr int32_t DEV_ERR_DEVICENOTRESET = 0x88760869;
constexpr int32_t DEV_ERR_NOTAVAILABLE = 0x8876086A;
constexpr int32_t DEV_ERR_INVALIDCALL = 0x8876086C;

// Capabilities.
constexpr uint32_t PTEXTURECAPS_ALPHA = 0x00000004;
constexpr uint32_t TEXOPCAPS_MODULATE = 0x00000008;
constexpr uint32_t TEXOPCAPS_ADD = 0x00000040;

constexpr uint32_t CREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr uint32_t CREATE_HARDWARE_VERTEXPROCESSING = 0x40;
constexpr uint32_t CREATE_MIXED_VERTEXPROCESSING = 0x80;

constexpr uint32_t USAGE_WRITEONLY = 0x8;
constexpr uint32_t USAGE_DYNAMIC = 0x200;
constexpr int POOL_DEFAULT = 0;
constexpr int POOL_MANAGED = 1;
constexpr uint32_t LOCK_NOOVERWRITE = 0x1000;
constexpr uint32_t LOCK_DISCARD = 0x2000;

constexpr uint32_t FVF_XYZRHW = 0x004;
constexpr uint32_t FVF_DIFFUSE = 0x040;
constexpr uint32_t FVF_SPECULAR = 0x080;
constexpr uint32_t FVF_TEX1 = 0x100;

constexpr int PT_LINESTRIP = 3;
constexpr int PT_TRIANGLELIST = 4;
constexpr uint32_t CLEAR_TARGET = 1;
constexpr int SWAPEFFECT_DISCARD = 1;

// Render states the renderer sets (a dense numbering of our own).
enum RenderState {
    RS_ZENABLE,
    RS_SHADEMODE,
    RS_ZWRITEENABLE,
    RS_ALPHATESTENABLE,
    RS_LASTPIXEL,
    RS_SRCBLEND,
    RS_DESTBLEND,
    RS_CULLMODE,
    RS_ZFUNC,
    RS_ALPHAREF,
    RS_ALPHAFUNC,
    RS_DITHERENABLE,
    RS_ALPHABLENDENABLE,
    RS_SPECULARENABLE,
    RS_ZBIAS,
    RS_TEXTUREFACTOR,
    RS_CLIPPING,
    RS_LIGHTING,
    RS_AMBIENT,
    RS_COLORVERTEX,
    RS_LOCALVIEWER,
    RS_DIFFUSEMATERIALSOURCE,
    RS_SPECULARMATERIALSOURCE,
    RS_AMBIENTMATERIALSOURCE,
    RS_EMISSIVEMATERIALSOURCE,
    RS_VERTEXBLEND,
    RS_CLIPPLANEENABLE,
    RS_SOFTWAREVERTEXPROCESSING,
    RS_FOGENABLE,
    RS_RANGEFOGENABLE,
    RS_FOGDENSITY,
    RS_FOGSTART,
    RS_FOGEND,
    RS_FOGTABLEMODE,
    RS_FOGVERTEXMODE,
    RS_COUNT
};

enum StageState {
    TSS_COLOROP,
    TSS_COLORARG1,
    TSS_COLORARG2,
    TSS_ALPHAOP,
    TSS_ALPHAARG1,
    TSS_ALPHAARG2,
    TSS_ADDRESSU,
    TSS_ADDRESSV,
    TSS_MINFILTER,
    TSS_MAGFILTER,
    TSS_MIPFILTER,
    TSS_TEXCOORDINDEX,
    TSS_COUNT
};

// State values.
constexpr uint32_t TOP_DISABLE = 1, TOP_SELECTARG1 = 2, TOP_SELECTARG2 = 3, TOP_MODULATE = 4;
constexpr uint32_t TA_DIFFUSE = 0, TA_CURRENT = 1, TA_TEXTURE = 2;
constexpr uint32_t TADDRESS_WRAP = 1, TADDRESS_CLAMP = 3;
constexpr uint32_t TEXF_NONE = 0, TEXF_POINT = 1, TEXF_LINEAR = 2;
constexpr uint32_t BLEND_ONE = 2, BLEND_SRCALPHA = 5, BLEND_INVSRCALPHA = 6;
constexpr uint32_t SHADE_FLAT = 1, SHADE_GOURAUD = 2;
constexpr uint32_t CULL_NONE = 1;
constexpr uint32_t CMP_LESSEQUAL = 4, CMP_GREATER = 5;
constexpr uint32_t FOG_NONE = 0;
constexpr uint32_t MCS_MATERIAL = 0, MCS_COLOR1 = 1, MCS_COLOR2 = 2;

struct DisplayMode {
    int width, height, refreshRate, format;
};

struct DeviceCaps {
    uint32_t textureCaps;
    uint32_t textureOpCaps;
    int maxTextureWidth, maxTextureHeight;
};

struct PresentParams {
    int backBufferWidth, backBufferHeight, backBufferFormat, backBufferCount;
    int multiSampleType, swapEffect;
    HWND deviceWindow;
    int windowed, enableAutoDepthStencil, autoDepthStencilFormat;
    uint32_t flags;
    int fullScreenRefreshRate, presentationInterval;
};

struct Viewport {
    int x, y, width, height;
    float minZ, maxZ;
};

// The one vertex layout the renderer streams (XYZRHW | DIFFUSE | SPECULAR | TEX1, 32 bytes).
struct Vertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
};

struct LockedRect {
    int pitch;
    void* bits;
};

class Texture;
class VertexBuffer;
class IndexBuffer;
class Device;

// A 256 x 256 texture (one level) in any of the seven formats; locking gives its raw texels.
// The texels are held in one form at a time: as A8R8G8B8 for drawing, or, while a page in another format is
// being written, in that format. A page filled by many sprites at start-up is converted once, when it is
// first drawn.
class Texture {
  public:
    int format() const { return format_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int32_t lockRect(LockedRect* out);
    int32_t unlockRect();
    void release();

    // For the rasterizer: the texels as A8R8G8B8.
    const uint32_t* argb();
    // Bytes of texels held now (tests).
    size_t heldBytes() const;

  private:
    friend class Device;
    Texture(int w, int h, int format);
    ~Texture();
    size_t texels() const { return size_t(width_) * height_; }
    bool drawnAsIs() const;  // the format's texels are already A8R8G8B8 in memory
    int width_, height_, format_, bytesPerPixel_;
    uint32_t* argb_ = nullptr;  // the drawing form, or null
    uint8_t* raw_ = nullptr;    // the texels in their own format while written, or null
    bool locked_ = false;
};

class VertexBuffer {
  public:
    int32_t lock(int offset, int size, uint8_t** data, uint32_t flags);
    int32_t unlock();
    void release();
    int size() const { return size_; }
    const uint8_t* data() const { return data_; }

  private:
    friend class Device;
    explicit VertexBuffer(int size);
    ~VertexBuffer();
    int size_;
    uint8_t* data_;
    bool locked_ = false;
};

class IndexBuffer {
  public:
    int32_t lock(int offset, int size, uint8_t** data, uint32_t flags);
    int32_t unlock();
    void release();
    const uint16_t* indices() const { return reinterpret_cast<const uint16_t*>(data_); }
    int count() const { return size_ / 2; }

  private:
    friend class Device;
    explicit IndexBuffer(int size);
    ~IndexBuffer();
    int size_;
    uint8_t* data_;
    bool locked_ = false;
};

struct RasterContext;
class Presenter;

class Device {
  public:
    int32_t testCooperativeLevel();
    int32_t createTexture(int w, int h, int levels, uint32_t usage, int format, int pool, Texture** out);
    int32_t createVertexBuffer(int size, uint32_t usage, uint32_t fvf, int pool, VertexBuffer** out);
    int32_t createIndexBuffer(int size, uint32_t usage, int format, int pool, IndexBuffer** out);
    int32_t beginScene();
    int32_t endScene();
    int32_t clear(int rectCount, const RECT* rects, uint32_t flags, uint32_t colour, float z,
                  uint32_t stencil);
    int32_t setViewport(const Viewport& vp);
    int32_t setRenderState(RenderState state, uint32_t value);
    int32_t setTextureStageState(int stage, StageState state, uint32_t value);
    int32_t setTexture(int stage, Texture* texture);
    int32_t setVertexShader(uint32_t fvf);
    int32_t setStreamSource(int stream, VertexBuffer* vb, int stride);
    int32_t setIndices(IndexBuffer* ib, int baseVertex);
    int32_t drawIndexedPrimitive(int type, int minIndex, int numVertices, int startIndex, int primCount);
    int32_t drawPrimitive(int type, int startVertex, int primCount);
    int32_t present(const RECT* src, const RECT* dst, HWND window, const void* dirty);
    void release();

    // Back-buffer read-back: width x height pixels 0xAARRGGBB (alpha 0xFF), row-major, top-down.
    const uint32_t* frame();
    // The same pixels for drawing over them outside the draw calls (the debug text).
    uint32_t* frameForOverlay();
    int frameWidth() const;
    int frameHeight() const;
    const PresentParams& presentParams() const { return params_; }
    // How many device calls changed state (tests check that the renderer's cache spares them).
    int stateCalls() const { return stateCalls_; }
    int drawCalls() const { return drawCalls_; }

    ~Device();

  private:
    friend class Direct3D;
    friend class Texture;
    friend class VertexBuffer;
    friend class IndexBuffer;
    friend void deviceSetRenderThreads(int);
    friend void deviceSetRedrawRepeats(bool);
    friend double deviceFrameDueMs();
    friend double deviceShownAtMs();
    explicit Device(const PresentParams& pp);
    void presentToWindow();

    PresentParams params_;
    RasterContext* raster_;
    uint32_t renderStates_[RS_COUNT] = {};
    uint32_t stageStates_[2][TSS_COUNT] = {};
    Texture* textures_[2] = {};
    VertexBuffer* stream_ = nullptr;
    IndexBuffer* indices_ = nullptr;
    int baseVertex_ = 0;
    uint32_t fvf_ = 0;
    bool inScene_ = false;
    int stateCalls_ = 0, drawCalls_ = 0;
    // Presenting through SDL (only with a real window).
    Presenter* presenter_ = nullptr;
    uint64_t presentedChanges_ = ~uint64_t(0);  // the frame's change count at the last present
};

class Direct3D {
  public:
    int32_t getAdapterDisplayMode(int adapter, DisplayMode* mode);
    int32_t getDeviceCaps(int adapter, DeviceCaps* caps);
    int32_t checkDeviceFormat(int adapter, int adapterFormat, uint32_t usage, int format);
    int32_t createDevice(int adapter, HWND window, uint32_t behaviour, PresentParams* pp, Device** out);
    void release();
};

// The device library: "loading" it can fail (tests simulate a machine without it).
bool deviceLibraryLoad();
void deviceLibraryFree();
// Null when the SDK version is not the one we speak (120).
Direct3D* direct3DCreate(uint32_t sdkVersion);

// What the simulated adapter reports; tests change it to walk the renderer's fallbacks.
struct AdapterConfig {
    bool libraryPresent = true;
    bool desktopFromSystem = true;  // ask SDL for the desktop mode when its video is running
    bool createSucceeds = true;     // false: direct3DCreate returns null
    DisplayMode desktop = {640, 480, 60, FMT_X8R8G8B8};
    uint32_t textureCaps = PTEXTURECAPS_ALPHA;
    uint32_t textureOpCaps = 0x1 | 0x2 | 0x4 | TEXOPCAPS_MODULATE | TEXOPCAPS_ADD;
    uint32_t textureFormats = ~0u;   // bit (format - 20) set: usable as a texture
    uint32_t backBufferFormats = 0;  // extra full-screen back-buffer formats besides the desktop's
    int maxRefreshRate = 0;          // full-screen refresh rates above this are refused (0: desktop rate)
};
AdapterConfig& adapterConfig();
// Threads that rasterize a frame (1 or 2, in horizontal bands); 2 by default on machines with two cores.
void deviceSetRenderThreads(int threads);
// On: a frame repeating the last one is drawn again all the same (benches timing one scene); off by
// default, when such a frame is left as it stands.
void deviceSetRedrawRepeats(bool on);
// When the live device's next frame is due to begin, paced to the display (ms on the performance counter);
// -1 when unknown (no device, no window, or before its first present).
double deviceFrameDueMs();
// When the live device last showed a frame in the window (same clock), -1 when it never did.
double deviceShownAtMs();
// Lose the current device as a full-screen switch away would (tests).
void deviceSimulateLoss();
// The device most recently created and not released (tests).
Device* currentDevice();

}  // namespace plat
