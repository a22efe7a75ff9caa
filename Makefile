# Two commands for people: `make run` and `make test`. CMake does the real work
# in build/; executables land in build/bin/.
#
#   make run            build the game and the data generator only, generate the
#                       stand-in data once, play
#   make test           build everything (tests, benchmarks) and run every test
#                       (KS_SANITIZE=1 adds ASan + UBSan; KS_BENCH=0 builds no
#                       benchmarks)
#   make bench          build the benchmarks and run them
#   make soak           the CPU-against-CPU soak's long form (every fighter against
#                       three others at the weakest and the strongest setting)
#   make moves-sheet    the moves sheet: every special move's frames side by side,
#                       one picture per fighter (FIGHTER=name or all, STAGE=0-15,
#                       into SHEET_DIR, default build/sheets)
#   make close-sheet    the close-up sheet: every fighter in both costumes at the
#                       round start's close-up, in a throw and in the victory shot,
#                       on the night and the day stage (FIGHTER=name or all, into
#                       SHEET_DIR, default build/sheets)
#   make deps           install the Debian packages the build needs
#   make check-no-sdl2  configure and build everything as a machine without
#                       SDL2's development files would (into build-nosdl2/),
#                       print what its configure warns of, and play a few
#                       frames headless
#
# Both run and test install missing Debian packages first (as root), or print
# the apt-get line to run.

BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
KS_SANITIZE ?= 0
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
DATA       ?= $(BUILD)/data
RUN_ARGS   ?=
FIGHTER    ?= all
STAGE      ?= 0
SHEET_DIR  ?= $(BUILD)/sheets

# Debian packages the build, the tests, the fuzzers and the benchmark peers need
# (xvfb and x11-apps: the full-screen check on an X server of its own).
DEB_PKGS = cmake g++ make libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev \
           clang libclang-rt-14-dev zlib1g-dev libosmesa6-dev xvfb x11-apps

ifeq ($(KS_SANITIZE),1)
  SAN_FLAG = -DKS_SANITIZE=ON
else
  SAN_FLAG = -DKS_SANITIZE=OFF
endif
# KS_BENCH=0 leaves the benchmarks out (CI's sanitizer build: they are timed
# only in an optimised build, which `make test` and `make bench` build).
# KS_WERROR=1 makes every compiler warning an error (CI's build and its fuzzers).
KS_WERROR ?= 0
ifeq ($(KS_WERROR),1)
  SAN_FLAG += -DKS_WERROR=ON
endif
KS_BENCH ?= 1
ifeq ($(KS_BENCH),0)
  SAN_FLAG += -DKS_BUILD_BENCH=OFF
else
  SAN_FLAG += -DKS_BUILD_BENCH=ON
endif

.PHONY: all run test bench soak deps configure build game data clean moves-sheet close-sheet check-no-sdl2

all: build

deps:
	@missing=""; \
	for pkg in $(DEB_PKGS); do \
	  dpkg-query -W -f='$${Status}' $$pkg 2>/dev/null | grep -q "ok installed" || missing="$$missing $$pkg"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing || \
	      { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; }; \
	  else \
	    echo "Missing Debian packages. Run:"; \
	    echo "  sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(SAN_FLAG) > $(BUILD).configure.log 2>&1 || \
	  { cat $(BUILD).configure.log; exit 1; }

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what `make run` needs: the game and the data generator, no tests or
# benchmarks, so the window opens as soon as these two are built. One target
# holds both, so that they are built side by side.
game: configure
	cmake --build $(BUILD) -j $(JOBS) --target ks3030-and-mkdata

# The stand-in data folder is made again whenever the generator changes.
data: game
	@if [ ! -f $(DATA)/.stamp ] || [ $(BUILD)/bin/ks3030-mkdata -nt $(DATA)/.stamp ]; then \
	  $(BUILD)/bin/ks3030-mkdata --out $(DATA) && touch $(DATA)/.stamp; \
	fi

run: data
	$(BUILD)/bin/ks3030 --data-dir $(DATA) $(RUN_ARGS)

moves-sheet: data
	@mkdir -p $(SHEET_DIR)
	$(BUILD)/bin/ks3030 --data-dir $(DATA) --config-dir $(BUILD)/sheet-config --moves-sheet $(FIGHTER) \
	  --sheet-stage $(STAGE) --sheet-dir $(SHEET_DIR)

close-sheet: data
	@mkdir -p $(SHEET_DIR)
	$(BUILD)/bin/ks3030 --data-dir $(DATA) --config-dir $(BUILD)/sheet-config --close-sheet $(FIGHTER) \
	  --sheet-dir $(SHEET_DIR)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@if [ -x fuzz/run-short.sh ]; then KS_WERROR=$(KS_WERROR) fuzz/run-short.sh; fi

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

soak: build
	cd $(BUILD) && KS_CPU_SOAK=long tests/test_ai --gtest_filter='CpuSoak.LongForm*'

check-no-sdl2:
	cmake -DSOURCE_DIR=$(CURDIR) -DWORK=$(CURDIR)/$(BUILD)-nosdl2 -DBUILD=ON -DJOBS=$(JOBS) \
	  -P cmake/check_without_sdl2.cmake

clean:
	rm -rf $(BUILD) $(BUILD).configure.log $(BUILD)-nosdl2
