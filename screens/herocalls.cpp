/*
 * Forwards each screen call through the matching hook in heroCalls; with its hook unset,
 * heroGreeting answers 0.
 */
#include "screens/herocalls.h"

HeroCalls heroCalls;

void heroSay(int state) {
    if (heroCalls.say) heroCalls.say(state);
}

void heroSetOffset(int dx, int dy) {
    if (heroCalls.setOffset) heroCalls.setOffset(dx, dy);
}

void heroSetGreetingName(const char* name) {
    if (heroCalls.setGreetingName) heroCalls.setGreetingName(name);
}

int heroGreeting() {
    return heroCalls.greeting ? heroCalls.greeting() : 0;
}
