// The four guardians' strips. The moves come first and the attacks after, so the contact sheet shows the
// four creatures side by side.
#include "assets.h"
#include "boss_art.h"

void makeBoss(Pack& pack) {
    struct Guardian {
        const char* name;
        BossStrips (*strips)();
    };
    const Guardian guardians[4] = {
        {"puffer", pufferStrips}, {"hermit", hermitStrips}, {"moray", morayStrips}, {"squid", squidStrips}};
    BossStrips made[4];
    for (int i = 0; i < 4; ++i) made[i] = guardians[i].strips();
    for (int i = 0; i < 4; ++i)
        pack.sprite(std::string("data/boss/") + guardians[i].name + "_move.tga", stackFrames(made[i].move),
                    int(made[i].move.size()));
    for (int i = 0; i < 4; ++i)
        pack.sprite(std::string("data/boss/") + guardians[i].name + "_attack.tga",
                    stackFrames(made[i].attack), int(made[i].attack.size()));
}
