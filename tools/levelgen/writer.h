#pragma once
// The level pack as a set of files in memory, built once and then written, compared or reported.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "geometry.h"

struct LevelRow {  // one level of one mode, as the report shows it
    int mode, index;
    std::string geometry;
    double vMaxStart, vMinStart, finishFactor, rush;
    int nElem, colours, tracks;
    double lossSeconds;  // no action from the end of the entry rush, difficulty 2, Finish speeds
};

struct LevelPack {
    std::vector<Geometry> geometries;
    std::vector<LevelRow> rows;
    std::map<std::string, std::string> files;  // path under the data folder -> bytes
};

LevelPack buildLevelPack();
int writeLevelPack(const LevelPack& pack, const std::string& dataDir);
// 0 when every file under dataDir equals the generator's output; lists the differences otherwise.
int checkLevelPack(const LevelPack& pack, const std::string& dataDir);
void printReport(const LevelPack& pack, FILE* out);
