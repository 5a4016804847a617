# Two commands for a fresh Debian 12 machine: `make run` and `make test`.
BUILD ?= build
CMAKE_FLAGS ?=
ifeq ($(SAN),1)
BUILD := $(BUILD)-san
CMAKE_FLAGS += -DZARN_SANITIZE=ON
endif
PROGRAM := $(BUILD)/app/zarn-creator

.PHONY: all bootstrap configure build run test

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session."; exit 1; fi
	@$(PROGRAM)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure
