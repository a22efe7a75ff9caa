// The ranking screens and the name entry.
#pragma once

struct PL_DATA;

// Loads the ranking table.
void initRankData();
// Name entry of the winner into the ranking; the ranking is saved afterwards.
void nameEntry(PL_DATA* winner);
