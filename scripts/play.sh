#!/usr/bin/env bash
# `make play`: the game in its window, or without a display the demo: a new world played by
# scripts/demo-script.txt on the offscreen driver, its last frame and run report left in the demo
# folder of the data folder (the player's own save is not touched).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${BLOCKVALE_BIN:-build/app/blockvale}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin" "$@"
fi
data=${XDG_DATA_HOME:-${HOME:-$PWD}/.local/share}/blockvale
[ -n "${XDG_DATA_HOME:-}${HOME:-}" ] || data=$PWD/blockvale-data
demo=${DEMO_DIR:-$data/demo}
mkdir -p "$demo"
shot=$demo/demo.png
report=$demo/demo-report.json
log=$demo/demo.log
echo "No display found: running the demo (splash, title, Play, a walk, a hole dug and a brick"
echo "placed; about 30 s) on the offscreen driver in $demo"
set +e
SDL_VIDEODRIVER=offscreen "$bin" --data-dir "$demo" --seed 7 --seconds 30 --script scripts/demo-script.txt \
    --screenshot "$shot" --report "$report" "$@" >"$log" 2>&1
code=$?
if [ "$code" -eq 3 ]; then
    echo "The offscreen driver has no OpenGL here; the demo runs headless, without a picture"
    "$bin" --headless --scene main --data-dir "$demo" --seconds 20 --report "$report" "$@" \
        >"$log" 2>&1
    code=$?
    shot=""
fi
set -e
if [ "$code" -ne 0 ]; then
    echo "The demo failed (exit code $code); its log: $log"
    exit "$code"
fi
[ -n "$shot" ] && echo "Screenshot: $shot"
echo "Report:     $report"
echo "Log:        $log"
