# Thin wrapper over CMake. A fresh machine needs only `make play` or `make test`.
BUILD   := build
SAN     := build/san
CMAKE   := cmake
GEN     := -G Ninja
JOBS    ?= $(shell nproc)

.PHONY: all deps configure build data play test format-check bench clean gallery

all: build

deps:
	@./scripts/install-deps

$(BUILD)/build.ninja: | deps
	$(CMAKE) -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(SAN)/build.ninja: | deps
	$(CMAKE) -S . -B $(SAN) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DSPINDREL_SANITIZE=ON -DSPINDREL_TESTS=ON \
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

# The release build makes the runnable folder and the data pack; the tests are built and run with sanitizers.
test: format-check data $(SAN)/build.ninja
	$(CMAKE) --build $(SAN) -j $(JOBS)
	cd $(SAN) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(CMAKE) --build $(BUILD) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

clean:
	rm -rf $(BUILD)
