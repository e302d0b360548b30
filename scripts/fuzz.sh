#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, libraries instrumented) and runs each for
# FUZZ_SECONDS (60 by default), all at once. New inputs collect in build-fuzz/runs/TARGET/corpus,
# seeded from fuzz/corpus/TARGET; a crash, hang, leak or undefined behaviour stops its target and
# leaves the input in build-fuzz/runs/TARGET/findings. Once fixed, copy that input into
# fuzz/corpus/TARGET, where the suite's replay keeps trying it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-$(nproc)}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "FUZZ_SECONDS must be a whole number of seconds, 1 or more (not \"$seconds\")" >&2
    exit 2
fi
targets=()
for src in fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
pids=()
for t in "${targets[@]}"; do
    run="build-fuzz/runs/$t"
    mkdir -p "$run/corpus" "$run/findings"
    build-fuzz/fuzz/"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$run/findings/" "$run/corpus" "fuzz/corpus/$t" \
        >"$run/log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    log="build-fuzz/runs/$t/log"
    if wait "${pids[$i]}"; then
        echo "$t: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 | sed -E 's/^#([0-9]+)[[:space:]]+DONE[[:space:]]+/\1 runs, /')"
    else
        failed=1
        echo "$t: FAILED, see $log; the input is in build-fuzz/runs/$t/findings/" >&2
        grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -5 >&2 || true
    fi
done
exit $failed
