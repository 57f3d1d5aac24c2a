/*
 * Translates between key names and Windows virtual-key codes in both directions. Letters, digits
 * and F1 to F12 are computed, the other names come from one table, and "vk" plus a number covers
 * the codes without a name. The recorder writes what keyNameOf returns and the script runner reads
 * it with parseKeyName, so for codes 1 to 255 the two must stay inverse.
 */
#include "keynames.h"

#include <cstdio>

#include "config/number.h"
#include "platform/win32.h"

namespace {
// Order matters where two names share a code: keyNameOf returns the first, so VK_RETURN is written
// "enter", though "return" parses too.
const struct {
    const char* name;
    int vk;
} kNames[] = {
    {"enter", VK_RETURN},  {"return", VK_RETURN},   {"escape", VK_ESCAPE},   {"esc", VK_ESCAPE},
    {"space", VK_SPACE},   {"tab", VK_TAB},         {"backspace", VK_BACK},  {"left", VK_LEFT},
    {"right", VK_RIGHT},   {"up", VK_UP},           {"down", VK_DOWN},       {"home", VK_HOME},
    {"end", VK_END},       {"pageup", VK_PRIOR},    {"pagedown", VK_NEXT},   {"insert", VK_INSERT},
    {"delete", VK_DELETE}, {"shift", VK_SHIFT},     {"ctrl", VK_CONTROL},    {"alt", VK_MENU},
    {"pause", VK_PAUSE},   {"lbutton", VK_LBUTTON}, {"rbutton", VK_RBUTTON}, {"mbutton", VK_MBUTTON},
};

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return s;
}
}  // namespace

bool parseKeyName(const std::string& raw, KeyName* out) {
    std::string name = lower(raw);
    KeyName k;
    if (name.rfind("alt+", 0) == 0) {
        k.alt = true;
        name = name.substr(4);
    }
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) {
        // Letter codes are the capital's ASCII code, so "a" (97) gives 65; a digit is its own
        // code.
        k.vk = name[0] >= 'a' ? name[0] - 32 : name[0];
    } else if (name.size() >= 2 && name[0] == 'f' &&
               name.find_first_not_of("0123456789", 1) == std::string::npos) {
        int n = numIntOr(name.c_str() + 1, 1, 12, 0);
        if (n == 0) return false;
        k.vk = VK_F1 + n - 1;
    } else if (name.rfind("vk", 0) == 0 && name.size() > 2 &&
               name.find_first_not_of("0123456789", 2) == std::string::npos) {
        k.vk = numIntOr(name.c_str() + 2, 1, 255, 0);  // any code the table lacks, e.g. the joystick's vk58
    } else {
        for (const auto& n : kNames)
            if (name == n.name) k.vk = n.vk;
    }
    // An unknown name ends here as well, with vk still 0, and *out stays untouched.
    if (k.vk <= 0 || k.vk > 255) return false;
    *out = k;
    return true;
}

std::string keyNameOf(int vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return std::string(1, char(vk >= 'A' ? vk + 32 : vk));
    if (vk >= VK_F1 && vk <= VK_F12) return "f" + std::to_string(vk - VK_F1 + 1);
    for (const auto& n : kNames)
        if (n.vk == vk) return n.name;
    return "vk" + std::to_string(vk);
}
