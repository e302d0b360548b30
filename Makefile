# The two entry points for a fresh Debian 12 machine: `make play` and `make test`.
BUILD_DIR := build
JOBS ?= $(shell nproc)
CTEST_JOBS ?= $(JOBS)
DATA_DIR ?=
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build play test bench format clean web serve-web test-web
.PHONY: deps-clang clang fuzz test-sanitize

all: build

# The game's packages; `make test` adds the suite's own (Mono for the save interop test).
deps:
	@scripts/install-deps.sh $(DEPS_FLAGS)

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

# With a display the game opens its window; without one it runs the headless demo. Only the game
# is built: the suite and the benchmarks wait for `make test` and `make bench`.
play: configure
	@cmake --build --preset default -j $(JOBS) --target blockvale
	@scripts/play.sh

# The layer and block-id checks, the suite, then the browser build and its test in Chromium (SKIP_WEB=1 leaves those out).
test: DEPS_FLAGS = --test $(if $(SKIP_WEB),,--web-test)
test: build
	@python3 scripts/layers.py
	@python3 scripts/block_ids.py --self-test
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(CTEST_JOBS) --timeout 900
	@if [ -z "$(SKIP_WEB)" ]; then JOBS=$(JOBS) scripts/build-web.sh && scripts/test-web.sh; fi

# The browser version: build-web/ holds the page and both programs.
web:
	@scripts/install-deps.sh --web
	@JOBS=$(JOBS) scripts/build-web.sh

# Serves build-web/ on http://127.0.0.1:$(WEB_PORT)/ with the cross-origin isolation headers.
WEB_PORT ?= 8080
serve-web: web
	@web/serve.py --dir build-web --port $(WEB_PORT)

# Only the browser part of `make test`.
test-web:
	@scripts/install-deps.sh --web-test
	@JOBS=$(JOBS) scripts/build-web.sh
	@scripts/test-web.sh

bench: build
	@scripts/bench.sh

# The checks beyond the suite. clang and the fuzzing runtime are installed only for these.
deps-clang:
	@EXTRA_PKGS="clang lld libclang-rt-14-dev" scripts/install-deps.sh

# The whole tree and suite built with clang.
clang: deps-clang
	@cmake --preset clang >/dev/null
	@cmake --build --preset clang -j $(JOBS)
	@cd build-clang && ctest --output-on-failure -j $(CTEST_JOBS) --timeout 900

# Every libFuzzer target for FUZZ_SECONDS each (make fuzz FUZZ_SECONDS=600 for longer).
fuzz: deps-clang
	@FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) scripts/fuzz.sh

# The suite under AddressSanitizer and UndefinedBehaviorSanitizer (GCC).
test-sanitize: deps
	@JOBS=$(JOBS) CTEST_JOBS=$(CTEST_JOBS) scripts/test-sanitize.sh

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) build-clang build-fuzz build-asan build-web
