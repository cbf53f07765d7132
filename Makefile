# A thin front over the CMake presets.
PRESET ?= default
PREFIX ?= /usr/local

.PHONY: all deps build compile run test test-gtk3 fuzz bench package install clean format expected

# Tests run side by side, each window test on an X server of its own.
# They spend much of their time waiting on the X server, the toolkit and the
# accessibility bus: twice as many as there are cores keep the cores busy.
JOBS ?= $(shell echo $$(( $$(nproc) * 2 )))

all: build

deps:
	@scripts/install-deps

build: deps
	@$(MAKE) --no-print-directory compile

# The build alone, for install and package: they install no packages.
compile:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET)

# Only the program and its catalogues: the test programs come with `make test`.
run: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) --target program
	scripts/run-program build/$(PRESET)

# One preset configured, built and its tests run.
define build_and_test
	cmake --preset $(1) >/dev/null
	cmake --build --preset $(1)
	ctest --preset $(1) --parallel $(JOBS)
endef

# The GTK 2 build, the GTK 3 build, the sanitizers and the fuzzing.
test: deps
	$(call build_and_test,default)
	$(call build_and_test,gtk3)
	$(call build_and_test,asan)
	@$(MAKE) --no-print-directory fuzz

# The GTK 3 build alone: the tests of what links GTK (the windows, the files
# through the dialogs, printing, the program from outside, its package).
# Left out there: the core's and the code sheet's tests, the style check and
# the fuzzing, which never reach GTK; and the sanitizers, which watch the same
# code in both builds but for the toolkit's native_gtk*.cpp.
test-gtk3: deps
	$(call build_and_test,gtk3)

# Fuzzes the core for FUZZ_SECONDS (30 by default), the targets side by side:
# make fuzz FUZZ_SECONDS=600
FUZZ_SECONDS ?= 30
fuzz: deps
	cmake --preset fuzz -DFUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	cmake --build --preset fuzz
	ctest --preset fuzz --parallel $(JOBS)

# Start-up time and memory against the same controls written straight on
# GTK 2, and a bare window: make bench RUNS=31 (starts each); make bench GTK=3
# measures the GTK 3 build against the same on GTK 3. Then the shell's start
# against srec_cat's.
RUNS ?= 21
GTK ?= 2
bench: deps
	bench/startup $(RUNS) $(GTK)
	bench/shell $(RUNS)

# PREFIX=DIR installs there; DESTDIR=DIR stages the install under DIR.
install: compile
	cmake --install build/$(PRESET) --prefix $(PREFIX)

# The Debian packages, corvanecoder (GTK 2) and corvanecoder-gtk3, built by
# dpkg-buildpackage from a copy of the source tree into build/packages/,
# with the tests of their build; DEB_BUILD_OPTIONS=nocheck leaves those out.
package:
	packaging/build-debs build/packages

format:
	tests/check-style --fix

# The expected texts of the reports (tests/expected) written afresh from the
# program, after an intended change: review the diff, then commit it.
expected:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) --target expected

clean:
	rm -rf build
