#pragma once
// UTF-8, the encoding SDL hands text over in and most text editors save in.
#include <cstddef>
#include <cstdint>

// The character at `p` (`n` bytes left, n > 0): its code point, and in `length` the bytes it takes. A
// broken sequence (a stray continuation byte, a cut or overlong sequence, a surrogate, beyond U+10FFFF)
// gives -1 with length 1, so a reader can step over it byte by byte.
int32_t utf8Next(const uint8_t* p, size_t n, int* length);

// The whole text decodes without a broken sequence.
bool utf8Valid(const uint8_t* p, size_t n);
