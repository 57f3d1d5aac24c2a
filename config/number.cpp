/*
 * Converts text to numbers in two layers: the parsers return false and leave the output untouched
 * on failure, and numIntOr and numFloatOr turn that failure, or a value outside the caller's
 * range, into the fallback.
 */
#include "config/number.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

bool numParseInt(const char* text, int32_t* out) {
    if (!text) return false;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f') ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (*p < '0' || *p > '9') return false;
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Checked after each digit, so the 64-bit sum cannot overflow however long the text is.
        // 2147483648 is let through because "-2147483648" needs it; without the minus sign it is
        // refused below.
        if (value > int64_t(INT32_MAX) + 1) return false;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return false;
    *out = int32_t(value);
    return true;
}

bool numParseFloat(const char* text, double* out) {
    if (!text) return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value)) return false;
    // Underflow to a tiny number or zero is harmless; only overflow is refused.
    if (errno == ERANGE && std::fabs(value) > 1.0) return false;
    *out = value;
    return true;
}

int32_t numIntOr(const char* text, int32_t lo, int32_t hi, int32_t fallback) {
    int32_t value = 0;
    return numParseInt(text, &value) && value >= lo && value <= hi ? value : fallback;
}

double numFloatOr(const char* text, double lo, double hi, double fallback) {
    double value = 0.0;
    return numParseFloat(text, &value) && value >= lo && value <= hi ? value : fallback;
}

int32_t numTruncateOr(double value, int32_t lo, int32_t hi, int32_t fallback) {
    // Truncating before the range test means 10.9 with hi = 10 passes and gives 10.
    const double whole = std::trunc(value);
    return whole >= double(lo) && whole <= double(hi) ? int32_t(whole) : fallback;
}
