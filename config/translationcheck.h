#pragma once
// What a translator is told about a translation table: the keys the English table has that it lacks (they
// would be shown in English), the keys English does not have (a typing slip: they are never shown), texts
// whose %-placeholders differ from English's, and the characters the fonts cannot draw. Each names the table
// and, where there is one, its line.
#include <string>
#include <vector>

struct TextProblem {
    std::string file;
    int line;  // 0 when it belongs to the whole file
    std::string text;
};

std::vector<TextProblem> translationProblems(const char* language);

// The languages in the data folder: English first, then every data/lang/<code>/ with a table, by code.
std::vector<std::string> languagesPresent();
