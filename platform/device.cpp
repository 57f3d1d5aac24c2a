// The software device: adapter queries, resources, states, draw calls into an in-memory frame, and
// presenting that frame through SDL when a real window is there.
#include "platform/device.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/present.h"
#include "platform/raster.h"
#include "platform/raster_bands.h"
#include "platform/window.h"

namespace plat {

// What a device draws with: the frame as 32-bit pixels, the viewport and a queue of recorded
// commands. The frame lags behind the draw calls until flush, so code that reads it or writes into
// it directly must flush first.
struct RasterContext {
    std::vector<uint32_t> frame;
    int width = 0, height = 0;
    Viewport viewport{};
    RasterQueue queue{4096};

    uint64_t changes = 0;  // counts anything that may have changed the frame's pixels

    RasterTarget target() { return RasterTarget{frame.data(), width, height}; }
    // Draws what was recorded; needed before anything reads the frame or changes a texture.
    void flush() {
        // Counts a change only when run reports one; presentToWindow relies on this to recognise
        // an unchanged frame.
        if (queue.run(target())) ++changes;
    }
    // Texels changed: a draw repeating the last one would not draw the same pixels.
    void texturesChanged() { queue.forgetLastDraw(); }
    // Pixels written into the frame outside the queue.
    void frameWritten() {
        queue.forgetLastDraw();
        ++changes;
    }
};

namespace {

AdapterConfig config;
bool libraryLoaded = false;
// The one device of the process. Resources reach the raster through it and do without when it is
// null.
Device* liveDevice = nullptr;
bool deviceLost = false;
// hardware_concurrency may return 0 when the count is unknown, which gives one thread.
int renderThreads = std::thread::hardware_concurrency() >= 2 ? 2 : 1;
bool redrawRepeats = false;

// 0 marks a format that textures cannot have; createTexture turns those away before a Texture is
// made.
int bytesPerPixel(int format) {
    switch (format) {
        case FMT_R8G8B8:
            return 3;
        case FMT_A8R8G8B8:
        case FMT_X8R8G8B8:
            return 4;
        case FMT_R5G6B5:
        case FMT_X1R5G5B5:
        case FMT_A1R5G5B5:
        case FMT_A4R4G4B4:
            return 2;
        default:
            return 0;
    }
}

// Widens an n-bit channel to 8 bits by repeating its bits, as display hardware does.
inline uint32_t widen(uint32_t v, int bits) {
    switch (bits) {
        case 1:
            return v ? 255 : 0;
        case 4:
            return v * 17;
        case 5:
            // Copying the top bits into the low ones makes full scale reach 255: 31 becomes 248 |
            // 7 = 255, and 16 becomes 128 | 4 = 132.
            return (v << 3) | (v >> 2);
        case 6:
            return (v << 2) | (v >> 4);
        default:
            return v & 255;
    }
}

// Reads one texel, stored low byte first, as alpha, red, green, blue from the top byte down.
// Formats without alpha come out opaque. The R5G6B5 bytes 00 F8 make 0xF800, whose red is 31, so
// the result is 0xFFFF0000.
uint32_t texelToArgb(int format, const uint8_t* p) {
    switch (format) {
        case FMT_R8G8B8:
            return 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        case FMT_A8R8G8B8:
            return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        case FMT_X8R8G8B8:
            return 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        default:
            break;
    }
    uint32_t w = uint32_t(p[0]) | uint32_t(p[1]) << 8;
    uint32_t a = 255, r, g, b;
    switch (format) {
        case FMT_R5G6B5:
            r = widen(w >> 11, 5), g = widen((w >> 5) & 63, 6), b = widen(w & 31, 5);
            break;
        case FMT_X1R5G5B5:
        case FMT_A1R5G5B5:
            r = widen((w >> 10) & 31, 5), g = widen((w >> 5) & 31, 5), b = widen(w & 31, 5);
            // The single alpha bit becomes 0 or 255; the X1 format keeps the 255 set above.
            if (format == FMT_A1R5G5B5) a = widen(w >> 15, 1);
            break;
        default:  // A4R4G4B4
            a = widen(w >> 12, 4), r = widen((w >> 8) & 15, 4), g = widen((w >> 4) & 15, 4),
            b = widen(w & 15, 4);
            break;
    }
    return a << 24 | r << 16 | g << 8 | b;
}

// The inverse of texelToArgb for texels it made: narrowing keeps a channel's top bits, which widening
// repeated, so a page goes back to the same texels.
void argbToTexel(int format, uint32_t c, uint8_t* p) {
    const uint32_t a = c >> 24, r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    uint32_t w = 0;
    switch (format) {
        case FMT_R8G8B8:
            p[0] = uint8_t(b), p[1] = uint8_t(g), p[2] = uint8_t(r);
            return;
        case FMT_A8R8G8B8:
        case FMT_X8R8G8B8:
            p[0] = uint8_t(b), p[1] = uint8_t(g), p[2] = uint8_t(r);
            p[3] = format == FMT_A8R8G8B8 ? uint8_t(a) : 0;
            return;
        case FMT_R5G6B5:
            w = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
            break;
        case FMT_X1R5G5B5:
        case FMT_A1R5G5B5:
            w = (format == FMT_A1R5G5B5 ? (a >> 7) << 15 : 0) | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
            break;
        default:  // A4R4G4B4
            w = (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4;
            break;
    }
    p[0] = uint8_t(w), p[1] = uint8_t(w >> 8);
}

// Bit 0 of the mask stands for FMT_R8G8B8 and higher bits for the formats after it. The range
// check comes first so that the shift count cannot be negative.
bool supportedTextureFormat(int format) {
    if (format < FMT_R8G8B8 || format > FMT_A4R4G4B4) return false;
    return (config.textureFormats >> (format - FMT_R8G8B8)) & 1;
}

// The system's size replaces the configured one only while SDL video is running. The pixel format
// stays the configured one, and so does the rate when SDL reports 0 for unknown.
DisplayMode desktopMode() {
    DisplayMode m = config.desktop;
    if (config.desktopFromSystem && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_DisplayMode dm;
        if (SDL_GetDesktopDisplayMode(0, &dm) == 0) {
            m.width = dm.w;
            m.height = dm.h;
            if (dm.refresh_rate > 0) m.refreshRate = dm.refresh_rate;
        }
    }
    return m;
}

bool presentsToScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // Null until SDL video is initialised, and then even presentForced cannot bring a picture to
    // the screen.
    if (!driver) return false;
    return (strcmp(driver, "dummy") != 0 && strcmp(driver, "offscreen") != 0) || presentForced();
}

}  // namespace

AdapterConfig& adapterConfig() {
    return config;
}

// From here present and testCooperativeLevel return errors until the device is destroyed. Without
// a device there is nothing to lose, and the flag stays off.
void deviceSimulateLoss() {
    if (liveDevice) deviceLost = true;
}

Device* currentDevice() {
    return liveDevice;
}

// Must succeed before direct3DCreate will return an object; deviceLibraryFree closes that way
// again but leaves a live device alone.
bool deviceLibraryLoad() {
    libraryLoaded = config.libraryPresent;
    return libraryLoaded;
}

void deviceLibraryFree() {
    libraryLoaded = false;
}

Direct3D* direct3DCreate(uint32_t sdkVersion) {
    if (!libraryLoaded || sdkVersion != 120 || !config.createSucceeds) return nullptr;
    // One object serves every caller, which is why Direct3D::release has nothing to free.
    static Direct3D object;
    return &object;
}

// ---- Direct3D ----

int32_t Direct3D::getAdapterDisplayMode(int adapter, DisplayMode* mode) {
    if (adapter != 0 || !mode) return DEV_ERR_INVALIDCALL;
    *mode = desktopMode();
    return DEV_OK;
}

int32_t Direct3D::getDeviceCaps(int adapter, DeviceCaps* caps) {
    if (adapter != 0 || !caps) return DEV_ERR_INVALIDCALL;
    caps->textureCaps = config.textureCaps;
    caps->textureOpCaps = config.textureOpCaps;
    // Matches createTexture, which takes 256 x 256 textures and no other size.
    caps->maxTextureWidth = caps->maxTextureHeight = 256;
    return DEV_OK;
}

int32_t Direct3D::checkDeviceFormat(int adapter, int, uint32_t, int format) {
    if (adapter != 0) return DEV_ERR_INVALIDCALL;
    return supportedTextureFormat(format) ? DEV_OK : DEV_ERR_NOTAVAILABLE;
}

// Checks everything before creating anything, so a refusal leaves no trace but a null in out. The
// order matters: the format check also keeps the shift count of the full-screen test within range.
int32_t Direct3D::createDevice(int adapter, HWND, uint32_t, PresentParams* pp, Device** out) {
    if (adapter != 0 || !pp || !out) return DEV_ERR_INVALIDCALL;
    *out = nullptr;
    if (pp->backBufferWidth <= 0 || pp->backBufferHeight <= 0 || pp->backBufferWidth > 4096 ||
        pp->backBufferHeight > 4096)
        return DEV_ERR_INVALIDCALL;
    // Taken once, so the format and the rate below are compared with the same mode.
    DisplayMode desk = desktopMode();
    // The frame is drawn in 32 bits and shown through a 32- or 16-bit surface; nothing else presents.
    const int f = pp->backBufferFormat;
    if (f != FMT_X8R8G8B8 && f != FMT_R8G8B8 && f != FMT_R5G6B5 && f != FMT_X1R5G5B5)
        return DEV_ERR_NOTAVAILABLE;
    if (!pp->windowed) {
        // Full screen keeps the desktop's mode: its own format at its own (or the default) rate.
        bool formatOk = pp->backBufferFormat == desk.format ||
                        ((config.backBufferFormats >> (pp->backBufferFormat - FMT_R8G8B8)) & 1);
        int maxRate = config.maxRefreshRate ? config.maxRefreshRate : desk.refreshRate;
        // A rate of 0 asks for the default and passes. With no configured maximum and a 60 Hz
        // desktop, 60 is accepted and 75 refused.
        bool rateOk = pp->fullScreenRefreshRate == 0 || pp->fullScreenRefreshRate <= maxRate;
        if (!formatOk || !rateOk) return DEV_ERR_NOTAVAILABLE;
    } else if (pp->backBufferFormat != desk.format) {
        // A window shares the desktop's surface, so it has to use exactly the desktop's format.
        return DEV_ERR_NOTAVAILABLE;
    }
    if (liveDevice) return DEV_ERR_NOTAVAILABLE;  // one device per process
    Device* d = new Device(*pp);
    // Tells the window the size of the picture it shows, which may differ from the window's own
    // size.
    if (pp->deviceWindow) setLogicalSize(pp->deviceWindow, pp->backBufferWidth, pp->backBufferHeight);
    liveDevice = d;
    deviceLost = false;
    *out = d;
    return DEV_OK;
}

void Direct3D::release() {}

// ---- resources ----

Texture::Texture(int w, int h, int format)
    : width_(w), height_(h), format_(format), bytesPerPixel_(bytesPerPixel(format)) {}

Texture::~Texture() {
    delete[] raw_;
    delete[] argb_;
}

bool Texture::drawnAsIs() const {
    return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && format_ == FMT_A8R8G8B8;
}

size_t Texture::heldBytes() const {
    return (argb_ ? texels() * 4 : 0) + (raw_ ? texels() * size_t(bytesPerPixel_) : 0);
}

const uint32_t* Texture::argb() {
    if (!argb_) {
        // The first draw after the texels were written (or of a page never written): converted once, and
        // the written form goes.
        argb_ = new uint32_t[texels()]();
        if (raw_) {
            for (size_t i = 0; i < texels(); ++i) argb_[i] = texelToArgb(format_, raw_ + i * bytesPerPixel_);
            if (!locked_) {  // drawn while still written: both stay until the unlock
                delete[] raw_;
                raw_ = nullptr;
            }
        }
    }
    return argb_;
}

int32_t Texture::lockRect(LockedRect* out) {
    if (!out || locked_) return DEV_ERR_INVALIDCALL;
    if (liveDevice) {
        liveDevice->raster_->flush();  // draws recorded with the old texels come first
        liveDevice->raster_->texturesChanged();
    }
    locked_ = true;
    out->pitch = width_ * bytesPerPixel_;
    if (drawnAsIs()) {
        out->bits = const_cast<uint32_t*>(argb());
        return DEV_OK;
    }
    if (!raw_) {
        raw_ = new uint8_t[texels() * bytesPerPixel_]();
        if (argb_) {
            for (size_t i = 0; i < texels(); ++i) argbToTexel(format_, argb_[i], raw_ + i * bytesPerPixel_);
            delete[] argb_;
            argb_ = nullptr;
        }
    }
    out->bits = raw_;
    return DEV_OK;
}

int32_t Texture::unlockRect() {
    if (!locked_) return DEV_ERR_INVALIDCALL;
    if (liveDevice) {
        liveDevice->raster_->flush();
        liveDevice->raster_->texturesChanged();
    }
    locked_ = false;
    if (raw_ && argb_) {  // a copy made while written is out of date
        delete[] argb_;
        argb_ = nullptr;
    }
    return DEV_OK;
}

// Recorded draws still point at this texture's pixels, so they are run before the destructor frees
// them. Both stages are cleared as well, or a later draw would use a dead texture.
void Texture::release() {
    if (liveDevice) {
        liveDevice->raster_->flush();
        liveDevice->raster_->texturesChanged();  // another texture may come to live at this address
        if (liveDevice->textures_[0] == this) liveDevice->textures_[0] = nullptr;
        if (liveDevice->textures_[1] == this) liveDevice->textures_[1] = nullptr;
    }
    delete this;
}

VertexBuffer::VertexBuffer(int size) : size_(size), data_(new uint8_t[size]()) {}
VertexBuffer::~VertexBuffer() {
    delete[] data_;
}

// Returns a pointer into the buffer itself. Draw calls copy their vertices or draw at once, so
// refilling the buffer cannot alter draws already made and no flush is needed.
int32_t VertexBuffer::lock(int offset, int size, uint8_t** data, uint32_t) {
    if (!data || offset < 0 || size < 0 || offset + size > size_) return DEV_ERR_INVALIDCALL;
    locked_ = true;
    *data = data_ + offset;
    return DEV_OK;
}

int32_t VertexBuffer::unlock() {
    locked_ = false;
    return DEV_OK;
}

void VertexBuffer::release() {
    // Unbinds the buffer, so a later draw fails its check instead of reading freed memory.
    if (liveDevice && liveDevice->stream_ == this) liveDevice->stream_ = nullptr;
    delete this;
}

IndexBuffer::IndexBuffer(int size) : size_(size), data_(new uint8_t[size]()) {}
IndexBuffer::~IndexBuffer() {
    delete[] data_;
}

// Indices are looked up during the draw call, so this buffer too can be refilled straight
// afterwards.
int32_t IndexBuffer::lock(int offset, int size, uint8_t** data, uint32_t) {
    if (!data || offset < 0 || size < 0 || offset + size > size_) return DEV_ERR_INVALIDCALL;
    locked_ = true;
    *data = data_ + offset;
    return DEV_OK;
}

int32_t IndexBuffer::unlock() {
    locked_ = false;
    return DEV_OK;
}

void IndexBuffer::release() {
    if (liveDevice && liveDevice->indices_ == this) liveDevice->indices_ = nullptr;
    delete this;
}

// ---- device ----

Device::Device(const PresentParams& pp) : params_(pp), raster_(new RasterContext) {
    raster_->width = pp.backBufferWidth;
    raster_->height = pp.backBufferHeight;
    raster_->frame.assign(size_t(pp.backBufferWidth) * pp.backBufferHeight, 0xFF000000u);
    raster_->viewport = {0, 0, pp.backBufferWidth, pp.backBufferHeight, 0.f, 1.f};
    raster_->queue.setThreads(renderThreads);
    raster_->queue.setSkipRepeats(!redrawRepeats);
}

Device::~Device() {
    delete presenter_;
    delete raster_;
    // Textures and buffers are not freed here. With liveDevice null, releasing them later skips
    // the raster that is gone.
    if (liveDevice == this) {
        liveDevice = nullptr;
        deviceLost = false;
    }
}

void Device::release() {
    delete this;
}

int32_t Device::testCooperativeLevel() {
    return deviceLost ? DEV_ERR_DEVICENOTRESET : DEV_OK;
}

int32_t Device::createTexture(int w, int h, int levels, uint32_t, int format, int, Texture** out) {
    if (!out) return DEV_ERR_INVALIDCALL;
    *out = nullptr;
    // A level count of 0 or 1 is accepted, and either way the texture has a single level.
    if (w != 256 || h != 256 || levels > 1 || !supportedTextureFormat(format)) return DEV_ERR_INVALIDCALL;
    *out = new Texture(w, h, format);
    return DEV_OK;
}

int32_t Device::createVertexBuffer(int size, uint32_t, uint32_t, int, VertexBuffer** out) {
    if (!out || size <= 0) return DEV_ERR_INVALIDCALL;
    *out = new VertexBuffer(size);
    return DEV_OK;
}

int32_t Device::createIndexBuffer(int size, uint32_t, int format, int, IndexBuffer** out) {
    // Draws read the indices as 16-bit values, so no other index format is taken.
    if (!out || size <= 0 || format != FMT_INDEX16) return DEV_ERR_INVALIDCALL;
    *out = new IndexBuffer(size);
    return DEV_OK;
}

// Draw calls are refused outside a scene, and scenes do not nest.
int32_t Device::beginScene() {
    if (inScene_) return DEV_ERR_INVALIDCALL;
    inScene_ = true;
    return DEV_OK;
}

int32_t Device::endScene() {
    if (!inScene_) return DEV_ERR_INVALIDCALL;
    // Runs what is still queued, so the finished scene is in the frame when this returns.
    raster_->flush();
    inScene_ = false;
    return DEV_OK;
}

// Fills the given rectangles, or the whole viewport when there are none. The fill is queued like a
// draw, which keeps it in order with the draws around it, and it works outside a scene too.
// Without CLEAR_TARGET it succeeds and does nothing.
int32_t Device::clear(int rectCount, const RECT* rects, uint32_t flags, uint32_t colour, float, uint32_t) {
    if (!(flags & CLEAR_TARGET)) return DEV_OK;
    const Viewport& vp = raster_->viewport;
    RECT whole = {vp.x, vp.y, vp.x + vp.width, vp.y + vp.height};
    if (rectCount <= 0 || !rects) {
        rectCount = 1;
        rects = &whole;
    }
    const uint32_t value = colour | 0xFF000000u;
    for (int k = 0; k < rectCount; ++k) {
        // Makes room before push; this can happen in the middle of a call without upsetting the
        // drawing order.
        if (raster_->queue.full()) raster_->flush();
        RasterCommand& c = raster_->queue.push();
        c.kind = RasterCommand::Clear;
        c.colour = value;
        c.state = DrawState{};
        c.state.clipY0 = 0;
        c.state.clipY1 = raster_->height;
        // Cuts the rectangle to both the viewport and the frame: on a 640-wide frame with a full
        // viewport, -10 to 700 becomes 0 to 640.
        c.x0 = std::max<int>(rects[k].left, std::max(vp.x, 0));
        c.y0 = std::max<int>(rects[k].top, std::max(vp.y, 0));
        c.x1 = std::min<int>(rects[k].right, std::min(vp.x + vp.width, raster_->width));
        c.y1 = std::min<int>(rects[k].bottom, std::min(vp.y + vp.height, raster_->height));
    }
    return DEV_OK;
}

int32_t Device::setViewport(const Viewport& vp) {
    ++stateCalls_;
    // Stored as given, even when it reaches outside the frame; clear and resolveState cut it down
    // when they use it.
    raster_->viewport = vp;
    return DEV_OK;
}

// Takes effect with the next draw call. Commands already recorded carry their own copy of the
// state.
int32_t Device::setRenderState(RenderState state, uint32_t value) {
    if (state < 0 || state >= RS_COUNT) return DEV_ERR_INVALIDCALL;
    ++stateCalls_;
    renderStates_[state] = value;
    return DEV_OK;
}

int32_t Device::setTextureStageState(int stage, StageState state, uint32_t value) {
    if (stage < 0 || stage > 1 || state < 0 || state >= TSS_COUNT) return DEV_ERR_INVALIDCALL;
    ++stateCalls_;
    stageStates_[stage][state] = value;
    return DEV_OK;
}

int32_t Device::setTexture(int stage, Texture* texture) {
    if (stage < 0 || stage > 1) return DEV_ERR_INVALIDCALL;
    ++stateCalls_;
    // Only borrowed: the caller keeps ownership, and Texture::release takes the pointer out again.
    textures_[stage] = texture;
    return DEV_OK;
}

int32_t Device::setVertexShader(uint32_t fvf) {
    ++stateCalls_;
    fvf_ = fvf;
    return DEV_OK;
}

int32_t Device::setStreamSource(int stream, VertexBuffer* vb, int stride) {
    // Draws read the buffer as an array of Vertex, so the stride has to match. A null buffer
    // unbinds the stream, whatever the stride.
    if (stream != 0 || (vb && stride != int(sizeof(Vertex)))) return DEV_ERR_INVALIDCALL;
    stream_ = vb;
    return DEV_OK;
}

int32_t Device::setIndices(IndexBuffer* ib, int baseVertex) {
    indices_ = ib;
    // Added to each index at draw time: index 5 with base 100 picks vertex 105.
    baseVertex_ = baseVertex;
    return DEV_OK;
}

namespace {

// Gathers the states a draw depends on into one value that can be stored with its commands. Asking
// the texture for its pixels here is also what triggers their conversion.
DrawState resolveState(const uint32_t* rs, const uint32_t (*tss)[TSS_COUNT], Texture* tex, const Viewport& vp,
                       int frameW, int frameH) {
    DrawState st;
    if (tex) {
        st.texture = tex->argb();
        st.texWidth = tex->width();
        st.texHeight = tex->height();
    }
    st.linear = tss[0][TSS_MAGFILTER] >= TEXF_LINEAR;
    st.clampU = tss[0][TSS_ADDRESSU] != TADDRESS_WRAP;
    st.clampV = tss[0][TSS_ADDRESSV] != TADDRESS_WRAP;
    st.colorOp = tss[0][TSS_COLOROP];
    st.alphaOp = tss[0][TSS_ALPHAOP];
    st.alphaTest = rs[RS_ALPHATESTENABLE] != 0;
    st.alphaRef = rs[RS_ALPHAREF] & 255;
    st.blend = rs[RS_ALPHABLENDENABLE] != 0;
    st.srcBlend = rs[RS_SRCBLEND];
    st.destBlend = rs[RS_DESTBLEND];
    st.specular = rs[RS_SPECULARENABLE] != 0;
    st.gouraud = rs[RS_SHADEMODE] != SHADE_FLAT;
    st.lastPixel = rs[RS_LASTPIXEL] != 0;
    // Limits drawing to the part of the viewport inside the frame: x 600 and width 100 on a
    // 640-wide frame leave 600 to 640.
    st.clipX0 = std::max(vp.x, 0);
    st.clipY0 = std::max(vp.y, 0);
    st.clipX1 = std::min(vp.x + vp.width, frameW);
    st.clipY1 = std::min(vp.y + vp.height, frameH);
    return st;
}

}  // namespace

// Records triangles from the bound buffers. The index range and each resulting vertex number are
// checked before anything is recorded, so a bad call draws nothing at all.
int32_t Device::drawIndexedPrimitive(int type, int minIndex, int numVertices, int startIndex, int primCount) {
    (void)minIndex;
    (void)numVertices;
    if (!inScene_ || type != PT_TRIANGLELIST || !stream_ || !indices_ || primCount <= 0)
        return DEV_ERR_INVALIDCALL;
    if (startIndex < 0 || startIndex + primCount * 3 > indices_->count()) return DEV_ERR_INVALIDCALL;
    const int vertexCount = stream_->size() / int(sizeof(Vertex));
    const Vertex* verts = reinterpret_cast<const Vertex*>(stream_->data());
    const uint16_t* idx = indices_->indices() + startIndex;
    for (int i = 0; i < primCount * 3; ++i)
        if (idx[i] + baseVertex_ < 0 || idx[i] + baseVertex_ >= vertexCount) return DEV_ERR_INVALIDCALL;
    ++drawCalls_;
    const DrawState st = resolveState(renderStates_, stageStates_, textures_[0], raster_->viewport,
                                      raster_->width, raster_->height);
    for (int p = 0; p < primCount; ++p) {
        if (raster_->queue.full()) raster_->flush();
        RasterCommand& c = raster_->queue.push();
        c.state = st;
        // Two triangles sharing an edge the way quads are indexed are kept together as one quad.
        if (p + 1 < primCount && idx[p * 3 + 3] == idx[p * 3 + 1] && idx[p * 3 + 5] == idx[p * 3 + 2]) {
            c.kind = RasterCommand::Quad;
            for (int k : {0, 1, 2}) c.v[k] = verts[idx[p * 3 + k] + baseVertex_];
            c.v[3] = verts[idx[p * 3 + 4] + baseVertex_];
            // The quad has used up two triangles.
            ++p;
        } else {
            c.kind = RasterCommand::Triangle;
            for (int k : {0, 1, 2}) c.v[k] = verts[idx[p * 3 + k] + baseVertex_];
        }
    }
    return DEV_OK;
}

int32_t Device::drawPrimitive(int type, int startVertex, int primCount) {
    if (!inScene_ || type != PT_LINESTRIP || !stream_ || primCount <= 0 || startVertex < 0)
        return DEV_ERR_INVALIDCALL;
    const int vertexCount = stream_->size() / int(sizeof(Vertex));
    // A strip of n lines needs n + 1 vertices: 3 lines read 4.
    if (startVertex + primCount + 1 > vertexCount) return DEV_ERR_INVALIDCALL;
    ++drawCalls_;
    // Lines are drawn at once, not queued, so the draws recorded before them must reach the frame
    // first.
    raster_->flush();
    DrawState st = resolveState(renderStates_, stageStates_, textures_[0], raster_->viewport, raster_->width,
                                raster_->height);
    rasterLineStrip(raster_->target(), st, reinterpret_cast<const Vertex*>(stream_->data()) + startVertex,
                    primCount + 1);
    raster_->frameWritten();
    return DEV_OK;
}

// Finishes the frame and shows it if there is a screen. Without one the call still succeeds, and
// the picture can be read through frame(). A lost device returns before the flush.
int32_t Device::present(const RECT*, const RECT*, HWND window, const void*) {
    if (deviceLost) return DEV_ERR_DEVICELOST;
    raster_->flush();
    if (!window) window = params_.deviceWindow;
    if (window && presentsToScreen()) {
        params_.deviceWindow = window;
        presentToWindow();
    }
    return DEV_OK;
}

void Device::presentToWindow() {
    SDL_Window* win = sdlWindow(params_.deviceWindow);
    if (!win) return;
    // Made at the first present that has a window, so a run without one never needs a presenter.
    if (!presenter_) presenter_ = new Presenter(win, raster_->width, raster_->height);
    // The letterbox comes from what the renderer really draws at, every frame, so a maximised, resized or
    // HiDPI window shows the whole picture.
    int outW = 0, outH = 0;
    presenter_->outputSize(&outW, &outH);
    RECT r = pictureRectForOutput(params_.deviceWindow, outW, outH);
    // A frame nothing has changed since the last present is known to be the one on screen.
    const bool unchanged = raster_->changes == presentedChanges_;
    // Updated after the comparison: if the count was 7 at the last present and is still 7, the
    // frame is passed as unchanged.
    presentedChanges_ = raster_->changes;
    presenter_->present(raster_->frame.data(), r.left, r.top, r.right - r.left, r.bottom - r.top, unchanged);
}

const uint32_t* Device::frame() {
    raster_->flush();
    return raster_->frame.data();
}
uint32_t* Device::frameForOverlay() {
    raster_->flush();
    // Counted as changed in advance, because the caller writes through the pointer after this
    // returns. Ask for it again for each overlay; writes through an old pointer go unnoticed.
    raster_->frameWritten();
    return raster_->frame.data();
}

double deviceFrameDueMs() {
    return liveDevice && liveDevice->presenter_ ? liveDevice->presenter_->frameDueMs() : -1;
}

double deviceShownAtMs() {
    return liveDevice && liveDevice->presenter_ ? liveDevice->presenter_->shownAtMs() : -1;
}

// On means draws that repeat the last one are done again, hence the inverted flag. Applies to the
// live device and to later ones.
void deviceSetRedrawRepeats(bool on) {
    redrawRepeats = on;
    if (liveDevice) liveDevice->raster_->queue.setSkipRepeats(!on);
}

void deviceSetRenderThreads(int threads) {
    // Kept to one or two threads: 0 becomes 1 and 8 becomes 2.
    renderThreads = threads < 1 ? 1 : (threads > 2 ? 2 : threads);
    if (liveDevice) liveDevice->raster_->queue.setThreads(renderThreads);
}
int Device::frameWidth() const {
    return raster_->width;
}
int Device::frameHeight() const {
    return raster_->height;
}

}  // namespace plat
