#pragma once
// Does every text fit where it is shown? Each screen layout of the data folder is built with the widget
// kinds the game uses, every caption that comes from the translation table is measured in the widget's
// own font and box (and inside the framed panel that holds it; the controls page's rows too), the hero's
// lines in its speech cloud, the sliding game messages in their box:
// one problem per text that leaves its place or has a character the font cannot draw, named by file and
// line. Needs the game folder as the working folder (fonts and pictures load); `playtest --lint` runs it.
#include <vector>

#include "rules/lintreport.h"

std::vector<LintProblem> captionFitProblems(const char* language);

// Everything a translator is told, for every language present: the tables' own problems and what does
// not fit.
std::vector<LintProblem> textLintProblems();
