#pragma once
// Widgets built from INI sections: the key `type` picks the kind, the other keys its rectangle, pictures,
// caption, font and sounds. Screens create their children with createChild and adopt kinds of their own
// with adoptChild.
class Font;
class Wnd;

// A new, empty widget of the kind `typeName` names (letter case ignored); null when the name is null,
// empty or unknown. It has no parent yet.
Wnd* createWidget(const char* typeName);

// Creates the kind that the section's `type` names and adds it to `parent`: the widget takes the menu font,
// loads itself from the section (with no iniPath it only takes the section as its name), gets `state`
// (stored directly, no sound) and, when `select` >= 0, that select instead of the file's.
// Null when the type is missing or unknown (a layout leaves a widget out that way) or the parent is full.
Wnd* createChild(Wnd* parent, const char* iniPath, const char* section, int state, int select);

// The same for a widget the caller has already constructed. When the parent is full the widget is
// destroyed and null returned, so the caller never owns a half-adopted widget.
Wnd* adoptChild(Wnd* parent, Wnd* w, const char* iniPath, const char* section, int state, int select);

// The font createChild gives every widget; start-up hands it over once the fonts are loaded. Not owned.
void widgetSetMenuFont(Font* font);
Font* widgetMenuFont();
