#!/usr/bin/env bash
# Short, repeatable runs of every fuzz target: a clang build in build-fuzz/ with
# only the fuzz targets, a seed corpus written by our own writers, then each
# target for a fixed seed and a bounded number of runs. `make test` runs this.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${FUZZ_BUILD:-build-fuzz}
JOBS=${FUZZ_JOBS:-3}
RUNS=${FUZZ_RUNS:-20000}
SECONDS_EACH=${FUZZ_SECONDS:-10}

if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
  echo "fuzz/run-short.sh: clang is not installed; fuzzing skipped"
  exit 0
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' > "$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  echo "fuzz/run-short.sh: clang cannot link libFuzzer (libclang-rt-14-dev missing?); fuzzing skipped"
  exit 0
fi

# Light optimisation and line tables: the runs are short and bounded, and the
# build is most of their cost.
cmake -S . -B "$BUILD" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DKS_FUZZ=ON -DKS_SANITIZE=OFF \
      -DKS_BUILD_TESTS=OFF -DKS_BUILD_BENCH=OFF -DKS_WERROR="${KS_WERROR:-0}" > "$BUILD.configure.log" 2>&1 ||
  { cat "$BUILD.configure.log"; exit 1; }

targets=()
for src in fuzz/*.cpp; do
  targets+=("$(basename "$src" .cpp)")
done
# One goal that depends on every target (fuzz/CMakeLists.txt): named one by one,
# the targets would be built one after the other.
cmake --build "$BUILD" -j "$JOBS" --target ks_fuzz_targets

# One target: its seed corpus, then its bounded run. Its line of the summary
# goes to $work/summary, and a failure leaves $work/failed.
run_target() {
  local t=$1
  local work="$BUILD/fuzz-work/$t"
  rm -rf "$work"
  mkdir -p "$work/corpus"
  # Targets with seeds write them and end; the others just start and stop.
  if ! KS_FUZZ_SEEDS="$work/corpus" "$BUILD/fuzz/fuzz_$t" -runs=0 > "$work/seed.log" 2>&1; then
    { echo "fuzz_$t: writing the seed corpus failed"; cat "$work/seed.log"; } > "$work/summary"
    touch "$work/failed"
    return
  fi
  # -close_fd_mask=2 silences the readers' own messages; libFuzzer and the
  # sanitizers keep reporting.
  # Inputs may grow to the largest seed (a whole opening picture), at least 8 KiB.
  local maxlen=8192 f n
  for f in "$work"/corpus/*; do
    [ -f "$f" ] || continue
    n=$(stat -c %s "$f")
    [ "$n" -gt "$maxlen" ] && maxlen=$n
  done
  if "$BUILD/fuzz/fuzz_$t" -seed=1 -runs="$RUNS" -max_total_time="$SECONDS_EACH" -max_len="$maxlen" \
       -close_fd_mask=2 -artifact_prefix="$work/" "$work/corpus" > "$work/log" 2>&1; then
    echo "fuzz_$t: $(grep -Eo 'Done [0-9]+ runs.*' "$work/log" | tail -n 1 || echo done)" > "$work/summary"
  else
    { echo "fuzz_$t: FAILED (log: $work/log)"; tail -n 60 "$work/log"; } > "$work/summary"
    touch "$work/failed"
  fi
}

# The targets run side by side, as many at once as there are cores to run on
# (FUZZ_PARALLEL); each is bounded by its runs and its seconds alone, so the
# summary reads the same in any order of finishing.
PARALLEL=${FUZZ_PARALLEL:-$(nproc)}
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$PARALLEL" ]; do wait -n || true; done
  run_target "$t" &
done
wait

status=0
for t in "${targets[@]}"; do
  work="$BUILD/fuzz-work/$t"
  cat "$work/summary"
  [ -e "$work/failed" ] && status=1
done
exit $status
