#!/usr/bin/env bash
# Builds what needs no Qt (core, application core, the batch tool without
# plot) in build-nogui/ and runs its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-nogui -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKURVELON_GUI=OFF -DKURVELON_BENCH=OFF >/dev/null
jobs="${JOBS:-$(nproc)}"
cmake --build build-nogui -j"$jobs"
cd build-nogui
ctest --output-on-failure -j"$jobs"
