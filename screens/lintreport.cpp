#include "screens/lintreport.h"

#include <cstdio>
#include <vector>

#include "platform/msgbox.h"
#include "rules/levellint.h"
#include "screens/captionfit.h"

int lintReport() {
    std::vector<LintProblem> problems = lintGameData();
    // The texts are measured in their fonts on their pictures, which load as the game loads them: a picture
    // that cannot be read says so here, not in a box.
    plat::setMessageBoxHook([&](const char* text, const char* caption) {
        problems.push_back({caption ? caption : "", 0, false, text ? text : ""});
    });
    for (LintProblem& p : textLintProblems()) problems.push_back(std::move(p));
    plat::setMessageBoxHook(nullptr);
    int errors = 0;
    for (const LintProblem& p : problems) {
        printf("%s\n", lintFormat(p).c_str());
        errors += !p.warning;
    }
    printf("lint: %d error(s), %d warning(s)\n", errors, int(problems.size()) - errors);
    return errors == 0 ? 0 : 1;
}
