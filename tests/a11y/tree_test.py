"""What a screen reader finds in the program: every text field named, in the
main window and in the dialogs; the plot a named chart whose description
follows what it shows, down to a zero found by a Newton search started from
the plot's keyboard cursor; the help page's links."""

import kurvelon_atspi as k
from kurvelon_atspi import check


def unnamed_text_fields(root):
    return [k.role(n) for n in k.nodes(root)
            if k.role(n) in ("text", "password text", "entry") and not n.name.strip()]


def run():
    proc, app = k.start()
    try:
        main = k.main_window(app)
        chart = k.plot(app)
        check(chart.name == "Plot, no function defined", "the plot is a chart named before any function")
        check(not unnamed_text_fields(main), "every text field of the main window has a name")
        k.define(app, "t^2-2", "f(t)=t^2-2 - Kurvelon")
        check(chart.name == "Plot of f(t) = t^2-2", "the plot is named after the function: " + chart.name)
        check("t from -5 to 5" in chart.description, "the description states the t range: " + chart.description)

        # The dialogs' fields: the keypad, the zero finder, the display and
        # the wave dialog, and the axis range window, each left with Escape.
        for menu, title in ((("alt+s", "f", "g"), "Define Function"), (("alt+m", "z"), "Zero finding"),
                            (("alt+s", "d"), "Display"), (("alt+s", "f", "s"), "Wave definition"),
                            (("alt+s", "a", "t"), "Axis Range")):
            k.keys(*menu)
            dialog = k.window(app, title, " ".join(menu))
            check(k.role(dialog) == "dialog", "%s is a dialog" % title)
            fields = [n for n in k.nodes(dialog) if k.role(n) == "text"]
            check(fields and not unnamed_text_fields(dialog),
                  "%s: all %d text fields named (%s)" % (title, len(fields), ", ".join(f.name for f in fields)))
            k.keys("Escape")
            k.gone(app, title, "Escape")

        # Newton from t = 1, started with Enter at the plot's cursor.
        k.zero_mode(app, 0)
        k.keys("Tab")
        k.wait(lambda: k.status(app, 0).startswith("t = "), "the keyboard cursor in the plot")
        # Each step of the cursor is announced: a new value and description.
        got = k.events_during(lambda: k.keys("Right"), ["object:property-change:accessible-value",
                                                        "object:property-change:accessible-description"])
        plot_events = {kind for kind, name in got if name.startswith("Plot of f(t)")}
        check(plot_events == {"object:property-change:accessible-value",
                              "object:property-change:accessible-description"},
              "a cursor step announces the plot's new value and description (%s)" % sorted(plot_events))
        k.cursor_to(app, 1, "Newton's start")
        check("Cursor at t = 1, f(t) = -1" in chart.description, "the description reads the cursor's value")
        k.keys("Return")
        text = k.message(app, "Success", "the Newton search")
        check("converged to the value (1.41421," in text, "Newton converges to 1.41421: " + text.splitlines()[0])
        d = chart.description
        for part in ("t from -5 to 5, y from", "Curves shown: f(t) and f'(t)", "Zero found at t = 1.41421"):
            check(part in d, "the plot's description says \"%s\"" % part)
        check(chart.name == "Plot of f(t) = t^2-2", "and its name the function")

        # The help: its page is a document of links, each named and
        # followed by its action.
        k.keys("F1")
        help_window = k.window(app, "Kurvelon Help", "Help > Contents (F1)")
        links = k.find(help_window, "link", showing=False)
        check(len(links) >= 5 and all(l.name.strip() for l in links),
              "the help page exposes %d named links (%s, ...)" % (len(links), ", ".join(l.name for l in links[:4])))
        target = links[0].description
        links[0].queryAction().doAction(0)
        k.window(app, "Kurvelon Help: ", "following the link to " + target)
        print("ok: pressing the link \"%s\" opens %s" % (links[0].name, target))
        k.keys("Escape")
        k.gone(app, "Kurvelon Help", "Escape in the help")
        print("\n".join(k.tree(main)))
        check(proc.poll() is None, "the program is still running at the end")
    finally:
        k.stop(proc)


k.main(run)
