#pragma once
// What a translator is told about a translation table: the keys the English table has that it lacks (they
// would be shown in English), the keys English does not have (a typing slip: they are never shown), and
// the characters the fonts cannot draw. One line per problem, naming the file.
#include <string>
#include <vector>

std::vector<std::string> translationProblems(const char* language);

// The languages in the data folder: English first, then every data/lang/<code>/ with a table, by code.
std::vector<std::string> languagesPresent();
