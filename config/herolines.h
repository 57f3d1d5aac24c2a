#pragma once
// The hero's messages by number, each the name of its three lines (NAME1, NAME2, NAME3) in the [hero]
// section of the translation tables; 0 and 8 have none. The hero reads them, the data check knows them.
constexpr int kHeroMessageCount = 38;
extern const char* const kHeroMessageNames[kHeroMessageCount];
