#pragma once
// The menus switch the swimming fish behind them on and off. The fish layer sets the hook when it exists;
// until then the call does nothing.
extern void (*fishLayerEnableHook)(int on);

void fishLayerEnable(int on);
