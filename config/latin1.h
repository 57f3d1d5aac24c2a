#pragma once
// The game's texts are 8-bit, one byte per character in the code the fonts are drawn in (Latin-1). Text
// files may come in UTF-8, as editors save them today, or in Latin-1, as they were written before; each
// is converted once, when it is read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A character of a UTF-8 file that Latin-1 has no place for, and what the game shows instead.
struct UnmappedChar {
    int line;  // from 1
    int32_t codePoint;
    std::string shownAs;
};

// The file is read as UTF-8: it decodes without a broken sequence and is not plain ASCII (which reads
// the same either way). Anything else is Latin-1 as it stands.
bool textIsUtf8(const uint8_t* data, size_t size);

// The whole file as the game's text. From UTF-8 a leading byte order mark is dropped and a character
// beyond Latin-1 becomes its nearest look-alike (typographic quotes and dashes, the ellipsis, oe) or '?',
// each listed in `unmapped` when given. Latin-1 comes back unchanged.
std::string latin1FromFile(const uint8_t* data, size_t size, std::vector<UnmappedChar>* unmapped = nullptr);

// One piece of UTF-8 text (a value of a UTF-8 file), converted as above.
std::string latin1FromUtf8(const char* text, size_t size, std::vector<UnmappedChar>* unmapped = nullptr);
