#include "config/latin1.h"

#include "base/utf8.h"

namespace {

// Characters translators type often that the fonts lack, shown as the letters closest to them. The
// C1 controls (U+0080..U+009F) are in Latin-1 but have no glyphs, so they are replaced too.
const char* lookAlike(int32_t cp) {
    switch (cp) {
        case 0x2018:
        case 0x2019:
        case 0x201A:
        case 0x2032:
            return "'";
        case 0x201C:
        case 0x201D:
        case 0x201E:
        case 0x2033:
            return "\"";
        case 0x2010:
        case 0x2011:
        case 0x2013:
        case 0x2014:
        case 0x2212:
            return "-";
        case 0x2026:
            return "...";
        case 0x0152:
            return "OE";
        case 0x0153:
            return "oe";
        case 0x2002:
        case 0x2003:
        case 0x2009:
        case 0x200A:
            return " ";
        case 0x2007:
        case 0x202F:
            return "\xA0";  // the narrow spaces before French ! ? : ; keep their line together
        case 0xFEFF:
            return "";
        default:
            return "?";
    }
}

}  // namespace

bool textIsUtf8(const uint8_t* data, size_t size) {
    bool wide = false;
    for (size_t i = 0; i < size && !wide; ++i) wide = data[i] >= 0x80;
    return wide && utf8Valid(data, size);
}

std::string latin1FromUtf8(const char* text, size_t size, std::vector<UnmappedChar>* unmapped) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
    std::string out;
    out.reserve(size);
    int line = 1;
    for (size_t i = 0; i < size;) {
        int length;
        int32_t cp = utf8Next(p + i, size - i, &length);
        const bool first = i == 0;
        i += size_t(length);
        if (cp == '\n') ++line;
        if (cp >= 0 && (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))) {
            out += char(uint8_t(cp));
            continue;
        }
        if (first && cp == 0xFEFF) continue;  // a byte order mark says how the file is written, nothing more
        // A broken sequence in a piece of text (not a whole file, which would be Latin-1) shows as one '?'.
        const char* shown = cp < 0 ? "?" : lookAlike(cp);
        out += shown;
        if (unmapped) unmapped->push_back({line, cp, shown});
    }
    return out;
}

std::string latin1FromFile(const uint8_t* data, size_t size, std::vector<UnmappedChar>* unmapped) {
    if (!textIsUtf8(data, size)) return std::string(reinterpret_cast<const char*>(data), size);
    return latin1FromUtf8(reinterpret_cast<const char*>(data), size, unmapped);
}
