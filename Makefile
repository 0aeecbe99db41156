# The README's two commands. PRESET picks debug, release or asan.
PRESET ?= debug
SECONDS ?= 120
DATA_DIR ?= $(CURDIR)/build/run-data

.PHONY: run test build configure setup

setup:
	@scripts/setup

configure: setup
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	@build/$(PRESET)/apps/quorbit/quorbit play --seconds $(SECONDS) --data-dir $(DATA_DIR)

test: build
	@ctest --preset $(PRESET)
