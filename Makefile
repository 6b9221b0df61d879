# Quick start: `make run` builds and starts the program, `make test` runs every test.
# Both install the Debian packages the build needs when they are missing.

BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

BUILD_PACKAGES := cmake g++ make pkg-config qt6-base-dev nlohmann-json3-dev libhpdf-dev libpango1.0-dev libcairo2-dev \
	libical-dev
# What the running program needs besides its libraries (the Debian package depends on them too):
# fonts with every emoji and symbol of its texts, the fonts of the PDFs beyond the standard ones
# (Nimbus Sans as Helvetica, Noto for the scripts of most languages, Droid Sans Fallback for
# Chinese and Japanese, Nanum for Korean, Symbola for emoji in outlines), and Qt's German
# translations.
RUNTIME_PACKAGES := fonts-noto-color-emoji fonts-symbola fonts-droid-fallback fonts-dejavu-core \
	fonts-urw-base35 fonts-noto-core fonts-nanum qt6-translations-l10n
TEST_PACKAGES := libgtest-dev libbenchmark-dev poppler-utils qpdf desktop-file-utils appstream groff-base man-db
# Only `make test-sanitize` and `make fuzz` need these: clang and its libFuzzer and sanitizer runtimes.
CLANG_PACKAGES := clang libclang-rt-14-dev
# Only `make package` needs these: dpkg-shlibdeps finds the libraries the package depends on, and
# lintian checks the finished package.
PACKAGE_PACKAGES := dpkg-dev file lintian
# Only `make test-windows` needs these: the MinGW-w64 cross compiler, Wine, and the sources of
# GoogleTest and the JSON headers, which the Windows build compiles itself.
WINDOWS_PACKAGES := cmake make g++-mingw-w64-x86-64-posix wine64 libgtest-dev nlohmann-json3-dev

.PHONY: all deps build run test bench clean test-sanitize fuzz package test-windows

# Installs those of the given Debian packages that are not installed yet.
define install_missing
@missing=""; for p in $(1); do \
  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
done; \
if [ -n "$$missing" ]; then \
  echo "Installing:$$missing"; \
  $(SUDO) apt-get update -qq && \
  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
fi
endef

all: build

deps:
	$(call install_missing,$(BUILD_PACKAGES) $(RUNTIME_PACKAGES) $(TEST_PACKAGES))

# ccache, where installed, makes rebuilds in several checkouts cheap; the build does not need it.
# PROVIANTOR_BUILD_ONCE=1 (set by CI, whose machine may have ccache but never a filled cache) leaves
# it out.
CCACHE_LAUNCHER := $(if $(PROVIANTOR_BUILD_ONCE),,$(shell command -v ccache >/dev/null 2>&1 && \
  echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache))
# Without ccache (a fresh machine, CI) everything is built once: unity builds (sources compiled in
# batches, so no two files of one target may define a helper under the same name) with line tables
# only build in about a third of the time.
# With ccache, each source on its own keeps rebuilds after a change small.
FAST_ONCE := $(if $(CCACHE_LAUNCHER),OFF,ON)
UNITY_ARGS := -DCMAKE_UNITY_BUILD=$(FAST_ONCE) -DCMAKE_UNITY_BUILD_BATCH_SIZE=16
DEBUG_INFO := $(if $(filter ON,$(FAST_ONCE)),-g1,-g)

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $(DEBUG_INFO) -DNDEBUG" \
	  $(UNITY_ARGS) $(CCACHE_LAUNCHER)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/app/proviantor

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@for b in $(BUILD_DIR)/bench/bench_*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; fi; \
	done

clean:
	rm -rf $(BUILD_DIR)

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer in a build folder of
# its own; the first error stops the test that hit it. Extra configure options (such as
# -DPROVIANTOR_BUILD_GUI=OFF) go in SANITIZE_CMAKE_ARGS. Unoptimised code with line tables only
# builds in half the time of -O1 (the tests spend most of their time in Qt, which is optimised
# anyway) while reports still name files and lines; clang, which the fuzz targets need anyway,
# compiles it in a fifth less time than g++. Qt's assertions (Q_ASSERT) are on in this build alone:
# every other build leaves them out.
SANITIZE_BUILD_DIR ?= build-asan
SANITIZE_CMAKE_ARGS ?=
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
# Allocations that fontconfig keeps for Pango's font map, which LeakSanitizer cannot follow.
LSAN_OPTIONS_ALL := suppressions=$(CURDIR)/tests/print/lsan_suppressions.txt

test-sanitize: deps
	$(call install_missing,$(CLANG_PACKAGES))
	@# A folder configured before for another compiler starts afresh rather than keep its settings.
	@if [ -f $(SANITIZE_BUILD_DIR)/CMakeCache.txt ] && \
	  ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' $(SANITIZE_BUILD_DIR)/CMakeCache.txt; then \
	  rm -rf $(SANITIZE_BUILD_DIR); fi
	cmake -S . -B $(SANITIZE_BUILD_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Sanitize -DPROVIANTOR_BUILD_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS_SANITIZE="-O0 -g1" -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS) -DQT_FORCE_ASSERTS" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" \
	  -DCMAKE_SHARED_LINKER_FLAGS="$(SANITIZE_FLAGS)" $(UNITY_ARGS) $(SANITIZE_CMAKE_ARGS)
	cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)
	cd $(SANITIZE_BUILD_DIR) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  LSAN_OPTIONS=$(LSAN_OPTIONS_ALL) ctest --output-on-failure -j $(JOBS)

# The libFuzzer targets of fuzz/, built with clang, each run for FUZZ_SECONDS on a corpus kept in
# the build folder (seeded from fuzz/corpus, which stays untouched). Findings go to
# $(FUZZ_BUILD_DIR)/findings/<target>/.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 20
FUZZ_TARGETS := state_roundtrip decimal_entry number_text search_term state_file_reading print_layout

fuzz: deps
	$(call install_missing,$(CLANG_PACKAGES))
	cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPROVIANTOR_BUILD_FUZZ=ON -DPROVIANTOR_BUILD_TESTS=OFF -DPROVIANTOR_BUILD_GUI=OFF \
	  -DPROVIANTOR_BUILD_PRINT=ON -DPROVIANTOR_BUILD_BENCH=OFF $(UNITY_ARGS)
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD_DIR)/corpus/$$t $(FUZZ_BUILD_DIR)/findings/$$t && \
	  cp fuzz/corpus/$$t/* $(FUZZ_BUILD_DIR)/corpus/$$t/ || exit 1; \
	done
	@# $(JOBS) targets at a time; each one's output goes to its log, shown when it finds something.
	@echo $(FUZZ_TARGETS) | tr ' ' '\n' | xargs -P $(JOBS) -I{} sh -c '\
	  log=$(FUZZ_BUILD_DIR)/findings/{}.log; echo "== fuzz_{} for $(FUZZ_SECONDS) s"; \
	  if LSAN_OPTIONS=$(LSAN_OPTIONS_ALL) $(FUZZ_BUILD_DIR)/fuzz/fuzz_{} -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	       -artifact_prefix=$(FUZZ_BUILD_DIR)/findings/{}/ $(FUZZ_BUILD_DIR)/corpus/{} >$$log 2>&1; \
	  then tail -n 12 $$log; else cat $$log; echo "== fuzz_{} failed"; exit 1; fi'

# The Debian package of the installed program, built in a folder of its own from the program alone
# (no tests, no benchmarks): $(PACKAGE_BUILD_DIR)/proviantor_<version>_<architecture>.deb. lintian
# then checks it, and any warning or error of its fails the target.
PACKAGE_BUILD_DIR ?= build-package
# Debian's hardening, as dpkg-buildflags hands it to every package (fortified C library calls,
# stack protector, relocations read-only and bound at start); the optimisation stays Release's.
PACKAGE_FLAGS := DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP="-g -O2" dpkg-buildflags --get

package:
	$(call install_missing,$(BUILD_PACKAGES) $(PACKAGE_PACKAGES))
	cmake -S . -B $(PACKAGE_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_CXX_FLAGS="$$($(PACKAGE_FLAGS) CPPFLAGS) $$($(PACKAGE_FLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(PACKAGE_FLAGS) LDFLAGS)" \
	  -DPROVIANTOR_PACKAGED=ON -DPROVIANTOR_BUILD_TESTS=OFF -DPROVIANTOR_BUILD_BENCH=OFF $(UNITY_ARGS)
	cmake --build $(PACKAGE_BUILD_DIR) -j $(JOBS)
	rm -f $(PACKAGE_BUILD_DIR)/proviantor_*.deb
	cd $(PACKAGE_BUILD_DIR) && cpack -G DEB
	lintian --fail-on error,warning --display-info $(PACKAGE_BUILD_DIR)/proviantor_*.deb
	@ls $(PACKAGE_BUILD_DIR)/proviantor_*.deb

# The layers without Qt (src/model and its tests) cross-built for 64-bit Windows and run under Wine,
# without a display, in a Wine prefix of the build folder (made while the sources compile). Only
# the needed targets are built, in batches (a unity build) unless ccache keeps the objects, and
# at -O1, which compiles in two thirds of the time of -O3 and runs the tests as fast.
WINDOWS_BUILD_DIR ?= build-windows

test-windows:
	$(call install_missing,$(WINDOWS_PACKAGES))
	cmake -S . -B $(WINDOWS_BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
	  -DPROVIANTOR_BUILD_GUI=OFF -DPROVIANTOR_BUILD_PRINT=OFF -DPROVIANTOR_BUILD_BENCH=OFF $(UNITY_ARGS) $(CCACHE_LAUNCHER)
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS)
	cd $(WINDOWS_BUILD_DIR) && ctest --output-on-failure
