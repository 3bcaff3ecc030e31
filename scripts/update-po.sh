#!/usr/bin/env bash
# Extracts every marked text (Tr, TrN, N_) of the sources into
# po/kurvelon.pot and merges it into each language's catalogue (po/LINGUAS),
# where new texts then appear untranslated and changed ones as fuzzy, for a
# translator to fill in. The tests fail until every catalogue is complete.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >/dev/null
mapfile -t sources < <(git ls-files -- 'expr/*.cpp' 'expr/*.h' 'engine/*.cpp' 'engine/*.h' 'app/*.cpp' 'app/*.h' \
  'platform/*.cpp' 'platform/*.h' 'ui/*.cpp' 'ui/*.h' 'cli/*.cpp' 'cli/*.h' | LC_ALL=C sort)
xgettext --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=TrN:1,2 --keyword=N_ \
  --add-comments=TRANSLATORS: --package-name=Kurvelon --msgid-bugs-address=dev@kurvelon.invalid \
  --sort-by-file --output=po/kurvelon.pot "${sources[@]}"
while read -r lang; do
  [[ "$lang" =~ ^[a-zA-Z_@]+$ ]] || continue
  if [ -f "po/$lang.po" ]; then
    msgmerge --quiet --update --backup=none "po/$lang.po" po/kurvelon.pot
  else
    msginit --no-translator --locale="$lang" --input=po/kurvelon.pot --output-file="po/$lang.po"
  fi
  msgfmt --check --statistics -o /dev/null "po/$lang.po"
done < po/LINGUAS
