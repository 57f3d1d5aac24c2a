/*
 * Compares and copies C strings with a defined result for null pointers.
 */
#include "base/strings.h"

namespace {
// Only ASCII letters fold, so the order does not depend on the locale.
inline unsigned char fold(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? c - 32 : c;
}
}  // namespace

int strCmpNoCase(const char* a, const char* b) {
    if (!a || !b) return 1;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
    for (;; ++p, ++q) {
        unsigned char x = fold(*p), y = fold(*q);
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
}

void strCopy(char* dst, const char* src, int size) {
    if (!dst || size <= 0) return;
    int i = 0;
    if (src)
        for (; i < size - 1 && src[i]; ++i) dst[i] = src[i];
    // With size 4, "abcdef" becomes "abc"; a null src gives an empty string.
    dst[i] = 0;
}
