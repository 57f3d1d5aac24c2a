#pragma once
// The one checked reader of numbers in text files. Every reader of a data or settings file converts through
// here, so a value that is missing, not a number, NaN, infinite or out of range becomes the reader's
// documented default instead of undefined behaviour.
#include <cstdint>

// Leading blanks, a sign and decimal digits, like atoi; anything after the digits is ignored.
// False when there are no digits or the number does not fit 32 bits.
bool numParseInt(const char* text, int32_t* out);
// Like atof (strtod rules); false when there is no number or it is NaN, infinite or overflows.
bool numParseFloat(const char* text, double* out);

// The parsed number when it lies in [lo, hi], otherwise `fallback`.
int32_t numIntOr(const char* text, int32_t lo, int32_t hi, int32_t fallback);
double numFloatOr(const char* text, double lo, double hi, double fallback);

// The integer part of `value` when it lies in [lo, hi] (NaN never does), otherwise `fallback`.
int32_t numTruncateOr(double value, int32_t lo, int32_t hi, int32_t fallback);
