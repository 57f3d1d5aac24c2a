# Thin wrapper over CMake. A fresh machine needs only `make play` or `make test`.
BUILD   := build
SAN     := build/san
TSAN    := build/tsan
FUZZ    := build/fuzz
# make fuzz: seconds per fuzzer (FUZZ_TIME), an optional cap on executions (FUZZ_RUNS, or FUZZ_TOTAL over all
# runs so far), which fuzzers (FUZZERS, default all: ini tga jpeg ...), how many run at once (FUZZ_JOBS) and
# how many processes share each reader's executions (FUZZ_WORKERS).
FUZZ_TIME ?= 60
FUZZERS ?=
FUZZ_RUNS ?=
FUZZ_TOTAL ?=
FUZZ_JOBS ?= 1
FUZZ_WORKERS ?= 1
CMAKE   := cmake
GEN     := -G Ninja
JOBS    ?= $(shell nproc)
VERSION := $(shell sed -n 's/^set.SPINDREL_VERSION \([0-9A-Za-z.~+-]*\).*/\1/p' cmake/version.cmake)
DIST    := $(BUILD)/dist/spindrel-$(VERSION)
# make install: where the tree goes (PREFIX) and the folder it is staged in (DESTDIR, for packagers).
PREFIX  ?= /usr/local
DESTDIR ?=

.PHONY: all deps test-deps configure build data play test format-check layer-check bench dist clean gallery soak harden \
	fuzz-build fuzz install uninstall deb deb-check screenshots

all: build

deps:
	@./scripts/install-deps

test-deps: deps
	@./scripts/install-deps --test

$(BUILD)/build.ninja: | deps
	$(CMAKE) -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(SAN)/build.ninja: | deps
	$(CMAKE) -S . -B $(SAN) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DSPINDREL_SANITIZE=ON -DSPINDREL_TESTS=ON \
	    -DSPINDREL_GAME_DIR=$(abspath $(BUILD))/game

# ThreadSanitizer for the tests whose work spans threads (the sound worker and mixer, the banded raster).
$(TSAN)/build.ninja: | deps
	$(CMAKE) -S . -B $(TSAN) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPINDREL_TSAN=ON -DSPINDREL_TESTS=ON \
	    -DSPINDREL_GAME_DIR=$(abspath $(BUILD))/game

configure: $(BUILD)/build.ninja

build: deps $(BUILD)/build.ninja
	$(CMAKE) --build $(BUILD) -j $(JOBS)

data: build
	$(CMAKE) --build $(BUILD) --target data

play: data
	cd $(BUILD)/game && ./game

# Opens the widget gallery headless, drives every widget and writes build/gallery.png.
gallery: data
	cd $(BUILD) && ./tools/playtest/playtest --script ../tests/e2e/gallery.play
	@echo "wrote $(BUILD)/gallery.png"

format-check: deps
	@./scripts/format-check

# Includes point down the layers only (platform <- base <- config <- gfx, sound <- ui <- rules <- scene <- ...).
layer-check:
	@./scripts/check-layers

# The release build makes the runnable folder and the data pack; the tests are built and run with sanitizers,
# the threaded ones once more under ThreadSanitizer.
test: test-deps format-check layer-check data $(SAN)/build.ninja $(TSAN)/build.ninja
	$(CMAKE) --build $(SAN) -j $(JOBS)
	cd $(SAN) && ctest --output-on-failure -j $(JOBS)
	$(CMAKE) --build $(TSAN) -j $(JOBS) --target test_sound test_gfx
	cd $(TSAN) && ctest --output-on-failure -j $(JOBS) -R '^(sound|gfx)$$'

# The folder a player unpacks (launcher, installer, game) and its archive.
dist: data
	./scripts/make-dist $(BUILD)/game $(DIST)
	tar -C $(dir $(DIST)) --sort=name --owner=0 --group=0 --numeric-owner --mtime=@0 -cf - $(notdir $(DIST)) \
	    | gzip -9n > $(DIST).tar.gz
	@echo "dist: $(DIST) and $(DIST).tar.gz"

# The bot plays every level of every mode under the sanitizers and fails when the live heap grows from
# level to level; then the hardening rounds run. `make test` plays a few levels and runs a few rounds.
soak: data $(SAN)/build.ninja
	$(CMAKE) --build $(SAN) -j $(JOBS) --target playtest
	$(SAN)/tools/playtest/playtest --bot --all --dir $(abspath $(BUILD))/game --report $(abspath $(BUILD))/bot-report.csv; \
	    bot=$$?; $(MAKE) harden && exit $$bot

# A damaged data pack still starts and plays (BROKEN_PACK_ROUNDS rounds, each damaged by its own seed;
# a failing round replays with BROKEN_PACK_ONLY=SEED), and saves killed at random moments leave every file
# whole (KILL_ROUNDS rounds per save).
BROKEN_PACK_ROUNDS ?= 100
KILL_ROUNDS ?= 1000
harden: data $(SAN)/build.ninja
	$(CMAKE) --build $(SAN) -j $(JOBS) --target test_brokenpack test_saves
	BROKEN_PACK_ROUNDS=$(BROKEN_PACK_ROUNDS) $(SAN)/tests/test_brokenpack
	KILL_ROUNDS=$(KILL_ROUNDS) $(SAN)/tests/test_saves

# libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer; needs clang (install-deps --fuzz).
$(FUZZ)/build.ninja:
	@./scripts/install-deps --fuzz
	CC=clang CXX=clang++ $(CMAKE) -S . -B $(FUZZ) $(GEN) -DCMAKE_BUILD_TYPE=Release -DSPINDREL_FUZZ=ON \
	    "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -gline-tables-only" "-DCMAKE_C_FLAGS_RELEASE=-O1 -gline-tables-only"

fuzz-build: $(FUZZ)/build.ninja
	$(CMAKE) --build $(FUZZ) -j $(JOBS) --target fuzzers

# Runs each fuzzer for FUZZ_TIME seconds (or FUZZ_RUNS executions) on its seeds and dictionary, FUZZ_JOBS at a
# time, and prints a line per reader (executions, coverage, findings); new crash inputs land in
# build/fuzz/artifacts/<reader>/ (keep them in tests/fuzz/regress/<reader>/ once the reader is fixed).
fuzz: fuzz-build
	FUZZ_RUNS=$(FUZZ_RUNS) FUZZ_TOTAL=$(FUZZ_TOTAL) FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_WORKERS=$(FUZZ_WORKERS) \
	    ./scripts/fuzz-run $(FUZZ) $(FUZZ_TIME) $(FUZZERS)

# The program as PREFIX/games/spindrel, its data in PREFIX/share/games/spindrel, the desktop entry, metainfo,
# icons and manual page; the data is found from wherever the program lies, so DESTDIR moves nothing.
# build/install_manifest.txt lists what went where, which `make uninstall` (with the same DESTDIR) removes.
install: data
	DESTDIR="$(DESTDIR)" $(CMAKE) --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" $(CMAKE) -DMANIFEST=$(abspath $(BUILD))/install_manifest.txt -P cmake/uninstall.cmake

# The pictures the metainfo lists, drawn headless into build/screenshots/ (they belong where its screenshot
# addresses point).
screenshots: data
	mkdir -p $(BUILD)/screenshots
	cd $(BUILD)/screenshots && $(abspath $(BUILD))/tools/playtest/playtest --script $(abspath packaging/screenshots.play)

# build/deb/spindrel_VERSION_ARCH.deb from the install rules, checked by lintian. The program is built as
# Debian builds its packages (dpkg-buildflags, hardening on) and takes the release build's data pack.
DEBBUILD := $(BUILD)/debbuild
$(DEBBUILD)/build.ninja: | deps
	@./scripts/install-deps --deb
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	CFLAGS="$$(dpkg-buildflags --get CFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	$(CMAKE) -S . -B $(DEBBUILD) $(GEN) -DCMAKE_BUILD_TYPE=None -DSPINDREL_GAME_DIR=$(abspath $(BUILD))/game

deb: data $(DEBBUILD)/build.ninja
	$(CMAKE) --build $(DEBBUILD) -j $(JOBS) --target game
	./scripts/make-deb $(DEBBUILD) $(BUILD)/deb

# The package installed and started in a bare Debian 12 made by debootstrap (build/deb/bookworm, kept).
deb-check: deb
	./scripts/check-deb $(BUILD)/deb

bench: build
	$(CMAKE) --build $(BUILD) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

clean:
	rm -rf $(BUILD)
