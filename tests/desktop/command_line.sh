#!/usr/bin/env bash
# The desktop program's command line run for real: `kurvelon --version`
# prints "kurvelon VERSION" and exits 0 before Qt starts (with no platform
# plugin to be had, starting Qt would abort); an unknown option is a usage
# error with exit status 2.
# Usage: command_line.sh PROGRAM VERSION
set -uo pipefail
program="$1"
version="$2"
status=0
# The texts compared are the C locale's, whatever language the caller asks for.
export LC_ALL=C
unset LANGUAGE

expect() {  # expect WHAT GOT WANTED
  if [ "$2" != "$3" ]; then
    printf '%s:\n--- got\n%s\n--- wanted\n%s\n' "$1" "$2" "$3"
    status=1
  fi
}

got="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform "$program" --version 2>&1; echo "exit $?")"
expect "--version" "$got" "kurvelon $version
exit 0"

# Qt starts for this one (its own options come out first): a runtime
# directory of its own keeps Qt from warning about a missing one.
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
got="$(XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen "$program" --frobnicate 2>&1 >/dev/null; echo "exit $?")"
expect "an unknown option" "$got" "kurvelon: unknown option --frobnicate
usage: kurvelon [FILE]
       kurvelon --version
exit 2"

exit $status
