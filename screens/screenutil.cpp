/*
 * Compares widget names and has the hero speak the first listed comment that matches the focused
 * child; a focused child without an entry changes nothing.
 */
#include "screens/screenutil.h"

#include "base/strings.h"
#include "screens/hero.h"
#include "ui/wnd.h"

bool isNamed(const Wnd* w, const char* name) {
    return w && name && strCmpNoCase(w->name, name) == 0;
}

void sayFocusComment(const Wnd& screen, const FocusComment* list) {
    const Wnd* focused = screen.focusedChild();
    if (!focused) return;
    for (const FocusComment* c = list; c->child; ++c)
        if (isNamed(focused, c->child)) {
            heroSay(c->heroState);
            return;
        }
}
