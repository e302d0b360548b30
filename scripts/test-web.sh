#!/usr/bin/env bash
# Runs the browser test against build-web/ in Debian's Chromium; its report goes to
# build-web/e2e-report.json and a screenshot of the phone profile to build-web/e2e-phone.png.
#   scripts/test-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build-web/blockvale.js ]; then
    echo "build-web/ has no build: make web first" >&2
    exit 1
fi
if ! command -v chromium >/dev/null; then
    echo "chromium not found: scripts/install-deps.sh --web-test installs it" >&2
    exit 1
fi
# The driver is pinned in web/package-lock.json.
[ -d web/node_modules/playwright-core ] || (cd web && npm ci --no-audit --no-fund --silent)
exec node web/e2e.mjs "$@"
