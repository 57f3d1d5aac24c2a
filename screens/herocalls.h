#pragma once
// The screens' calls into the hero, who stands beside the menus and comments on them. Until the hero is
// built nobody sets these hooks and every call does nothing; the hero's start-up fills them in.
struct HeroCalls {
    void (*say)(int state) = nullptr;
    void (*setOffset)(int dx, int dy) = nullptr;
    void (*setGreetingName)(const char* name) = nullptr;
    int (*greeting)() = nullptr;
};
extern HeroCalls heroCalls;

// 0 hides the hero, 1 lets it idle, 2 greets, larger numbers are its comments.
void heroSay(int state);
// Where the hero stands relative to its place in hero.ini (the main menu moves it left).
void heroSetOffset(int dx, int dy);
// The second line of the greeting: the player's name.
void heroSetGreetingName(const char* name);
// 1 while the hero is greeting (the main menu's focus comments wait until it is done).
int heroGreeting();
