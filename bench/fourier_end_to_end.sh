#!/bin/bash
# End to end: `kurvelon-cli --points FILE fourier` against fourier_anchor
# (from_chars + FFTW r2c ESTIMATE + to_chars) on point files of 199,982 and
# 10^6 points, checks that both print the same values and prints the times
# and their ratio.
#
#   bench/fourier_end_to_end.sh [BUILD_DIR]     (default: build)
set -euo pipefail
build=${1:-build}
cli=$build/kurvelon-cli
anchor=$build/bench/fourier_anchor
for p in "$cli" "$anchor"; do
  [[ -x $p ]] || { echo "missing $p (build with -DKURVELON_BENCH=ON)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() {  # best of three wall-clock runs of "$@" > $out
  local best=
  for _ in 1 2 3; do
    local s e
    s=$(date +%s.%N)
    "$@" > "$out"
    e=$(date +%s.%N)
    best=$(awk -v a="$s" -v b="$e" -v best="$best" 'BEGIN { d = b - a; if (best == "" || d < best) best = d; print best }')
  done
  echo "$best"
}

printf '%-10s %12s %12s %8s %s\n' points kurvelon anchor ratio "max difference / largest amplitude"
for n in 199982 1000000; do
  file=$work/$n.pts
  # A sampled signal with noise, starting away from t = 0 (the phases are
  # referred to t = 0).
  awk -v n="$n" 'BEGIN { srand(7); for (k = 0; k < n; k++) { t = -3 + k * 0.001;
      printf "%.14g      %.14g\n", t, sin(2 * t) + 0.3 * cos(17 * t) + 0.1 * (rand() - 0.5) } }' > "$file"
  out=$work/cli.out;    tk=$(seconds "$cli" --points "$file" fourier)
  out=$work/anchor.out; ta=$(seconds "$anchor" "$file")
  diff=$(awk 'NR == FNR { if (!/^#/) { f[FNR] = $1; re[FNR] = $2; im[FNR] = $3 }; n1 = FNR; next }
      { n2 = FNR; if (/^#/) next
        d = $1 - f[FNR]; if (d < 0) d = -d; if (d > df) df = d
        a = $2 - re[FNR]; b = $3 - im[FNR]; d = sqrt(a * a + b * b); if (d > dv) dv = d
        m = sqrt($2 * $2 + $3 * $3); if (m > big) big = m }
      END { if (n1 != n2) { print "line counts differ: " n1 " vs " n2; exit }
            printf "%.3g (frequencies %.3g)", dv / big, df }' "$work/cli.out" "$work/anchor.out")
  printf '%-10s %11.3fs %11.3fs %7.2fx %s\n' "$n" "$tk" "$ta" "$(awk -v a="$tk" -v b="$ta" 'BEGIN { print a / b }')" "$diff"
done
