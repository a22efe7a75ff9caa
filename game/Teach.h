// The teaching (how-to-play) demo.
#pragma once

// Plays the teaching demo: its own match with recorded pad words fed to both
// fighters through their key histories; teachFlag is set while it runs.
void teachDemo();
