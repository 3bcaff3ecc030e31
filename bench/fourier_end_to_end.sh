#!/bin/bash
# End to end: `kurvelon-cli --points FILE fourier` against fourier_anchor
# (from_chars + FFTW r2c ESTIMATE + to_chars) on point files of 199,982, 10^6
# and 10^7 points. Checks that both print the same values, prints the best
# wall-clock time of each over interleaved rounds and their ratio, and the
# batch tool's peak memory (getrusage of the finished process) in bytes a
# point.
#
#   bench/fourier_end_to_end.sh [BUILD_DIR] [ROUNDS]     (default: build 5)
set -euo pipefail
build=${1:-build}
rounds=${2:-5}
cli=$build/kurvelon-cli
anchor=$build/bench/fourier_anchor
peak=$build/bench/peak_rss
programs=("$cli" "$anchor" "$peak")
# shellcheck source=bench/end_to_end_common.sh
source "$(dirname "$0")/end_to_end_common.sh"

printf '%-10s %11s %11s %8s %14s  %s\n' points kurvelon anchor ratio "bytes a point" \
  "max difference / largest amplitude"
for n in 199982 1000000 10000000; do
  file=$work/$n.pts
  # A sampled signal with noise, starting away from t = 0 (the phases are
  # referred to t = 0).
  awk -v n="$n" 'BEGIN { srand(7); for (k = 0; k < n; k++) { t = -3 + k * 0.001;
      printf "%.14g      %.14g\n", t, sin(2 * t) + 0.3 * cos(17 * t) + 0.1 * (rand() - 0.5) } }' > "$file"
  r=$rounds
  (( n >= 10000000 && r > 3 )) && r=3
  tk= ta=
  for ((i = 0; i < r; i++)); do  # interleaved, so that a busy moment hits both
    s=$(now); "$cli" --points "$file" fourier > "$work/cli.out"; e=$(now); tk=$(least "$tk" "$(elapsed "$s" "$e")")
    s=$(now); "$anchor" "$file" > "$work/anchor.out"; e=$(now); ta=$(least "$ta" "$(elapsed "$s" "$e")")
  done
  bytes=$("$peak" "$cli" --points "$file" fourier 2>&1 >/dev/null | awk '/^peak_rss_bytes/ { print $2 }')
  diff=$(awk 'NR == FNR { if (!/^#/) { f[FNR] = $1; re[FNR] = $2; im[FNR] = $3 }; n1 = FNR; next }
      { n2 = FNR; if (/^#/) next
        d = $1 - f[FNR]; if (d < 0) d = -d; if (d > df) df = d
        a = $2 - re[FNR]; b = $3 - im[FNR]; d = sqrt(a * a + b * b); if (d > dv) dv = d
        m = sqrt($2 * $2 + $3 * $3); if (m > big) big = m }
      END { if (n1 != n2) { print "line counts differ: " n1 " vs " n2; exit }
            printf "%.3g (frequencies %.3g)", dv / big, df }' "$work/cli.out" "$work/anchor.out")
  printf '%-10s %10.3fs %10.3fs %7.2fx %14.1f  %s\n' "$n" "$tk" "$ta" "$(awk -v a="$tk" -v b="$ta" 'BEGIN { print a / b }')" \
    "$(awk -v b="$bytes" -v n="$n" 'BEGIN { print b / n }')" "$diff"
  rm -f "$file"
done
echo "targets: ratio <= 1.15 at 10^6 and 10^7; <= 32 bytes a point at 10^7 (peak resident memory / points)"
