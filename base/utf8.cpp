/*
 * Decodes one character from its lead byte and the continuation bytes after it; the validity check
 * walks a whole text with that same decoder.
 */
#include "base/utf8.h"

int32_t utf8Next(const uint8_t* p, size_t n, int* length) {
    *length = 1;
    const uint8_t lead = p[0];
    if (lead < 0x80) return lead;
    int more;
    int32_t cp, least;
    if ((lead & 0xE0) == 0xC0) {
        more = 1, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3, cp = lead & 0x07, least = 0x10000;
    } else {
        return -1;
    }
    // n counts the lead byte too: E2 82 with n = 2 fails here, before p[2] is read.
    if (size_t(more) >= n) return -1;
    for (int i = 1; i <= more; ++i) {
        if ((p[i] & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // C1 BF, for example, gives 0x7F, under its least of 0x80.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    *length = more + 1;
    return cp;
}

bool utf8Valid(const uint8_t* p, size_t n) {
    for (size_t i = 0; i < n;) {
        int length;
        if (utf8Next(p + i, n - i, &length) < 0) return false;
        i += size_t(length);
    }
    // Empty text also ends here.
    return true;
}
