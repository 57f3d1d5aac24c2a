#pragma once
// Sound library files: INI files with one section per named sound (or per group of up to eight other
// sections, one of which plays at random), and a section "main" with defaults for the numeric keys.
// The entries are templates in the sound table; sndPlay and sndGet play copies of them by section name.

void sndLoadLib(const char* iniPath);
// Frees the first table entry of every section name of the file.
void sndUnloadLib(const char* iniPath);
