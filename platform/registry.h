#pragma once
// Per-user settings of the publisher kind: typed values (DWORD or string) under a key path, kept in one
// small text file per key under $XDG_CONFIG_HOME (default ~/.config)/spindrel/registry/.
#include <string>

#include "platform/win32.h"

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;

namespace plat {

struct RegistryKey;

// Opens an existing key below the current user's root ("Software\\Publisher\\Product"); null if missing.
RegistryKey* regOpenKey(const char* subKey);
// Creates the key when it does not exist.
RegistryKey* regCreateKey(const char* subKey);
void regCloseKey(RegistryKey* key);

// Like the classic query: `size` is the buffer size in, the data size out (strings include their zero).
// Returns false when the value is missing or the buffer is too small (then `size` is the size needed).
bool regQueryValue(RegistryKey* key, const char* name, DWORD* type, void* data, DWORD* size);
bool regSetDword(RegistryKey* key, const char* name, DWORD value);
bool regSetString(RegistryKey* key, const char* name, const char* value);

// Where a key's file lives (tests look at it).
std::string regFilePath(const char* subKey);

}  // namespace plat
