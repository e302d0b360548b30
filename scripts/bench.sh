#!/usr/bin/env bash
# Runs every benchmark binary; pass extra Google Benchmark flags through BENCH_ARGS.
set -euo pipefail
cd "$(dirname "$0")/.."
for b in build/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $b"
    "$b" ${BENCH_ARGS:-}
done
