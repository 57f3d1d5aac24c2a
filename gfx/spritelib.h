#pragma once
// Sprite libraries: INI files naming a set of sprites and fonts, each under its section's name, with
// their alpha images and animation layout. And the graphics dump behind the typed word "grdbgout".

void grLoadSpriteLib(const char* iniPath);
void grUnloadSpriteLib(const char* iniPath);
// Registry lines to the trace and one 24-bit TGA per texture page (000.tga, 001.tga ...) in the
// working folder.
void grDBGOut();
