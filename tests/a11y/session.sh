#!/usr/bin/env bash
# Runs a Python script against the desktop program as assistive technology
# sees it: on a virtual X display (Xvfb, as Qt's offscreen platform offers no
# accessibility bridge) under the openbox window manager, with a private
# D-Bus session whose accessibility bus (at-spi2-core) the program registers
# with (QT_LINUX_ACCESSIBILITY_ALWAYS_ON). The script reads the tree with
# pyatspi and types with xdotool; a fresh home keeps the user's settings out.
#
# usage: session.sh KURVELON SCRIPT.py [ARGS...]
# Exit status: the script's; 77 (skipped), with the reason on standard
# error, only when the accessibility bus does not start. A missing tool
# (scripts/install-deps.sh installs them all) or display fails.
set -euo pipefail
kurvelon=$1
script=$2
shift 2

fail() { echo "FAILED: $*" >&2; exit 1; }
# Debian's own Python: pyatspi is its package, not a virtual environment's.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
for tool in Xvfb openbox xprop dbus-run-session dbus-send xdotool "$python"; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (scripts/install-deps.sh installs it)"
done
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed (scripts/install-deps.sh installs it)"
[ -x /usr/libexec/at-spi-bus-launcher ] || fail "at-spi2-core is not installed (scripts/install-deps.sh installs it)"

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export LC_ALL=C.UTF-8 LANGUAGE=en QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY SESSION_MANAGER

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=:$(cat "$work/display")
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

# The accessibility bus must answer before the program starts: Qt asks for
# it once, at start.
export KURVELON="$kurvelon" KURVELON_WORK="$work"
export PYTHONPATH="$(cd "$(dirname "$0")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
status=0
dbus-run-session -- bash -c '
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 ||
    { echo "SKIPPED: the accessibility bus (org.a11y.Bus) does not start" >&2; exit 77; }
  exec "$@"' bash "$python" "$script" "$@" || status=$?
exit "$status"
