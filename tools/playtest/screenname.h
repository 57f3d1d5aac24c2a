#pragma once
// How a script names a screen: by its class's own name, its window name or its layout file, ignoring case.
#include <string>

#include "ui/wnd.h"

// The class name without namespaces: "(anonymous namespace)::FirstScreen" gives "FirstScreen".
std::string screenClassName(const Wnd* w);
// True when `want` is the class's own name, the window's name, or the layout file by its path, its file
// name ("main.ini") or its file name without ending ("main").
bool screenIs(const Wnd* w, const char* want);
