#pragma once
// profile.dat as readable text, for looking at a player's file: every record that is not all zero, field by
// field, exactly as stored (no repairs), plus the file's size when it is not the table's.
#include <cstdint>
#include <string>

std::string profileFileDescribe(const uint8_t* data, int32_t size);
