#pragma once
// The purchase arithmetic of one upgrade row of the shop: the priced steps, the level bought, what this
// visit bought, and the stars it spends or gives back. The shop's bars draw and take input around it.
#include <cstdint>

struct UpgradeTrack {
    int steps = 0;  // levels offered
    int start = 0;  // price of the first
    int delta = 0;  // each further level costs this much more
    int next = 1;   // 1-based index of the next level to buy; the level owned is next - 1
    int base = 1;   // `next` when the visit began

    int price(int i) const { return start + (i - 1) * delta; }
    int level() const { return next - 1; }
    bool full() const { return next > steps; }
    bool affordable(int32_t stars) const { return !full() && stars >= price(next); }
    // The visit starts with `owned` levels (brought into 0..steps).
    void setLevel(int owned);
    // Buys the next level when there is one and the stars suffice; 1 when bought.
    int buy(int32_t& stars);
    // Gives back what this visit bought; 1 when anything was given back.
    int refund(int32_t& stars);
};
