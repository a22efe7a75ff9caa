// The process kernel's pools: control blocks, run list, event records, stack pages
// with their owner bytes, and the machine stacks behind the pages.
//
// Stack pages: 256 pages of 4 KiB, handed out as first-fit runs of consecutive
// pages and marked with the owner's type id (255 for type 0). They decide whether
// a process fits, and the run's memory in tsMemoryBlock is the process's work area
// (its lowest address is the stack base given to the creator).
//
// Machine stacks: 32-bit game code fitted its calls into those few pages; 64-bit
// code needs far more. Each page therefore has a machine-stack slot of
// TS_MSTACK_SCALE bytes in one arena reserved at start-up, and a run of pages
// p..p+n-1 runs on the contiguous slots p..p+n-1, with the lowest system page of
// slot p made inaccessible as a guard. The work area lies in another block of
// memory altogether, so an overflowing stack faults on its guard page and can
// reach neither its own work area nor another process's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/Tssvc.h"

extern TCB tsCtrlBlock[TS_MAX_TCB];
extern TCB* tsTCBTable[TS_MAX_TCB];
extern TS_EVENT tsEvents[TS_MAX_EVENT];
extern uint8_t tsMemoryBlock[TS_PAGES * TS_PAGE_SIZE];
extern uint8_t tsMemBlkIndex[TS_PAGES];

// Machine stack bytes per page (the guard page comes out of the lowest slot of a run).
constexpr size_t TS_MSTACK_SCALE = 128 * 1024;

// Event records of the shared pool: takes the first free record (kind 0), or null
// when the pool is dry (reported once per dry spell on the debug output).
TS_EVENT* tsAllocEvent();
// Appends a record to a block's queue.
void tsQueueEvent(TCB* tcb, TS_EVENT* ev);
// Frees every queued record of a block; returns how many there were.
int tsFreeEvents(TCB* tcb);
// Number of free pool records.
int tsFreeEventCount();

// First-fit page run; marks the pages with the owner byte and fills in the block's
// page, size and base fields. Returns 0 when no run is free.
int TSAllocateStack(TCB* tcb, int stackBytes);
void tsFreeStack(TCB* tcb);
// Number of free pages, and the longest free run.
int tsFreePageCount();
int tsLargestFreeRun();

// Owner byte for a type id: the id itself, 255 for 0 (and for ids that do not fit a
// byte, so that a page is never marked with 0 while it is owned).
uint8_t tsOwnerByte(unsigned id);

// The machine stack of a block's page run: [lo, lo + size), guard excluded. Makes
// the guard of the run and lifts guards left inside it by earlier runs. Returns 0
// when the arena could not be reserved.
int tsMachineStack(const TCB* tcb, void** lo, size_t* size);
// The whole arena and the system page size (for the tests).
void tsMachineArena(void** base, size_t* size, size_t* guard);

// Index of a block in tsCtrlBlock, -1 when the pointer is not one of them.
int tsBlockIndex(const TCB* tcb);
