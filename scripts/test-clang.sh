#!/usr/bin/env bash
# Builds the whole tree (desktop, batch tool, tests, benchmarks, fuzz replays)
# with clang in build-clang/, warnings as errors, and runs every test there.
# JOBS sets the parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --clang
CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_CXX_FLAGS=-Werror >/dev/null
jobs="${JOBS:-$(nproc)}"
cmake --build build-clang -j"$jobs"
cd build-clang
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs"
