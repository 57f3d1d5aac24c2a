/*
 * Holds a pointer to the start-up's calls without owning them; a null pointer brings the defaults
 * back.
 */
#include "screens/shellcalls.h"

namespace {
ShellCalls defaults;
ShellCalls* handedOver = nullptr;
}  // namespace

void screensSetShell(ShellCalls* calls) {
    handedOver = calls;
}

ShellCalls& shellCalls() {
    return handedOver ? *handedOver : defaults;
}
