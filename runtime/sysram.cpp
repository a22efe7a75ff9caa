/*
 * Holds the program's single settings block, zeroed before start-up fills it.
 */
#include "runtime/sysram.h"

SYSTEM_RAM systemRam;
