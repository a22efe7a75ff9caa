// Process kernel: cost of a context switch and of a whole frame's pass and sort,
// for the kernel's own switch and for makecontext/swapcontext, in one run.
//
//   SwitchPair/<mechanism>:  one resume of a process and its yield back
//   FramePass64/<mechanism>: TSServeProcess + TSSortProcess over 64 processes
//                            that each yield 1 frame
#include <benchmark/benchmark.h>

#include "runtime/Tscri.h"
#include "runtime/Tsmem.h"
#include "runtime/Tssvc.h"

namespace {

void yieldForever(void*) {
    for (;;) TSNextProcess(1);
}

// A frame's usual shape: take the frame's events (the wake event), yield 1.
void frameLoop(void*) {
    TS_EVENT ev;
    for (;;) {
        while (TSGetEvent(&ev)) {
        }
        TSNextProcess(1);
    }
}

const char* mechanismName(TS_SWITCH_MODE m) { return m == TS_SWITCH_NATIVE ? "native" : "ucontext"; }

bool start(benchmark::State& state, TS_SWITCH_MODE mode) {
    TSInit();
    if (!TSSelectSwitch(mode)) {
        state.SkipWithError("mechanism not available on this machine");
        return false;
    }
    TSInit();
    state.SetLabel(mechanismName(mode));
    return true;
}

void SwitchPair(benchmark::State& state) {
    const auto mode = static_cast<TS_SWITCH_MODE>(state.range(0));
    if (!start(state, mode)) return;
    void* w = TSCreateProcess2(3, yieldForever, 4096, 20, nullptr);
    TCB* t = nullptr;
    for (TCB& b : tsCtrlBlock) {
        if ((b.flag & TCB_USED) && b.stackBase == w) t = &b;
    }
    if (!t) {
        state.SkipWithError("process not created");
        return;
    }
    tsResume(t);  // first entry
    for (auto _ : state) tsResume(t);
    state.SetItemsProcessed(state.iterations());
    state.counters["ns_per_pair"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
    TSInit();
    TSSelectSwitch(TS_SWITCH_NATIVE);
}

void FramePass64(benchmark::State& state) {
    const auto mode = static_cast<TS_SWITCH_MODE>(state.range(0));
    if (!start(state, mode)) return;
    for (int i = 0; i < TS_MAX_TCB; ++i) {
        if (!TSCreateProcess2(3 + i % 40, frameLoop, 4096, 10 + i % 100, nullptr)) {
            state.SkipWithError("process not created");
            return;
        }
    }
    TSServeProcess();
    TSSortProcess();
    int ran = 0;
    for (auto _ : state) {
        ran = TSServeProcess();
        benchmark::DoNotOptimize(TSSortProcess());
    }
    if (ran != TS_MAX_TCB) state.SkipWithError("not every process ran");
    state.SetItemsProcessed(state.iterations() * TS_MAX_TCB);
    TSInit();
    TSSelectSwitch(TS_SWITCH_NATIVE);
}

void mechanisms(benchmark::internal::Benchmark* b) {
    b->ArgName("mechanism");
    b->Arg(TS_SWITCH_NATIVE);
    b->Arg(TS_SWITCH_UCONTEXT);
}

BENCHMARK(SwitchPair)->Apply(mechanisms);
BENCHMARK(FramePass64)->Apply(mechanisms);

}  // namespace

BENCHMARK_MAIN();
