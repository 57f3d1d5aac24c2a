// profile.dat (and the current player in game.ini, from the first input byte): loaded, every upgrade read,
// saved and loaded again. A load repairs what it reads, so the second load must find the same table.
#include <cstdlib>
#include <cstring>

#include "config/ini.h"
#include "fuzz/fuzzinput.h"
#include "rules/profile.h"

FUZZ_TARGET(profile) {
    fuzzing::beginInput();
    iniFreeAll();
    profile = Profile{};
    profileTable = ProfileTable{};
    iCurrentUser = -1;
    iAll_Users = 0;
    const int current = size > 0 ? int(int8_t(data[0])) : -1;
    const std::string ini = "[main]\r\niCurrentUser=" + std::to_string(current) + "\r\niAll_Users=16\r\n";
    fuzzing::writeInput("game.ini", reinterpret_cast<const uint8_t*>(ini.data()), ini.size());
    fuzzing::writeInput("profile.dat", size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);

    profilesLoad();
    if (iAll_Users < 0 || iAll_Users > kProfileCount || iCurrentUser < -1 ||
        (iAll_Users > 0 && iCurrentUser >= iAll_Users))
        abort();
    for (int kind = 0; kind < kUpgradeSlots; ++kind) {
        upgradeLevel(kind);
        for (int mode = 0; mode < kModeCount; ++mode) upgradeValue(kind, mode);
    }
    if (profilesSave() == 1) {
        const ProfileTable saved = profileTable;
        const Profile working = profile;
        profilesLoad();
        if (memcmp(&saved, &profileTable, sizeof saved) != 0 ||
            memcmp(&working, &profile, sizeof working) != 0)
            abort();
    }
    iniFreeAll();
    return 0;
}
