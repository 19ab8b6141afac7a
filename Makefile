# The two entry points: `make play` and `make test`. Everything else is CMake.
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 60

.PHONY: deps release debug play test bench fuzz clean

deps:
	@scripts/install-deps

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

play: release
	@scripts/play

test: release debug
	ctest --preset release -j $(JOBS)
	ctest --preset debug -j $(JOBS)

bench: release
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Each fuzz target for FUZZ_SECONDS (not part of `make test`); fails on the first finding.
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
