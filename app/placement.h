// Where a new window opens, in screen pixels: beside the main window where
// the screen allows, always inside the screen's available area.
#pragma once
#include "toolkit/geometry.h"

namespace kurvelon {

// A w x h frame moved (not resized, unless larger than the area) so that it
// lies inside `area`; unchanged when the area is empty (no screen known).
Rect KeepInside(const Rect& frame, const Rect& area);
// A w x h frame to the right of `main`, else to its left, top edges level;
// where neither fits, as far right as the area allows with its top at
// `below` (the main window's client top, under its menu and tool bars), so
// that it covers no bar.
Rect PlaceBeside(const Rect& main, int w, int h, const Rect& area, int below);
// The frame of a window restored from the settings: its frame's top-left
// corner (x, y) and its client size w x h, as saved (any 64-bit numbers),
// and `chromeW` x `chromeH`, what its frame and bars add to the client. The
// frame lies inside `area`, its client shrunk where the whole window would
// not fit, so that no bar is off screen; without a screen (empty area) only
// kept to sizes and positions that cannot overflow.
Rect RestoredFrame(long long x, long long y, long long w, long long h, int chromeW, int chromeH, const Rect& area);

}  // namespace kurvelon
