/*
 * Holds the constant table that turns a hero message number into the base name of its lines.
 */
#include "config/herolines.h"

// Position is the number, so BACK is 18; inserting or removing an entry renumbers those after it.
// Too few entries still compile, leaving null at the end.
const char* const kHeroMessageNames[kHeroMessageCount] = {
    nullptr,        "MenuHello",       "MenuStart",     "MenuStartNew",  "MenuMode",     "MenuOptions",
    "MenuScores",   "MenuExit",        nullptr,         "MenuResume",    "MenuAbort",    "MenuAdventure",
    "MenuStrategy", "MenuPuzzle",      "MenuEndless",   "MenuHelp",      "MenuDiff",     "MenuClear",
    "BACK",         "OptionsBubble",   "OptionsScreen", "OptionsMusic",  "OptionsSound", "OptionsSensitivity",
    "MenuUpdate",   "OptionsBack",     "MenuGames",     "MenuLoading",   "MenuChgName",  "OtherMode",
    "UpgradeBonus", "SaveNextLev",     "CancelUpgrade", "ClearlUpgrade", "CreatePlayer", "DeletePlayer",
    "SelectLevel",  "OptionsLanguage",
};
