#pragma once
// Replaces a file's contents whole or not at all: the bytes go to a fresh temporary file in the same
// folder, reach the disk, and are renamed over the target. A symbolic link the player made is written
// through to its target (base/safefile.h gives the rule; any other link is refused), and an existing
// file keeps its permission bits. Anything but a regular file at the target is refused.
#include <cstddef>

namespace plat {

bool saveFileAtomic(const char* path, const void* data, size_t size);

}  // namespace plat
