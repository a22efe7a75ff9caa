// The pad script: both players' pad words per frame from a small text file, fed to
// the frame loop instead of the keyboard and joysticks (tests, CI, replays).
//
// Format (UTF-8 or ASCII text):
//     # a comment runs from '#' to the end of the line; blank lines are ignored
//     FRAME P1WORD P2WORD
// FRAME is the frame number in decimal (0 is the first frame the loop runs);
// P1WORD and P2WORD are pad words in hexadecimal (1 to 4 digits, an optional 0x),
// at most 0xFFFF. A line's words hold from its frame until the next line's frame;
// before the first line both words are 0. Frame numbers must increase from line
// to line. Pad bits: up 1000, right 2000, down 4000, left 8000, weak 10, strong 20,
// start 40, guard 80. Example:
//     0    0    0
//     60   1000 0      # player 1 holds up from frame 60
//     90   0010 8000   # weak attack; player 2 holds left
#pragma once

#include <cstdint>
#include <string>

// Lines longer than this, or files larger than PAD_SCRIPT_MAX_BYTES, are refused.
enum : uint32_t { PAD_SCRIPT_MAX_LINE = 256, PAD_SCRIPT_MAX_BYTES = 16u << 20 };

// Reads and checks a script file; on refusal nothing changes and *err names the
// file, the line and the fault.
bool padScriptLoad(const char* hostPath, std::string* err);
// The same for text already in memory; `name` is used in messages.
bool padScriptParse(const std::string& text, const char* name, std::string* err);
// True while a script is loaded.
bool padScriptActive();
// The words of frame `frame` (0 and 0 before the first line).
void padScriptWords(uint32_t frame, uint32_t* p1, uint32_t* p2);
// Forgets the script (the devices are read again).
void padScriptClear();
