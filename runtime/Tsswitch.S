// The process kernel's own context switch.
//
//   void tsSwitchContext(void** saveSp, void* loadSp)
//
// Saves the callee-saved registers and the floating-point control state on the
// current stack, stores the stack pointer in *saveSp, loads loadSp and restores
// the same set from there, then returns into the other context.
//
//   tsContextStart
//
// Where a new context first returns to: calls start(entry, work) with the three
// values its initial frame placed in callee-saved registers. start never returns.

#if defined(__x86_64__)

// Frame at the saved stack pointer, from low to high addresses:
//   +0  x87 control word (2 bytes, padded to 4)
//   +4  MXCSR (4 bytes), +8 padding
//   +16 r15, +24 r14, +32 r13, +40 r12, +48 rbx, +56 rbp, +64 return address
        .text
        .globl  tsSwitchContext
        .type   tsSwitchContext, @function
        .p2align 4
tsSwitchContext:
        .cfi_startproc
        pushq   %rbp
        .cfi_adjust_cfa_offset 8
        pushq   %rbx
        .cfi_adjust_cfa_offset 8
        pushq   %r12
        .cfi_adjust_cfa_offset 8
        pushq   %r13
        .cfi_adjust_cfa_offset 8
        pushq   %r14
        .cfi_adjust_cfa_offset 8
        pushq   %r15
        .cfi_adjust_cfa_offset 8
        subq    $16, %rsp
        .cfi_adjust_cfa_offset 16
        fnstcw  (%rsp)
        stmxcsr 4(%rsp)
        movq    %rsp, (%rdi)
        movq    %rsi, %rsp
        fldcw   (%rsp)
        ldmxcsr 4(%rsp)
        addq    $16, %rsp
        popq    %r15
        popq    %r14
        popq    %r13
        popq    %r12
        popq    %rbx
        popq    %rbp
        ret
        .cfi_endproc
        .size   tsSwitchContext, .-tsSwitchContext

// Initial frame: r12 = start, r13 = entry, r14 = work; rsp is 16-byte aligned here.
        .globl  tsContextStart
        .type   tsContextStart, @function
        .p2align 4
tsContextStart:
        .cfi_startproc
        .cfi_undefined rip
        xorl    %ebp, %ebp
        movq    %r13, %rdi
        movq    %r14, %rsi
        call    *%r12
        ud2
        .cfi_endproc
        .size   tsContextStart, .-tsContextStart

#elif defined(__aarch64__)

// Frame at the saved stack pointer (176 bytes):
//   +0 x19/x20 ... +80 x29/x30, +96 d8/d9 ... +144 d14/d15, +160 FPCR, +168 padding
        .text
        .globl  tsSwitchContext
        .type   tsSwitchContext, %function
        .p2align 4
tsSwitchContext:
        .cfi_startproc
        sub     sp, sp, #176
        stp     x19, x20, [sp, #0]
        stp     x21, x22, [sp, #16]
        stp     x23, x24, [sp, #32]
        stp     x25, x26, [sp, #48]
        stp     x27, x28, [sp, #64]
        stp     x29, x30, [sp, #80]
        stp     d8, d9, [sp, #96]
        stp     d10, d11, [sp, #112]
        stp     d12, d13, [sp, #128]
        stp     d14, d15, [sp, #144]
        mrs     x9, fpcr
        str     x9, [sp, #160]
        mov     x9, sp
        str     x9, [x0]
        mov     sp, x1
        ldr     x9, [sp, #160]
        msr     fpcr, x9
        ldp     x19, x20, [sp, #0]
        ldp     x21, x22, [sp, #16]
        ldp     x23, x24, [sp, #32]
        ldp     x25, x26, [sp, #48]
        ldp     x27, x28, [sp, #64]
        ldp     x29, x30, [sp, #80]
        ldp     d8, d9, [sp, #96]
        ldp     d10, d11, [sp, #112]
        ldp     d12, d13, [sp, #128]
        ldp     d14, d15, [sp, #144]
        add     sp, sp, #176
        ret
        .cfi_endproc
        .size   tsSwitchContext, .-tsSwitchContext

// Initial frame: x19 = start, x20 = entry, x21 = work, x29 = 0, x30 = here.
        .globl  tsContextStart
        .type   tsContextStart, %function
        .p2align 4
tsContextStart:
        .cfi_startproc
        .cfi_undefined x30
        mov     x29, #0
        mov     x0, x20
        mov     x1, x21
        blr     x19
        brk     #0
        .cfi_endproc
        .size   tsContextStart, .-tsContextStart

#endif

#if defined(__linux__) && defined(__ELF__)
        .section .note.GNU-stack,"",%progbits
#endif
