# The README's two commands. PRESET picks debug, release or asan.
PRESET ?= debug
SECONDS ?= 120
DATA_DIR ?= $(CURDIR)/build/run-data

.PHONY: help run test build configure setup

help:
	@echo "make run        installs what is missing, builds and plays the game headless for SECONDS (120)"
	@echo "make test       installs what is missing, builds and runs every test"
	@echo "make build      installs what is missing, configures and builds"
	@echo "make configure  installs what is missing and configures"
	@echo "make setup      installs the Debian packages the build needs"
	@echo "PRESET=debug|release|asan picks the build (debug); DATA_DIR the game's data folder (build/run-data)"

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
