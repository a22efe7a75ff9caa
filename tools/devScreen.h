// The developer screens the program starts in place of the master sequence when
// it is given --dev-screen NAME. No path of the game reaches them.
#pragma once

struct DEV_SCREEN {
    const char* name;  // as the option names it
    const char* what;  // one line for the help text
};
constexpr int DEV_SCREENS = 7;
extern const DEV_SCREEN devScreens[DEV_SCREENS];

// The screen an option names, or -1.
int devScreenFind(const char* name);
// Starts screen `index` as the first processes (start-up calls it in place of
// creating the master sequence); false for an unknown screen or when its process
// cannot be made.
bool devScreenStart(int index);

// The debug select's entry: a free process body that sets the debug flag once the
// master sequence, created just before it, has cleared it on its first frame.
void devDebugSelectEntry(void* work);
