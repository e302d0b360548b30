#!/usr/bin/env bash
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${BLOCKVALE_BIN:-build/app/blockvale}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin" "$@"
fi
echo "No display found: running the headless demo from the splash through the title's Play button"
echo "(26 s of game time, report in build/demo-report.json)."
exec "$bin" --headless --seconds 26 --script scripts/demo-script.txt --report build/demo-report.json "$@"
