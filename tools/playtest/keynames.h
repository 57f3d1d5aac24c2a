#pragma once
// Key names of the scripts ("enter", "alt+enter", "f1", "a") and their virtual-key codes.
#include <string>

struct KeyName {
    int vk = 0;
    bool alt = false;
};

// False for a name the scripts do not know.
bool parseKeyName(const std::string& name, KeyName* out);
std::string keyNameOf(int vk);
