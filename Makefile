# Front door over the CMake presets. `make run` and `make test` install what is missing first.
JOBS ?= $(shell nproc)
# Seconds `make test` fuzzes each target (it fails without clang's libFuzzer); `make fuzz SECS=N`.
FUZZ_TEST_SECS ?= 60
SECS ?= 600
# The Debian release of check-debian-root and check-fresh-root: bookworm, trixie or sid.
SUITE ?= bookworm

.PHONY: run test fuzz deps run-deps release bench docs dist check-debian-root check-fresh-root \
	check-fresh-root-run check-architectures clean

# Builds only what the demo needs (the window, or the recorder when there is no display), with
# only the packages that needs (deps/debian-run-packages.txt), in a build folder without tests.
run: run-deps
	scripts/run-demo build/run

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
	scripts/fuzz $(FUZZ_TEST_SECS) $(JOBS)

fuzz: deps
	scripts/fuzz $(SECS) $(JOBS)

deps:
	scripts/install-deps

run-deps:
	scripts/install-deps deps/debian-run-packages.txt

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

# The Debian packages built in clean roots of SUITE, with and without the tests, and their
# autopkgtests; needs root and Debian's mirror, takes a while, and is not part of `make test`.
# The roots are made in ROOTS (default build/debian-root/SUITE); BUILDS=nocheck leaves out the
# build with the tests.
check-debian-root: deps
	scripts/install-deps deps/debian-root-packages.txt
	JOBS=$(JOBS) SUITE=$(SUITE) BUILDS="$(BUILDS)" scripts/check-debian-root $(ROOTS)

# `make test` in a fresh minimal root of SUITE that has only make and git: the package lists
# bring everything else. Needs root and Debian's mirror.
check-fresh-root: deps
	scripts/install-deps deps/debian-root-packages.txt
	JOBS=$(JOBS) SUITE=$(SUITE) scripts/check-debian-root --make-test $(ROOTS)

# `make run` in a fresh minimal root of SUITE with make and git: as a user without sudo it fails
# in one line naming the packages; as root it installs the run list only and runs.
check-fresh-root-run: deps
	scripts/install-deps deps/debian-root-packages.txt
	JOBS=$(JOBS) SUITE=$(SUITE) scripts/check-debian-root --make-run $(ROOTS)

# Every source file compiled with Debian's cross compilers for arm64, armhf, ppc64el and s390x
# (against the host's library headers), and linked where it needs only the C and C++ runtimes.
check-architectures: release
	scripts/install-deps deps/cross-compilers.txt
	JOBS=$(JOBS) scripts/check-architectures build/release

clean:
	rm -rf build
