# A thin front over the CMake presets.
PRESET ?= default
PREFIX ?= /usr/local

.PHONY: all deps build compile run test fuzz bench package install clean format

# Tests run side by side, each window test on an X server of its own.
JOBS ?= $(shell nproc)

all: build

deps:
	@scripts/install-deps

build: deps
	@$(MAKE) --no-print-directory compile

# The build alone, for install and package: they install no packages.
compile:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET)

run: build
	scripts/run-program build/$(PRESET)

test: deps
	cmake --preset default >/dev/null
	cmake --build --preset default
	ctest --preset default --parallel $(JOBS)
	cmake --preset asan >/dev/null
	cmake --build --preset asan
	ctest --preset asan --parallel $(JOBS)
	@$(MAKE) --no-print-directory fuzz

# Fuzzes the core for FUZZ_SECONDS (30 by default), the targets side by side:
# make fuzz FUZZ_SECONDS=600
FUZZ_SECONDS ?= 30
fuzz: deps
	cmake --preset fuzz -DFUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	cmake --build --preset fuzz
	ctest --preset fuzz --parallel $(JOBS)

# Start-up time and memory against a bare GTK 2 window: make bench RUNS=31 (pairs)
RUNS ?= 21
bench: deps
	bench/startup $(RUNS)

# PREFIX=DIR installs there; DESTDIR=DIR stages the install under DIR.
install: compile
	cmake --install build/$(PRESET) --prefix $(PREFIX)

# The Debian package, built from the optimised build into build/$(PRESET)/.
package: compile
	cmake --build --preset $(PRESET) --target package

format:
	tests/check-style --fix

clean:
	rm -rf build
