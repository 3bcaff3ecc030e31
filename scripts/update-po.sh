#!/usr/bin/env bash
# Extracts every marked text (Tr, TrN, N_) of the sources into
# po/kurvelon.pot and merges it into each language's catalogue (po/LINGUAS),
# where new texts then appear untranslated and changed ones as fuzzy, for a
# translator to fill in.
# --check changes nothing: it fails, naming them, when a catalogue lacks a
# German (or other) text for a marked text or holds a fuzzy one (a test runs
# it, so a new text without its translation fails the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
[ "${1:-}" = "--check" ] && check=true
$check || bash scripts/install-deps.sh >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pot=po/kurvelon.pot
$check && pot="$work/kurvelon.pot"
mapfile -t sources < <(find expr engine app platform ui cli -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
xgettext --language=C++ --from-code=UTF-8 --keyword --keyword=Tr --keyword=TrN:1,2 --keyword=N_ \
  --add-comments=TRANSLATORS: --package-name=Kurvelon --msgid-bugs-address=dev@kurvelon.invalid \
  --sort-by-file --output="$pot" "${sources[@]}"

status=0
while read -r lang; do
  [[ "$lang" =~ ^[a-zA-Z_@]+$ ]] || continue
  po="po/$lang.po"
  if $check; then
    cp "$po" "$work/$lang.po"
    po="$work/$lang.po"
  fi
  if [ -f "$po" ]; then
    msgmerge --quiet --update --backup=none "$po" "$pot"
  else
    msginit --no-translator --locale="$lang" --input="$pot" --output-file="$po"
  fi
  msgfmt --check --statistics -o /dev/null "$po"
  missing="$(msgattrib --untranslated --no-obsolete --no-location "$po"; msgattrib --only-fuzzy --no-obsolete --no-location "$po")"
  if [ -n "$missing" ]; then
    echo "po/$lang.po has no translation (or a fuzzy one) for:" >&2
    grep '^msgid' <<<"$missing" | grep -v '^msgid ""$' >&2 || true
    status=1
  fi
done < po/LINGUAS
exit $status
