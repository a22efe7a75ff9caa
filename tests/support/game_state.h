// The game's globals as the program starts them, for the fixtures of a test
// program that runs many tests one after the other: the world flags and every
// subsystem's own reset. A fixture calls it, then sets only what its test needs.
// The fighter records and slots, the runtime services (pads, settings block,
// sound) and the process kernel are left to the fixture.
#pragma once

namespace kstest {

// The program's own resetSubsystems (program/mainx.h): worldReset, then the
// resets of the fighter core, the effects, the character animation, the stage
// and camera, the match flow, the special moves, the fighter scripts and the
// tools.
void resetGameState();

// The end of a test that ran the game's processes and drew through a device:
// the processes ended, the scene and the command buffer drawn and released,
// no device, the platform shut down, then resetGameState.
void closeGameSession();

}  // namespace kstest
