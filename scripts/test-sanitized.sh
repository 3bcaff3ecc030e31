#!/usr/bin/env bash
# Builds Kurvelon with AddressSanitizer and UBSan in build-asan/ and runs every
# test there; any report fails the run. JOBS sets the parallelism (default:
# every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKURVELON_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_EXE_LINKER_FLAGS=$flags" >/dev/null
jobs="${JOBS:-$(nproc)}"
cmake --build build-asan -j"$jobs"
cd build-asan
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs"
