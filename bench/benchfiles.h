#pragma once
// Scratch level folders the benchmarks write their own levels into.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

inline void writeText(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// A fresh /tmp/<name>_XXXXXX/ with an empty data/ folder; "" when it cannot be made.
inline std::string makeScratchFolder(const char* name) {
    std::string pattern = std::string("/tmp/") + name + "_XXXXXX";
    if (!mkdtemp(&pattern[0])) return "";
    const std::string root = pattern + "/";
    mkdir((root + "data").c_str(), 0755);
    return root;
}
