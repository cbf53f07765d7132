# A thin front over the CMake presets.
PRESET ?= default
PREFIX ?= /usr/local

.PHONY: all deps build run test asan fuzz package install clean format

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET)

run: build
	scripts/run-program build/$(PRESET)

# Window tests run on a shared machine's X servers: a test that fails is run
# once more, so only a fault that repeats fails the run.
CTEST_RETRY = --repeat until-pass:2

test: deps
	cmake --preset default >/dev/null
	cmake --build --preset default
	ctest --preset default $(CTEST_RETRY)
	cmake --preset asan >/dev/null
	cmake --build --preset asan
	ctest --preset asan $(CTEST_RETRY)
	@$(MAKE) --no-print-directory fuzz

# Fuzzes the core for FUZZ_SECONDS (30 by default): make fuzz FUZZ_SECONDS=600
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz
	ctest --preset fuzz

# PREFIX=DIR installs there; DESTDIR=DIR stages the install under DIR.
install: build
	cmake --install build/$(PRESET) --prefix $(PREFIX)

# The Debian package, built from the optimised build into build/$(PRESET)/.
package: build
	cmake --build --preset $(PRESET) --target package

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
