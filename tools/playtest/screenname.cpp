#include "screenname.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "base/strings.h"

std::string screenClassName(const Wnd* w) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*w).name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? name.get() : typeid(*w).name();
    // "(anonymous namespace)::FirstScreen" and "game::MainMenu" answer to their own names.
    const size_t colons = full.rfind("::");
    return colons == std::string::npos ? full : full.substr(colons + 2);
}

bool screenIs(const Wnd* w, const char* want) {
    if (!w || !want || !*want) return false;
    if (strCmpNoCase(screenClassName(w).c_str(), want) == 0 || strCmpNoCase(w->name, want) == 0) return true;
    const char* layout = w->layoutFile();
    if (!layout || !*layout) return false;
    // The layout file by its path, its file name ("main.ini") or its file name without ending ("main").
    std::string path = layout;
    for (char& c : path)
        if (c == '\\') c = '/';
    const std::string file = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    const std::string stem = file.substr(0, file.rfind('.'));
    for (const std::string& n : {path, file, stem})
        if (strCmpNoCase(n.c_str(), want) == 0) return true;
    return false;
}
