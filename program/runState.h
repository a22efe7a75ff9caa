// What the program's units share of one run and nobody else reads: the options
// the run was started with and what start-up did, the screenshot's check of a
// frame and the start's data-folder check.
#pragma once

#include "program/mainx.h"

struct KS_RUN {
    KS_OPTIONS opt;
    bool ownPlatform = false;     // start-up brought the platform up (and shuts it down)
    bool screenshotDone = false;  // the screenshot the options asked for is written
};
// This run; start-up sets it, shutdown leaves it.
extern KS_RUN ksRun;

// Writes the screenshot the options asked for once its frame has been presented
// (frame N's image is in the front buffer once N + 1 frames have been).
void ksCheckScreenshot();

// The data folder holds every file the game reads, each whole (its header, the
// sizes and block lengths it states: nothing is decoded); otherwise one message,
// on the terminal and in a box, names the folder and what is wrong with it.
bool ksDataFolderComplete(const KS_OPTIONS& opt);
