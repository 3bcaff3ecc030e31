# Shared by the end-to-end benchmarks: sourced after `build` is set and the
# programs to run are listed in `programs`. Checks they are built, makes a
# scratch folder `work` removed on exit, and gives the timing helpers.
for p in "${programs[@]}"; do
  [[ -x $p ]] || { echo "missing $p (build with -DKURVELON_BENCH=ON)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { print b - a }'; }
least() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
