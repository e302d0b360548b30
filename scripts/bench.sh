#!/usr/bin/env bash
# Runs every benchmark binary, then the frame-cost scenario (the game scene in a window, each
# graphics mode along a scripted path, on two cores). Extra Google Benchmark flags go through
# BENCH_ARGS, frame-bench flags through FRAME_BENCH_ARGS; FRAME_BENCH=0 skips the scenario.
set -euo pipefail
cd "$(dirname "$0")/.."
for b in build/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $b"
    "$b" ${BENCH_ARGS:-}
done
if [ "${FRAME_BENCH:-1}" != 0 ]; then
    echo "== frame bench"
    python3 bench/scenario/frame_bench.py --json build/bench/frames.json ${FRAME_BENCH_ARGS:-}
fi
