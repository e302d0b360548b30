#!/usr/bin/env bash
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${BLOCKVALE_BIN:-build/app/blockvale}
# The splash and title do not lead into the game yet, so the game scene is where play starts,
# unless a scene is asked for.
scene=(--scene main)
for a in "$@"; do
    case "$a" in --scene | --scene=*) scene=() ;; esac
done
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin" "${scene[@]}" "$@"
fi
echo "No display found: running the headless demo (20 s of game time, report in build/demo-report.json)."
exec "$bin" --headless "${scene[@]}" --seconds 20 --report build/demo-report.json "$@"
