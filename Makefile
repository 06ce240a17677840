# The two commands of the README:
#   make run    install what is missing, build game, libraries and media, start the game
#   make test   install what is missing, build with AddressSanitizer and UBSan, run every test
JOBS ?= $(shell nproc)

.PHONY: run test build build-test deps bench clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DGM_TESTS=OFF
	cmake --build build -j $(JOBS)

run: build
	cd build/game && ./gravelmoor

build-test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGM_SANITIZE=ON -DGM_BENCH=OFF
	cmake --build build-test -j $(JOBS)

test: build-test
	cd build-test && ctest --output-on-failure -j $(JOBS) --timeout 300

# Builds the benchmarks and runs the whole game under Xvfb (bench/game/game_bench).
bench:
	@scripts/install-deps bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DGM_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	bench/game/game_bench build-bench/game build-bench/bench/libpresent_clock.so

clean:
	rm -rf build build-test build-bench
