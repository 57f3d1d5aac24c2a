/*
 * Holds the one set of hooks, null until filled in.
 */
#include "screens/shellcalls.h"

ShellCalls shellCalls;
