/*
 * Keeps the screens as children of Desktop and does nothing while that is null. A new screen is
 * added before old ones are removed.
 */
#include "ui/screenstack.h"

Wnd* Desktop = nullptr;

int pushScreen(Wnd* s) {
    if (Desktop) Desktop->addChild(s);
    return 1;
}

int showOnly(Wnd* s) {
    if (!Desktop) return 1;
    if (s) Desktop->addChild(s);
    while (Desktop->children[0] && Desktop->children[0] != s) Desktop->removeChild(Desktop->children[0]);
    return 1;
}

int replaceScreen(Wnd* oldScreen, Wnd* newScreen) {
    if (!Desktop) return 1;
    if (newScreen) Desktop->addChild(newScreen);
    Desktop->removeChild(oldScreen);
    if (!newScreen) Desktop->activate();
    return 1;
}
