/*
 * Pins sample entries after trigInit fills the tables: 256 entries make a quarter turn, and sine
 * peaks at 4095 while cosine starts at 4096.
 */
#include <gtest/gtest.h>

#include "base/trig.h"

TEST(Trig, TableValuesMatchTheGamesTuning) {
    trigInit();
    struct Case {
        const int32_t* table;
        int index;
        int32_t value;
    } cases[] = {
        {SinTable, 0, 0},       {SinTable, 1, 25},   {SinTable, 128, 2896}, {SinTable, 256, 4095},
        {SinTable, 768, -4095}, {CosTable, 0, 4096}, {CosTable, 256, 0},    {CosTable, 512, -4095},
    };
    for (const Case& c : cases) EXPECT_EQ(c.table[c.index], c.value) << "index " << c.index;
}
