#!/usr/bin/env bash
# Configures and builds Kurvelon in build/ (installing what is missing first;
# options go to install-deps.sh). JOBS sets the parallelism (default: every
# core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh "$@"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}"
