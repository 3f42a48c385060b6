# make play   set up, build and start the game
# make test   set up, build and run every test
# make bench  build and run the benchmarks
# make sanitize  build in build-sanitize with AddressSanitizer and UBSan, run every test
# make fuzz   build the fuzzers with clang and libFuzzer (build-fuzz) and run each for a while
BUILD ?= build
JOBS ?= $(shell nproc)
WERROR := $(if $(CI),ON,OFF)

.PHONY: all deps configure build play test bench sanitize fuzz clean

all: build

deps:
	@bash scripts/setup-deps

configure: deps
	@cmake -S . -B $(BUILD) -DHALTE_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/halte $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benches
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

# Sanitizer builds: GCC instruments differently from the plain build and warns
# where it does not, so these builds keep warnings as warnings. System libraries
# (Mesa, SDL, fontconfig...) leak a little at exit; those are suppressed by
# library name in scripts/lsan-suppressions.txt, never the game's own code.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
SANITIZE_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_init_order=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions.txt:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Which tests `make sanitize` runs (a ctest -R pattern); empty for all.
SANITIZE_TESTS ?=

sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DHALTE_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) --timeout 900 \
	  $(if $(SANITIZE_TESTS),-R '$(SANITIZE_TESTS)')

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-fuzz
