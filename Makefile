# Front door over the CMake presets. `make run` and `make test` install what is missing first.
JOBS ?= $(shell nproc)
# Seconds `make test` fuzzes each target when clang's libFuzzer is there; `make fuzz SECS=N`.
FUZZ_TEST_SECS ?= 60
SECS ?= 600

.PHONY: run test fuzz deps release bench docs dist check-debian-root check-fresh-root clean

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

# The spin edit's API reference: build/release/docs/html/index.html and VYKSpinEdit.qch.
docs: deps
	cmake --preset release
	cmake --build --preset release --target docs

# The release tarball of HEAD from git, without debian/: build/dist/drelmorbar-VERSION.tar.gz.
dist:
	scripts/make-dist

# The Debian packages built in clean Debian 12 roots, with and without the tests, and their
# autopkgtests; needs root and Debian's mirror, takes a while, and is not part of `make test`.
check-debian-root: deps
	scripts/install-deps deps/debian-root-packages.txt
	JOBS=$(JOBS) scripts/check-debian-root

# `make test` in a fresh minimal Debian 12 root that has only make and git: the package list
# brings everything else. Needs root and Debian's mirror.
check-fresh-root: deps
	scripts/install-deps deps/debian-root-packages.txt
	JOBS=$(JOBS) scripts/check-debian-root --make-test

clean:
	rm -rf build
