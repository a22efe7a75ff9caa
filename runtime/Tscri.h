// Context switching of the process kernel: building a process's initial context,
// switching between the scheduler and a process, and the sanitizer annotations
// that go with every switch.
//
// Two mechanisms: the kernel's own switch (Tsswitch.S, x86-64 System V and
// aarch64: callee-saved registers plus the floating-point control state, MXCSR and
// the x87 control word, or FPCR) and the portable makecontext/swapcontext one.
#pragma once

#include "runtime/Tssvc.h"

// Prepares a block's context so that its first resumption enters `entry` with its
// work area as argument, on its machine stack, with a fresh floating-point state,
// and lands in TSTerminateProcess when the entry returns. Returns 0 when the
// machine stack is unavailable.
int TSCreateContext(TCB* tcb, TS_ENTRY entry);

// Scheduler side: runs the block until it yields or ends.
void tsResume(TCB* tcb);
// Process side: back to the scheduler; returns when the block is resumed again.
void tsYieldToScheduler(TCB* tcb);
// Process side: back to the scheduler for good.
[[noreturn]] void tsExitToScheduler(TCB* tcb);

// The block whose code is executing right now (null on the scheduler's stack).
extern TCB* tsRunningTCB;
