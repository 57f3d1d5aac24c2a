/*
 * Passes the fish switch on to the installed hook.
 */
#include "screens/fishcalls.h"

void (*fishLayerEnableHook)(int on) = nullptr;

void fishLayerEnable(int on) {
    if (fishLayerEnableHook) fishLayerEnableHook(on);
}
