# The two entry points: `make play` and `make test`. Everything else is CMake.
JOBS ?= $(shell nproc)

.PHONY: deps release debug play test bench clean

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

clean:
	rm -rf build
