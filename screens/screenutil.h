#pragma once
// Small pieces every menu screen uses: telling children apart by name and the hero's comment on the
// newly focused child.
class Wnd;

struct FocusComment {
    const char* child;
    int heroState;  // a HeroState
};

// Letter case ignored, as findChild does.
bool isNamed(const Wnd* w, const char* name);
// heroSay with the state listed for the focused child; the list ends with a null name.
void sayFocusComment(const Wnd& screen, const FocusComment* list);
