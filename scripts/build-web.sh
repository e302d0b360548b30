#!/usr/bin/env bash
# Builds the browser version into build-web/: index.html, blockvale.js/.wasm (one thread) and
# blockvale-mt.js/.wasm (worker threads, for cross-origin isolated pages).
#   scripts/build-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v emcc >/dev/null; then
    echo "emcc not found: scripts/install-deps.sh --web installs Emscripten" >&2
    exit 1
fi
# Emscripten's JavaScript optimiser needs acorn, which Debian keeps in its Node.js folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Run from make, the inner builds would otherwise announce every folder they enter.
unset MAKEFLAGS MFLAGS MAKELEVEL
jobs=${JOBS:-$(nproc)}
for preset in web web-threads; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
done
size=$(cat build-web/index.html build-web/blockvale.js build-web/blockvale.wasm | wc -c)
echo "build-web/ is ready: the one-thread page downloads $((size / 1024)) kB"
