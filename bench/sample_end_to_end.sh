#!/bin/bash
# End to end: `kurvelon-cli --points FILE sample` (read, check and write a
# point file of 10^6 points) against sample_anchor (one read, from_chars,
# to_chars, written in blocks). Checks that both write the same bytes and
# prints the best wall-clock time of each over interleaved rounds and their
# ratio.
#
#   bench/sample_end_to_end.sh [BUILD_DIR] [ROUNDS]     (default: build 7)
set -euo pipefail
build=${1:-build}
rounds=${2:-7}
cli=$build/kurvelon-cli
anchor=$build/bench/sample_anchor
programs=("$cli" "$anchor")
# shellcheck source=bench/end_to_end_common.sh
source "$(dirname "$0")/end_to_end_common.sh"

n=1000000
file=$work/$n.pts
awk -v n="$n" 'BEGIN { srand(7); for (k = 0; k < n; k++) { t = -3 + k * 0.001;
    printf "%.14g      %.14g\n", t, sin(2 * t) + 0.1 * (rand() - 0.5) } }' > "$file"
tk= ta=
for ((i = 0; i < rounds; i++)); do
  s=$(now); "$cli" --points "$file" sample > "$work/cli.out"; e=$(now); tk=$(least "$tk" "$(elapsed "$s" "$e")")
  s=$(now); "$anchor" "$file" > "$work/anchor.out"; e=$(now); ta=$(least "$ta" "$(elapsed "$s" "$e")")
done
same=$(cmp -s "$work/cli.out" "$work/anchor.out" && echo "same bytes" || echo "OUTPUTS DIFFER")
printf '%-10s %11s %11s %8s\n' points kurvelon anchor ratio
printf '%-10s %10.3fs %10.3fs %7.2fx  %s\n' "$n" "$tk" "$ta" "$(awk -v a="$tk" -v b="$ta" 'BEGIN { print a / b }')" "$same"
echo "target: ratio <= 1.2"
