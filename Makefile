# The README's two commands. PRESET picks debug, release or asan.
PRESET ?= debug
SECONDS ?= 120
DATA_DIR ?= $(CURDIR)/build/run-data

.PHONY: help run test build configure setup

help:
	@echo "make run        installs what is missing, builds the game alone and plays it headless for SECONDS (120)"
	@echo "make test       installs what is missing, builds and runs every test"
	@echo "make build      installs what is missing, configures and builds"
	@echo "make configure  installs what is missing and configures"
	@echo "make setup      installs the Debian packages the build needs"
	@echo "PRESET=debug|release|asan picks the build (debug); DATA_DIR the game's data folder (build/run-data)"

# What the build says goes to standard error, so that a play's standard output is its summary alone.
setup:
	@scripts/setup >&2

configure: setup
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) >&2

run: configure
	@cmake --build --preset $(PRESET) --target quorbit >&2
	@build/$(PRESET)/apps/quorbit/quorbit play --seconds $(SECONDS) --data-dir $(DATA_DIR)

test: build
	@ctest --preset $(PRESET)
