#!/usr/bin/env bash
# The mathematics with the keyboard alone, on a virtual X display under
# openbox: t^2-2 typed, Newton from t = 1 at the plot's cursor, the sequence
# report, bisection between two cursor positions, a mark, a tangent and its
# report, zoom in and out (xdotool key strokes only, no pointer event). Each
# result is read from the window through the accessibility tree and printed;
# a screenshot of each step goes to OUT_DIR. The same script runs in CTest
# (accessibility_keyboard), without the screenshots.
#
# usage: scripts/keyboard-walkthrough.sh [OUT_DIR]   (default build/walkthrough)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/walkthrough}")
bash scripts/build.sh --screenshots >&2
exec bash tests/a11y/session.sh "$PWD/build/kurvelon" tests/a11y/keyboard_test.py "$out"
