#!/bin/bash
# End to end: 10^6 fix-point iterations of the batch tool (t <- 3.9 t (1 - t),
# which never settles, f = t^2 - 2, every iterate printed) against
# fixpoint_anchor (the same iteration by hand, every iterate kept, the lines
# written with to_chars). Checks that both print the same iterates (the t
# column: how f is evaluated is the evaluator's business), prints the best
# wall-clock time of each over interleaved rounds, their ratio, and the
# batch tool's peak memory.
#
#   bench/fixpoint_end_to_end.sh [BUILD_DIR] [ROUNDS]     (default: build 7)
set -euo pipefail
build=${1:-build}
rounds=${2:-7}
cli=$build/kurvelon-cli
anchor=$build/bench/fixpoint_anchor
peak=$build/bench/peak_rss
programs=("$cli" "$anchor" "$peak")
# shellcheck source=bench/end_to_end_common.sh
source "$(dirname "$0")/end_to_end_common.sh"

args=(--formula 't^2-2' zero --method fixpoint --start 0.3 --fix '3.9*t*(1-t)' --accuracy 14 --niter 1000000)
tk= ta=
for ((i = 0; i < rounds; i++)); do
  s=$(now); "$cli" "${args[@]}" > "$work/cli.out" || true; e=$(now); tk=$(least "$tk" "$(elapsed "$s" "$e")")
  s=$(now); "$anchor" > "$work/anchor.out"; e=$(now); ta=$(least "$ta" "$(elapsed "$s" "$e")")
done
same=$(cmp -s <(tail -n +2 "$work/cli.out" | cut -d, -f1,2) <(tail -n +2 "$work/anchor.out" | cut -d, -f1,2) \
  && echo "same iterates" || echo "ITERATES DIFFER")
bytes=$({ "$peak" "$cli" "${args[@]}" 2>&1 >/dev/null || true; } | awk '/^peak_rss_bytes/ { print $2 }')
printf '%-12s %11s %11s %8s %10s\n' iterations kurvelon anchor ratio "peak MB"
printf '%-12s %10.3fs %10.3fs %7.2fx %10.1f  %s\n' 1000000 "$tk" "$ta" "$(awk -v a="$tk" -v b="$ta" 'BEGIN { print a / b }')" \
  "$(awk -v b="$bytes" 'BEGIN { print b / 1e6 }')" "$same"
