#!/usr/bin/env bash
# Builds Kurvelon and starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >&2
exec ./build/kurvelon "$@"
