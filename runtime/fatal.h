// The end of the program after an error it cannot go on from (a data file that
// cannot be read, a hit-check buffer overflow): the one way every such error
// leaves, so the player sees the message, the log has it and the exit status
// tells what happened.
#pragma once

// Exit statuses of fatal errors (the README lists every status of the program).
enum : int {
    FATAL_EXIT_READ_ERROR = 2,     // a data file cannot be read or is refused
    FATAL_EXIT_HIT_OVERFLOW = 3,   // a hit-check buffer overflowed
};

// How long the message stays on a real display.
enum FATAL_HOLD {
    FATAL_HOLD_MOMENT,       // three seconds, or until a key, a click or the close box
    FATAL_HOLD_UNTIL_PRESS,  // until player 1 presses something or the window is closed
};

// The caller has recorded its message on screen and the frame's swap. This
// replays and presents that frame (nothing when no device is up), keeps it on a
// real display as `hold` says, writes `logLine` to the debug output and also to
// stderr when the debug output goes elsewhere, shuts the platform down and ends
// the program with `status` at once (quick_exit): output is flushed, but no
// destructor or atexit handler runs, since the error may strike on a process
// stack while the program's own frames still hold what they own.
[[noreturn]] void fatalExit(const char* logLine, int status, FATAL_HOLD hold);

// A line the user must see whatever happens to the debug output (a missing data
// file, a missing sound archive): written to the debug output, and to stderr as
// well when the debug output goes elsewhere. A newline is added.
void reportToUser(const char* line);
