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
# (SDL's D-Bus connection) keep a little until exit; those are suppressed by
# library name in scripts/sanitize/lsan-suppressions.txt, never the game's own
# code. keep-libraries.so makes dlclose a no-op in these runs, so a library SDL
# or Mesa unloads at exit can still be named in a leak report.
SANITIZE_BUILD ?= build-sanitize
# float-cast-overflow and float-divide-by-zero are not part of GCC's "undefined";
# a number converted out of range (money, fuel) is exactly what they catch.
SANITIZE_CHECKS := address,undefined,float-cast-overflow,float-divide-by-zero
SANITIZE_FLAGS := -fsanitize=$(SANITIZE_CHECKS) -fno-omit-frame-pointer \
	-fno-sanitize-recover=undefined,float-cast-overflow,float-divide-by-zero
SANITIZE_KEEP := $(CURDIR)/$(SANITIZE_BUILD)/keep-libraries.so
SANITIZE_ENV := LD_PRELOAD=$(SANITIZE_KEEP) \
	ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:verify_asan_link_order=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/sanitize/lsan-suppressions.txt:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Which tests `make sanitize` runs (a ctest -R pattern); empty for all.
SANITIZE_TESTS ?=

sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DHALTE_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cc -shared -fPIC -O1 -o $(SANITIZE_KEEP) scripts/sanitize/keep-libraries.c
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) --timeout 900 \
	  $(if $(SANITIZE_TESTS),-R '$(SANITIZE_TESTS)')

# libFuzzer builds with clang, every library instrumented for coverage and
# checked by AddressSanitizer and UBSan. FUZZ_RUNS inputs per fuzzer (the
# corpus grows in build-fuzz/corpus, seeded from fuzz/corpus); a crash stops
# the run and leaves the input in build-fuzz.
FUZZ_BUILD ?= build-fuzz
FUZZ_RUNS ?= 100000
FUZZ_FLAGS := -fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer -fno-sanitize-recover=undefined
FUZZERS := controls:controls web_json:web store:store map:map

fuzz:
	@bash scripts/setup-deps fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DHALTE_WERROR=OFF -DHALTE_LIBFUZZER=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_C_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@cd $(FUZZ_BUILD) && for pair in $(FUZZERS); do \
	  name=$${pair%%:*}; seeds=$${pair##*:}; mkdir -p corpus/$$name; \
	  echo "== fuzz_$$name: $(FUZZ_RUNS) runs"; \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ./fuzz/fuzz_$$name -runs=$(FUZZ_RUNS) -max_len=65536 -timeout=10 \
	    -artifact_prefix=$$name- corpus/$$name $(CURDIR)/fuzz/corpus/$$seeds || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-fuzz
