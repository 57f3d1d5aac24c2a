#pragma once
// Name comparison used for every kind of name (sections, keys, paths, sprites, sounds, widgets).

// a-z folded to A-Z and nothing else: 0 equal, -1 when a sorts first, 1 otherwise (and when either is null).
int strCmpNoCase(const char* a, const char* b);

// Copies at most size-1 characters and always terminates (size > 0).
void strCopy(char* dst, const char* src, int size);
