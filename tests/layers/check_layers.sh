#!/usr/bin/env bash
# Checks the layering: which folders each layer's files may include, that Qt
# is included only where the toolkit lives on it, that the platform's
# private header stays in the platform, that no class keeps the old
# toolkit's T prefix, (given the program's path)
# that the shipped program carries no test-only code, and (given the batch
# tool's) that the batch tool neither links nor loads Qt: only its plot
# program does.
# Usage: check_layers.sh SOURCE_DIR [PROGRAM] [CLI]   (PROGRAM may be "")
set -euo pipefail
src="$1"
program="${2:-}"
cli="${3:-}"
cd "$src"
status=0

# allowed include folders per layer ("Q" also allows Qt headers)
declare -A allowed=(
  [expr]="expr"
  [engine]="expr engine"
  [toolkit]="toolkit"
  [app]="expr engine toolkit app"
  [platform]="toolkit platform Q"
  [ui]="expr engine toolkit app platform ui Q"
  [cli]="expr engine toolkit app platform cli"
  [testing]="expr engine toolkit app platform testing Q"
)

for layer in "${!allowed[@]}"; do
  [ -d "$layer" ] || continue
  ok=" ${allowed[$layer]} "
  while IFS= read -r line; do
    file="${line%%:*}"
    inc="$(sed -E 's/.*#include[[:space:]]*"([^"/]+)\/.*/\1/' <<<"${line#*:}")"
    # The message catalogue's header (header-only, on libc) serves every layer.
    [[ "${line#*:}" == *'#include "expr/tr.h"'* ]] && continue
    if [[ "$inc" != *"#include"* && "$ok" != *" $inc "* ]]; then
      echo "$file includes a header of $inc/, which $layer/ may not use"
      status=1
    fi
  done < <(grep -RHn --include='*.h' --include='*.cpp' -E '#include[[:space:]]*"[^"]+/' "$layer" || true)
  if [[ "$ok" != *" Q "* ]]; then
    # main() files may start Qt; no other file of this layer may
    while IFS= read -r line; do
      file="${line%%:*}"
      grep -q 'int main(' "$file" && continue
      echo "$file includes Qt: ${line#*:}"
      status=1
    done < <(grep -RHn --include='*.h' --include='*.cpp' -E '#include[[:space:]]*<Q' "$layer" || true)
  fi
done

# The platform's private header is for the platform and the test drivers
# beside it; the rest of the program knows the platform by its public headers.
while IFS= read -r line; do
  echo "${line%%:*} includes the platform's private header"
  status=1
done < <(grep -RHn --include='*.h' --include='*.cpp' '#include[[:space:]]*"platform/qtprivate.h"' \
           expr engine toolkit app ui cli 2>/dev/null || true)

# Windows and dialogs are Qt's own classes (QMainWindow, QDialog): no window
# class of the program's own stands between them and Qt, and no class keeps
# the old toolkit's T prefix.
while IFS= read -r line; do
  echo "a class in the old toolkit's style: $line"
  status=1
done < <(grep -RHnE --include='*.h' --include='*.cpp' '^[[:space:]]*(class|struct)[[:space:]]+T[A-Z][A-Za-z]*\b' \
           expr engine toolkit app platform ui cli testing 2>/dev/null || true)

if [ -n "$program" ]; then
  found="$(nm -C "$program" | grep -E 'uitest::|ScriptedServices|RecordingDC' || true)"
  if [ -n "$found" ]; then
    echo "$program contains test-only code:"
    head -3 <<<"$found"
    status=1
  fi
fi
if [ -n "$cli" ]; then
  if ldd "$cli" | grep -q 'libQt'; then
    echo "$cli links Qt:"
    ldd "$cli" | grep 'libQt' | head -3
    status=1
  fi
  # What the dynamic loader really opens, dlopen included.
  for args in "--help" "--formula t --t-min 0 --t-max 1 sample"; do
    # shellcheck disable=SC2086
    loaded="$(LD_DEBUG=libs "$cli" $args 2>&1 >/dev/null | grep -E 'calling init: .*libQt' || true)"
    if [ -n "$loaded" ]; then
      echo "kurvelon-cli $args loads Qt:"
      head -3 <<<"$loaded"
      status=1
    fi
  done
fi
exit $status
