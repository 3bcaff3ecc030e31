#!/usr/bin/env bash
# Makes the screenshots the AppStream metainfo shows (data/screenshots/*.png)
# from the desktop program itself: builds it, starts it on a virtual X display
# (Xvfb) under the openbox window manager, drives it with xdotool key strokes
# and captures its windows, frame included, with ImageMagick's import.
# Installs what it needs (install-deps.sh --screenshots). Each step waits for
# the window it opens and fails, naming the step, when it does not come.
#
# usage: scripts/screenshots.sh [OUT_DIR]   (default data/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-data/screenshots}
bash scripts/build.sh --screenshots >&2
mkdir -p "$out"

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A fresh home: the program starts from its defaults, and the user's own
# settings are neither read nor changed. English texts, decimal points.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
export LC_ALL=C.UTF-8 LANGUAGE=en QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "screenshots: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

# The id of the visible window whose name matches $1, waiting up to 20 s.
window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1) && [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "screenshots: no window \"$1\" ($2)" >&2
  exit 1
}
gone() {
  for _ in $(seq 100); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0; sleep 0.1; done
  echo "screenshots: window \"$1\" stays open ($2)" >&2
  exit 1
}
keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
shoot() { sleep 0.7; import -frame -window "$1" -strip "$out/$2"; echo "wrote $out/$2"; }

./build/kurvelon >"$work/kurvelon.log" 2>&1 &
app=$!
pids+=("$app")
main=$(window '^Kurvelon$' "start")
xdotool windowsize "$main" 900 600 windowmove "$main" 40 40
# The exercise shown at start-up: the one window of the program that is not
# the main window; Enter presses its OK.
for _ in $(seq 100); do
  exercise=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -vx "$main" | tail -1 || true)
  [ -n "$exercise" ] && break
  sleep 0.1
done
if [ -n "$exercise" ]; then xdotool windowactivate --sync "$exercise"; keys Return; fi
xdotool windowactivate --sync "$main"

# A function typed into the f(t) field (which has the focus), with its
# derivative and, from Setup > Display..., its integral.
xdotool type --delay 40 'sin(2*t)+t^2'
keys Return
window 'sin\(2\*t\)\+t\^2' "typing a function" >/dev/null
keys alt+s d
window '^Display$' "Setup > Display..." >/dev/null
keys Tab Tab space Return
gone '^Display$' "the Display dialog's OK"
shoot "$main" main-window.png

# The keypad, Setup > Function > General....
keys alt+s f g
keypad=$(window '^Define Function$' "Setup > Function > General...")
shoot "$keypad" keypad.png
keys Escape
gone '^Define Function$' "the keypad's Cancel"

# Two sines of 1 and 3 cycles a unit, and their transform as amplitude and
# phase (Display: the Fourier Transform check box, then its second type).
xdotool windowactivate --sync "$main"
keys ctrl+a
xdotool type --delay 40 'sin(2*pi*t)+0.5*sin(6*pi*t)'
keys Return
window 'sin\(2\*pi\*t\)' "typing the second function" >/dev/null
keys alt+s d
window '^Display$' "Setup > Display..." >/dev/null
keys Tab Tab Tab Tab Tab Tab space Tab Down Return
fourier=$(window 'Fourier Transform' "the Fourier window")
shoot "$fourier" fourier.png
