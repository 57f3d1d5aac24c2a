/*
 * Remembers the latest typed characters so that typedWordIs can test whether they end in a given
 * word, ignoring ASCII case.
 */
#include "base/typedwords.h"

#include <cstring>

namespace {
char typedRing[32];  // 31 characters, oldest first, plus a terminating zero

inline char upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}
}  // namespace

void typedChar(char c) {
    memmove(typedRing, typedRing + 1, 30);
    typedRing[30] = c;
    typedRing[31] = 0;
}

bool typedWordIs(const char* word) {
    if (!word || !*word) return false;
    size_t len = strlen(word);
    if (len > 31) return false;
    // The newest character sits at index 30, so a three-letter word is compared with 28 to 30.
    const char* tail = typedRing + 31 - len;
    for (size_t i = 0; i < len; ++i)
        if (upper(tail[i]) != upper(word[i])) return false;
    return true;
}

void typedReset() {
    memset(typedRing, 0, sizeof typedRing);
}
