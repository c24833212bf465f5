# Front door over the CMake presets. `make run` and `make test` install what is missing first.
JOBS ?= $(shell nproc)
# Seconds `make test` fuzzes each target when clang's libFuzzer is there; `make fuzz SECS=N`.
FUZZ_TEST_SECS ?= 60
SECS ?= 600

.PHONY: run test fuzz deps release bench clean

# Builds only what the demo needs (the window, or the recorder when there is no display).
run: deps
	scripts/run-demo build/release

test: deps
	cmake --preset core
	cmake --build --preset core -j $(JOBS)
	ctest --preset core -j $(JOBS)
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	scripts/fuzz --if-available $(FUZZ_TEST_SECS) $(JOBS)

fuzz: deps
	scripts/fuzz $(SECS) $(JOBS)

deps:
	scripts/install-deps

release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

bench: release
	scripts/run-benchmarks build/release

clean:
	rm -rf build
