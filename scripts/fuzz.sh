#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UBSan in
# build-fuzz/ and runs each for the given number of seconds (default 60).
# New inputs go to build-fuzz/corpus/<target>, crashes to fuzz/crashes/ (not
# committed; a found crash belongs in the target's corpus once fixed).
# Extra arguments after the seconds go to every target (e.g. -jobs=1).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
bash scripts/install-deps.sh --fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKURVELON_FUZZ=ON -DKURVELON_GUI=OFF -DKURVELON_TESTS=OFF -DKURVELON_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
targets=(pointfile lexer keypad rules)
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
root="$PWD"
mkdir -p fuzz/crashes
status=0
for t in "${targets[@]}"; do
  # Each target runs in its own folder: with -jobs libFuzzer writes its
  # fuzz-N.log files into the working folder.
  run="build-fuzz/run-$t"
  rm -rf "$run"
  mkdir -p "$run" "build-fuzz/corpus/$t"
  if ! (cd "$run" && "$root/build-fuzz/fuzz/fuzz_$t" "$root/build-fuzz/corpus/$t" "$root/fuzz/corpus/$t" \
      -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$root/fuzz/crashes/$t-" "$@" \
      >fuzz.log 2>&1); then
    status=1
    echo "$t: FAILED, see $run/ and fuzz/crashes/"
  fi
  execs=$(cat "$run"/*.log | awk '$1 == "stat::number_of_executed_units:" {s += $2} END {print s + 0}')
  echo "$t: $execs executions"
done
exit "$status"
