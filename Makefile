# Two commands for a fresh Debian 12 machine: `make run` and `make test`.
BUILD ?= build
CMAKE_FLAGS ?=
# Warnings are errors in CI's build only (.ci/run sets CI=true); stated either way, so that a
# build folder configured by CI does not keep it for a later `make run`.
ifeq ($(CI),true)
CMAKE_FLAGS += -DZARN_WERROR=ON
else
CMAKE_FLAGS += -DZARN_WERROR=OFF
endif
ifeq ($(SAN),1)
BUILD := $(BUILD)-san
CMAKE_FLAGS += -DZARN_SANITIZE=ON
# Only leaks inside third-party libraries are suppressed, by name (see the file).
TEST_ENV := LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
endif
PROGRAM := $(BUILD)/app/zarn-creator

.PHONY: all bootstrap bootstrap-test bootstrap-package configure build display run test package bench fuzz screenshots

all: build

# Each command fetches only what it uses: building and running; the test suite (which checks
# the package too) with its npm packages; packaging.
bootstrap:
	@scripts/bootstrap
bootstrap-test:
	@scripts/bootstrap --test
	@scripts/npm-setup
bootstrap-package:
	@scripts/bootstrap --package

configure: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

# Only the wizard: the tests and benchmarks are built by `make test` and `make bench`. Without a
# display it says so before anything is installed or built.
run: display configure
	@cmake --build $(BUILD) --target zarn-creator
	@$(PROGRAM)

# One line when no display answers (DISPLAY or WAYLAND_DISPLAY unset, or naming no running
# server), before anything is installed or built.
display:
	$(if $(DISPLAY_PROBLEM),$(error make run: $(DISPLAY_PROBLEM)))
DISPLAY_PROBLEM = $(shell scripts/check-display)

# GUI tests run offscreen; CTest gives every test a home and a runtime folder in the build folder
# (tests/CMakeLists.txt).
test: bootstrap-test build
	@cd $(BUILD) && $(TEST_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure

# The Debian package, $(BUILD)/zarn-creator_VERSION-1_ARCH.deb: every program built, under /usr.
# Only what it ships is built (CMake's own `package` target would build the tests as well).
package: bootstrap-package configure
	@cmake --build $(BUILD) --target shipped
	@cd $(BUILD) && cpack -G DEB --config CPackConfig.cmake

# Every window, the message boxes and the save dialog in English and Russian, at scale 1 and 2,
# grabbed from the real program on a private Xvfb, and the editor on real network files:
# $(BUILD)/screenshots/.
screenshots: bootstrap-test build
	@scripts/screenshots $(PROGRAM) $(BUILD)/screenshots $(BUILD)/editor/zarn-editor $(BUILD)/tests/support/write-network

# Benchmarks: a Release build of their own, each program printing its figures against a
# baseline measured in the same run.
BENCH_BUILD ?= build-bench
bench:
	@scripts/bootstrap xvfb libx11-dev
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH_BUILD) --target app/all bench/all
	@status=0; \
	for exe in $$(find $(BENCH_BUILD)/bench/lists -maxdepth 1 -type f -executable 2>/dev/null | sort) \
	           $(BENCH_BUILD)/bench/reader/bench_reader \
	           $(BENCH_BUILD)/bench/records/bench_records $(BENCH_BUILD)/bench/save/bench_save \
	           $(BENCH_BUILD)/bench/startup/bench_startup $(BENCH_BUILD)/bench/zarn/bench_zarn $(BENCH_BUILD)/bench/edit/bench_edit \
	           $(BENCH_BUILD)/bench/editor/bench_editor $(BENCH_BUILD)/bench/editor/bench_drawing; do \
	  echo "== $$(basename $$exe)"; $$exe || status=1; echo; \
	done; exit $$status

# libFuzzer targets for the field conversions, the reader, record values, edits, repairs and the distance fix, and pack, built with clang, each run for FUZZ_TIME seconds.
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME ?= 60
fuzz:
	@scripts/bootstrap clang libclang-rt-14-dev
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DZARN_FUZZ=ON -DZARN_SANITIZE=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) --target fuzz_int_field fuzz_float_field fuzz_reader fuzz_recordvalue fuzz_pack fuzz_edits fuzz_repairs fuzz_distances
	@for t in int float; do \
	  echo "== fuzz_$${t}_field ($(FUZZ_TIME) s)"; mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  $(FUZZ_BUILD)/fuzz/fuzz_$${t}_field -max_total_time=$(FUZZ_TIME) -print_final_stats=1 \
	    -dict=fuzz/$$t.dict -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/$$t fuzz/seeds/$$t || exit 1; \
	done
	@echo "== fuzz_reader ($(FUZZ_TIME) s)"; mkdir -p $(FUZZ_BUILD)/corpus/reader; \
	  $(FUZZ_BUILD)/fuzz/fuzz_reader -max_total_time=$(FUZZ_TIME) -print_final_stats=1 -rss_limit_mb=512 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/reader fuzz/seeds/reader
	@echo "== fuzz_recordvalue ($(FUZZ_TIME) s)"; mkdir -p $(FUZZ_BUILD)/corpus/recordvalue; \
	  $(FUZZ_BUILD)/fuzz/fuzz_recordvalue -max_total_time=$(FUZZ_TIME) -print_final_stats=1 -rss_limit_mb=512 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/recordvalue fuzz/seeds/reader
	@echo "== fuzz_edits ($(FUZZ_TIME) s)"; mkdir -p $(FUZZ_BUILD)/corpus/edits; \
	  $(FUZZ_BUILD)/fuzz/fuzz_edits -max_total_time=$(FUZZ_TIME) -print_final_stats=1 -rss_limit_mb=512 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/edits fuzz/seeds/reader
	@echo "== fuzz_repairs ($(FUZZ_TIME) s)"; mkdir -p $(FUZZ_BUILD)/corpus/repairs; \
	  $(FUZZ_BUILD)/fuzz/fuzz_repairs -max_total_time=$(FUZZ_TIME) -print_final_stats=1 -rss_limit_mb=512 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/repairs
	@echo "== fuzz_distances ($(FUZZ_TIME) s)"; mkdir -p $(FUZZ_BUILD)/corpus/distances; \
	  $(FUZZ_BUILD)/fuzz/fuzz_distances -max_total_time=$(FUZZ_TIME) -print_final_stats=1 -rss_limit_mb=512 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/distances fuzz/seeds/distances
	@echo "== fuzz_pack ($(FUZZ_TIME) s)"; mkdir -p $(FUZZ_BUILD)/corpus/pack; \
	  $(FUZZ_BUILD)/fuzz/fuzz_pack -max_total_time=$(FUZZ_TIME) -print_final_stats=1 -rss_limit_mb=512 \
	    -dict=fuzz/json.dict -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/pack fuzz/seeds/pack
