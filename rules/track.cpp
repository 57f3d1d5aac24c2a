/*
 * Reads number files into track paths and point lists, and answers questions about positions along
 * a track. loadTrackFile must have filled a path before trackPointAt can find a point on it; the
 * file gives points at a fixed spacing in track units, and the steps computed from them supply the
 * direction. The tunnel and shell functions work only from the values passed in, so they need no
 * loaded path.
 */
#include "rules/track.h"

#include <cstdlib>
#include <cstring>

#include "base/files.h"

namespace {

inline bool isNumberChar(uint8_t c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// Numbers of a text file: any character other than a digit, '.' or '-' separates them, and a number is
// the longest run of those characters from where it starts.
class NumberReader {
  public:
    // The reader owns the loaded buffer and frees it in the destructor, which is why copying is
    // deleted.
    explicit NumberReader(const char* fileName) { size_ = fileLoad(fileName, &data_); }
    ~NumberReader() { delete[] data_; }
    NumberReader(const NumberReader&) = delete;
    NumberReader& operator=(const NumberReader&) = delete;

    bool nextToken(char* out, int capacity) {
        while (pos_ < size_ && !isNumberChar(data_[pos_])) ++pos_;
        if (pos_ >= size_) return false;
        int n = 0;
        while (pos_ < size_ && isNumberChar(data_[pos_])) {
            // Characters beyond the buffer are dropped but still consumed, so the tail of an
            // overlong run is not read as a second number.
            if (n < capacity - 1) out[n++] = char(data_[pos_]);
            ++pos_;
        }
        out[n] = 0;
        return true;
    }
    bool nextInt(int32_t* v) {
        char token[64];
        if (!nextToken(token, sizeof token)) return false;
        // Stops at the first character that cannot continue an integer: "12.5" gives 12, and a
        // lone "-" gives 0.
        long long r = std::strtoll(token, nullptr, 10);
        if (r > INT32_MAX) r = INT32_MAX;
        if (r < INT32_MIN) r = INT32_MIN;
        *v = int32_t(r);
        return true;
    }
    bool nextFloat(double* v) {
        char token[64];
        if (!nextToken(token, sizeof token)) return false;
        *v = std::strtod(token, nullptr);
        return true;
    }

  private:
    uint8_t* data_ = nullptr;
    int32_t size_ = 0;
    int32_t pos_ = 0;
};

// Coordinates far off the screen are kept within 16 bits of pixels, so sums and squares of them stay
// inside 32 and 64 bits.
Fixed12 toFixed(double pixels) {
    if (!(pixels > -32768.0)) pixels = -32768.0;  // also catches NaN
    if (pixels > 32767.0) pixels = 32767.0;
    return Fixed12(pixels * kFxOne);
}

}  // namespace

bool loadTrackFile(TrackPath& path, const char* fileName, int xOffset, int yOffset, int xmul, int ymul,
                   int height) {
    // Emptied first and given its count only once two points are in, so every failure leaves a
    // path that trackPointAt rejects.
    path.pointCount = 0;
    path.step = 0;
    NumberReader in(fileName);
    int32_t count = 0, step = 0;
    if (!in.nextInt(&count) || !in.nextInt(&step)) return false;
    if (count < 0 || step <= 0 || step > kTrackMaxStep) return false;
    if (count > kTrackMaxPoints) count = kTrackMaxPoints;
    int n = 0;
    for (; n < count; ++n) {
        double vx, vy;
        if (!in.nextFloat(&vx) || !in.nextFloat(&vy)) break;
        path.points[n].x = toFixed(vx * xmul + xOffset);
        // The file's y runs upward and is flipped here: with height 480, ymul 1 and no offset, 100
        // becomes 380.
        path.points[n].y = toFixed((height - vy) * ymul + yOffset);
    }
    if (n < 2) return false;
    path.pointCount = int16_t(n);
    path.step = int16_t(step);
    // 64-bit intermediates keep segments longer than 128 pixels exact.
    const int64_t divisor = int64_t(step) * kFxOne;
    for (int k = 1; k < n; ++k) {
        int64_t dx = int64_t(path.points[k].x) - path.points[k - 1].x;
        int64_t dy = int64_t(path.points[k].y) - path.points[k - 1].y;
        // Screen movement per track unit: with step 16, points 32 pixels apart give 8192, which is
        // 2 pixels.
        path.steps[k].x = Fixed12(dx * kFxOne / divisor);
        path.steps[k].y = Fixed12(dy * kFxOne / divisor);
    }
    // No segment ends at point 0, so it borrows the first one's step and the direction stays
    // constant along that segment.
    path.steps[0] = path.steps[1];
    return true;
}

bool trackPointAt(const TrackPath& path, Fixed12 pos, FxPoint* point, FxPoint* dir) {
    if (path.step <= 0) return false;
    // With step 16, position 40 units is 163840; divided by 16 and shifted it gives segment 2, and
    // the remainder gives frac 2048, half way along.
    const int32_t seg = (pos / path.step) >> 12;
    // The last point only ends a segment, since seg + 1 is read below.
    if (seg < 0 || seg >= path.pointCount - 1) return false;
    const Fixed12 frac = (pos - path.step * seg * kFxOne) / path.step;
    const FxPoint& p0 = path.points[seg];
    const FxPoint& p1 = path.points[seg + 1];
    const FxPoint& s0 = path.steps[seg];
    const FxPoint& s1 = path.steps[seg + 1];
    point->x = p0.x + fxMul(p1.x - p0.x, frac);
    point->y = p0.y + fxMul(p1.y - p0.y, frac);
    dir->x = s0.x + fxMul(s1.x - s0.x, frac);
    dir->y = s0.y + fxMul(s1.y - s0.y, frac);
    return true;
}

void trackTunnelLook(const Track& track, Fixed12 pos, bool* visible, uint8_t* size) {
    *visible = true;
    *size = 32;
    // Rounds to the nearest whole unit, the scale tunnels are stored in.
    const int32_t u = (pos + 2048) >> 12;
    for (const Tunnel& tn : track.tunnels) {
        if (tn.finish == 0) break;
        // The size changes over the 8 units outside each mouth: with start 100, unit 95 gives 20
        // and unit 100 gives 0. Where tunnels lie close together, the later one sets the size, but
        // a pearl hidden by either stays hidden.
        if (tn.start - 8 < u && u < tn.finish + 8) {
            if (tn.start < u && u < tn.finish) *visible = false;
            if (u >= tn.finish) *size = uint8_t(4 * (u - tn.finish));
            if (u <= tn.start) *size = uint8_t(4 * (tn.start - u));
        }
    }
}

int trackShellFrame(double fraction) {
    // The shell stays shut up to about 0.8 of the track: 0.9 gives frame 9, and 1.0 gives 18, cut
    // to 17.
    double v = 90.0 * (fraction - 0.8);
    int n = int(v < 0 ? v - 0.5 : v + 0.5);
    if (n < 0) return 0;
    if (n > 17) return 17;
    return n;
}

// The glow takes 17 ticks from 0 to 255 and 17 back. With frame 0 the last branch runs even while
// rising, so a closed shell fades to 0 and stays dark.
void trackShellGlowStep(Track& track) {
    if (track.shellGlowRising && track.shellFrame > 1) {
        track.shellGlow += 15;
        if (track.shellGlow >= 255) {
            track.shellGlow = 255;
            track.shellGlowRising = 0;
        }
    } else if (track.shellGlowRising && track.shellFrame == 1) {
        // held while the shell is barely open
    } else {
        track.shellGlow -= 15;
        if (track.shellGlow <= 0) {
            track.shellGlow = 0;
            track.shellGlowRising = 1;
        }
    }
}

int readPointFile(const char* fileName, int perEntry, int maxEntries, int32_t* out) {
    NumberReader in(fileName);
    int32_t count = 0;
    if (!in.nextInt(&count) || count <= 0) return 0;
    if (count > maxEntries) count = maxEntries;
    int n = 0;
    for (; n < count; ++n) {
        // Entries are gathered here first so that a half-read one never reaches out. This buffer
        // limits perEntry to 8, and out needs room for maxEntries * perEntry integers.
        int32_t v[8];
        int k = 0;
        for (; k < perEntry; ++k)
            if (!in.nextInt(&v[k])) break;
        if (k < perEntry) break;
        std::memcpy(out + n * perEntry, v, sizeof(int32_t) * size_t(perEntry));
    }
    return n;
}
