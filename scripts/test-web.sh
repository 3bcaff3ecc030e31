#!/usr/bin/env bash
# Builds the browser version (scripts/web.sh) and tests it: the golden batch
# table under node against the batch tool built for WebAssembly, and the page
# in Debian's chromium, headless, driven by playwright-core (pinned in
# web/package-lock.json, installed here with npm ci). The page's picture is
# compared with the native batch tool's plot, which is built first when
# build/ lacks it.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-3}
export JOBS
./scripts/web.sh
if [ ! -x build/kurvelon-cli ] || [ ! -x build/kurvelon-plot ]; then
  bash scripts/install-deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$JOBS" --target kurvelon-cli kurvelon-plot
fi
(cd web && npm ci --no-audit --no-fund --loglevel=error)
cd web
node --test tests/golden.test.mjs tests/page.test.mjs
