#!/usr/bin/env bash
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/app/blockvale
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin" "$@"
fi
echo "No display found: running the headless demo (20 s of game time, report in build/demo-report.json)."
exec "$bin" --headless --scene main --seconds 20 --report build/demo-report.json "$@"
