"""The mathematics with the keyboard alone (xdotool key strokes, no pointer
event at all): the start-up exercise answered, t^2-2 typed, Newton from
t = 1 at the plot's cursor to the zero 1.41421, the sequence report,
bisection between two cursor positions, a mark, a tangent and its report,
zoom in and out. Every result is read from the window as a screen reader
reads it (the AT-SPI tree: the title, the status bar, the boxes, the plot's
description). With a folder as argument, screenshots go there."""

import sys

import kurvelon_atspi as k
from kurvelon_atspi import check

shots = sys.argv[1] if len(sys.argv) > 1 else None


def shot(name):
    return (shots, name) if shots else None


def run():
    proc, app = k.start(show_exercise=True)
    try:
        main = k.main_window(app)
        # The exercise at start-up: the one other window; Enter is its OK.
        def boxes():
            return [w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                    if w is not None and k.role(w) in ("dialog", "alert")
                    and w.getState().contains(k.pyatspi.STATE_SHOWING)]

        box = k.wait(boxes, "the start-up exercise")[0]
        print("ok: the start-up exercise \"%s\" shows" % box.name)
        k.screenshot(shots, "01-exercise.png")
        k.keys("Return")
        k.wait(lambda: not boxes(), "the exercise's OK to close it")

        k.define(app, "t^2-2", "f(t)=t^2-2 - Kurvelon")
        check(main.name == "f(t)=t^2-2 - Kurvelon", "t^2-2 typed: the title reads " + main.name)
        chart = k.plot(app)

        # Newton from the cursor at t = 1.
        k.zero_mode(app, 0)
        k.focus_plot(app)
        k.cursor_to(app, 1, "Newton's start")
        k.screenshot(shots, "02-cursor-at-1.png")
        k.keys("Return")
        text = k.message(app, "Success", "the Newton search", shot("03-newton.png"))
        check("The Newton-Raphson method has converged to the value (1.41421," in text,
              "Newton from t = 1: " + text.splitlines()[0])
        check("Zero found at t = 1.41421" in chart.description, "the plot's description has the zero")

        # The sequence report: the Menu key, as the right button.
        k.keys("Menu")
        table = k.window(app, "Kurvelon: Iteration table", "the table of the iterates")
        # Every row, scrolled into view or not: the last holds the zero.
        cells = k.wait(lambda: [n.name for n in k.find(table, "table cell", showing=False) if n.name],
                       "the table's cells")
        k.screenshot(shots, "04-report.png")
        check(cells[:3] == ["1", "1", "-1"] and any(c.startswith("1.41421356") for c in cells),
              "the table of the iterates: " + " | ".join(cells[:6]) + " ... " + " | ".join(cells[-6:]))
        k.keys("Escape")
        k.gone(app, "Kurvelon: Iteration table", "closing the table of the iterates")

        # Bisection between t = 0.5 and t = 3.
        k.zero_mode(app, 1)
        k.focus_plot(app)
        k.cursor_to(app, 0.5, "bisection's first point")
        k.keys("Return")
        k.wait(lambda: "Bisection starts at t = 0.5" in chart.description, "the first point in the description")
        print("ok: bisection's first point taken at t = 0.5")
        k.cursor_to(app, 3, "bisection's second point")
        k.keys("Return")
        text = k.message(app, "Success", "the bisection", shot("05-bisection.png"))
        check("The Bisection method has converged to the value (1.4142" in text,
              "bisection between 0.5 and 3: " + text.splitlines()[0])

        # A mark at t = 2 (Mode > Display position).
        k.keys("alt+m", "d")
        k.wait(lambda: k.status(app, 1) == "Mode: Display position", "Mode: Display position")
        k.focus_plot(app)
        k.cursor_to(app, 2, "the mark")
        k.keys("Return")
        k.wait(lambda: "Mark at (2, 2)" in chart.description, "the mark in the plot's description")
        print("ok: a mark at (2, 2)")
        k.screenshot(shots, "06-mark.png")

        # A tangent at t = 1 and its report.
        k.keys("alt+m", "t")
        k.wait(lambda: k.status(app, 1) == "Mode: Tangents", "Mode: Tangents")
        k.focus_plot(app)
        k.cursor_to(app, 1, "the tangent")
        k.keys("Return")
        k.wait(lambda: "Tangent at (1, -1), gradient 2" in chart.description, "the tangent in the description")
        print("ok: a tangent at (1, -1) of gradient 2")
        k.keys("shift+F10")
        text = k.message(app, "Tangent info:", "the tangent report", shot("07-tangent.png"))
        check(text.startswith("The tangent at the point (1,-1)") and "gradient 2" in text,
              "the tangent report: " + " | ".join(text.splitlines()))

        # Zoom in about the cursor, and out again.
        lo, hi = k.drawn_t_range(chart)
        k.keys("plus")
        k.wait(lambda: k.drawn_t_range(chart)[1] - k.drawn_t_range(chart)[0] < hi - lo - 1e-9, "zooming in")
        zlo, zhi = k.drawn_t_range(chart)
        check(zlo < 1 < zhi, "zoomed in about the cursor: t from %g to %g (was %g to %g)" % (zlo, zhi, lo, hi))
        k.screenshot(shots, "08-zoomed-in.png")
        k.keys("minus")
        k.keys("minus")
        k.wait(lambda: k.drawn_t_range(chart)[1] - k.drawn_t_range(chart)[0] > hi - lo + 1e-9, "zooming out")
        olo, ohi = k.drawn_t_range(chart)
        check(ohi - olo > hi - lo, "zoomed out: t from %g to %g" % (olo, ohi))
        k.screenshot(shots, "09-zoomed-out.png")
        check(proc.poll() is None, "the program is still running at the end")
    finally:
        k.stop(proc)


k.main(run)
