# make run    build, stage build/stage/ and start the program there
# make test   build and run every test
# make bench  build and run the benchmarks
PRESET ?= dev
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)

.PHONY: all deps configure build test run stage bench clean

all: build

deps:
	@tools/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

stage: build
	@tools/stage $(BUILD) build/stage

run: stage
	@cd build/stage && ./skorvelan

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target skorvelan_bench
	@$(BUILD)/bench/skorvelan_bench

clean:
	@rm -rf build
