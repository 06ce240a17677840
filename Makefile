# The two commands of the README:
#   make run    install what is missing, build game, libraries and media, start the game
#   make test   install what is missing, build with AddressSanitizer and UBSan, run every test,
#               then run each fuzz target over its seed corpus; a warning fails either build
#               (make build and make bench only show one: a newer compiler still builds the game)
JOBS ?= $(shell nproc)
# The sanitizer build: light optimisation and line tables only, which the sanitizers' reports
# need, so the whole test build stays quick on a two-core machine.
TEST_FLAGS = -O1 -g1 -DNDEBUG

.PHONY: run test build build-test deps bench clean fuzz fuzz-corpus

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DGM_TESTS=OFF
	cmake --build build -j $(JOBS)

run: build
	cd build/game && ./gravelmoor

build-test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGM_SANITIZE=ON -DGM_BENCH=OFF -DGM_WERROR=ON \
	  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$(TEST_FLAGS)" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$(TEST_FLAGS)"
	cmake --build build-test -j $(JOBS)

test: build-test
	cd build-test && ctest --output-on-failure -j $(JOBS) --timeout 300
	$(MAKE) fuzz-corpus JOBS=$(JOBS)

# The fuzz targets: clang with libFuzzer, in a build folder of their own.
fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGM_FUZZ=ON -DGM_WERROR=ON \
	  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
	cmake --build build-fuzz -j $(JOBS)

# Each fuzz target over its seed corpus once: a check, not a fuzzing campaign.
fuzz-corpus: fuzz
	cd build-fuzz && ctest --output-on-failure -j $(JOBS) --timeout 120

# Builds the benchmarks and runs the whole game under Xvfb (bench/game/game_bench).
bench:
	@scripts/install-deps bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DGM_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	bench/game/game_bench build-bench/game build-bench/bench/libpresent_clock.so

clean:
	rm -rf build build-test build-bench build-fuzz
