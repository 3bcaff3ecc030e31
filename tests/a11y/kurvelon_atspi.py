"""The desktop program as assistive technology sees it, for the scripts that
session.sh runs: starts it registered with the accessibility bus, finds its
windows and controls in the AT-SPI tree (pyatspi), types with xdotool (keys
only, never the mouse) and takes screenshots with ImageMagick's import."""

import os
import subprocess
import sys
import time

import pyatspi

KURVELON = os.environ["KURVELON"]
WORK = os.environ["KURVELON_WORK"]


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)
    print("ok:", what)


def wait(fn, what, timeout=20.0):
    """fn() until it gives something true; fails naming `what`."""
    end = time.time() + timeout
    while True:
        try:
            got = fn()
        except Exception:  # a node going away while it is read
            got = None
        if got:
            return got
        if time.time() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.1)


def start(show_exercise=False):
    """Starts the program on the session's display; returns (process, app)."""
    conf = os.path.join(os.environ["XDG_CONFIG_HOME"], "Kurvelon")
    os.makedirs(conf, exist_ok=True)
    if not show_exercise:
        with open(os.path.join(conf, "kurvelon.conf"), "w") as f:
            f.write("[startup]\nshowExercise=0\n")
    env = dict(os.environ, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    log = open(os.path.join(WORK, "kurvelon.log"), "w")
    proc = subprocess.Popen([KURVELON], env=env, stdout=log, stderr=subprocess.STDOUT)

    def find_app():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.get_process_id() == proc.pid:
                return a
        return None

    app = wait(find_app, "the program on the accessibility bus (is its Qt built with the AT-SPI bridge?)")
    return proc, app


def stop(proc):
    proc.terminate()
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()


def nodes(root):
    """Every node under root, root first."""
    out, stack = [], [root]
    while stack:
        n = stack.pop()
        if n is None:
            continue
        out.append(n)
        try:
            count = n.childCount
        except Exception:
            continue
        for i in reversed(range(count)):
            try:
                stack.append(n.getChildAtIndex(i))
            except Exception:
                pass
    return out


def role(n):
    return n.getRoleName()


def find(root, role_name=None, name=None, showing=True):
    """The nodes with that role (and name, or name prefix ending in '*')."""
    hits = []
    for n in nodes(root):
        try:
            if role_name and role(n) != role_name:
                continue
            if name is not None:
                if name.endswith("*"):
                    if not n.name.startswith(name[:-1]):
                        continue
                elif n.name != name:
                    continue
            if showing and not n.getState().contains(pyatspi.STATE_SHOWING):
                continue
            hits.append(n)
        except Exception:
            pass
    return hits


def window(app, title, what):
    """The showing top-level window (frame or dialog) whose name starts so."""

    def look():
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.name.startswith(title) and w.getState().contains(pyatspi.STATE_SHOWING):
                return w
        return None

    return wait(look, "window \"%s\" (%s)" % (title, what))


def gone(app, title, what):
    def closed():
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.name.startswith(title) and w.getState().contains(pyatspi.STATE_SHOWING):
                return False
        return True

    wait(closed, "window \"%s\" to close (%s)" % (title, what))


def text_of(n):
    """What a text node holds (an edit, a label), else its name."""
    try:
        t = n.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return n.name


def tree(root, depth=0, out=None):
    """The tree as indented lines: role, name, description."""
    out = [] if out is None else out
    desc = ""
    try:
        desc = root.description
    except Exception:
        pass
    out.append("%s%s %r%s" % ("  " * depth, role(root), root.name, (" — " + desc) if desc else ""))
    for i in range(root.childCount):
        c = root.getChildAtIndex(i)
        if c is not None:
            tree(c, depth + 1, out)
    return out


def keys(*names, delay=60):
    if not names:
        return
    subprocess.run(["xdotool", "key", "--delay", str(delay)] + list(names), check=True)
    time.sleep(0.3)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", "--", text], check=True)
    time.sleep(0.3)


def screenshot(directory, name):
    if not directory:
        return None
    os.makedirs(directory, exist_ok=True)
    path = os.path.join(directory, name)
    time.sleep(0.5)
    subprocess.run(["import", "-window", "root", path], check=True)
    print("screenshot:", path)
    return path


def main(fn):
    try:
        fn()
    except Failure as f:
        print("FAILED:", f, file=sys.stderr)
        log = os.path.join(WORK, "kurvelon.log")
        if os.path.exists(log):
            with open(log) as text:
                print("the program's output:\n" + text.read()[-4000:], file=sys.stderr)
        sys.exit(1)


def events_during(action, kinds, seconds=2.0):
    """The (event type, source name) pairs of `kinds` that arrive while
    action() runs and for `seconds` after."""
    from gi.repository import GLib

    got = []

    def on_event(e):
        try:
            got.append((e.type, e.source.name))
        except Exception:
            got.append((e.type, ""))

    pyatspi.Registry.registerEventListener(on_event, *kinds)

    def act():
        action()
        GLib.timeout_add(int(seconds * 1000), lambda: (pyatspi.Registry.stop(), False)[1])
        return False

    GLib.timeout_add(50, act)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, *kinds)
    return got


# ---- steps the scripts share ----

def main_window(app):
    """The frame whose title ends in "Kurvelon"."""
    def look():
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and role(w) == "frame" and w.name.endswith("Kurvelon"):
                return w
        return None

    return wait(look, "the main window")


def plot(app):
    return wait(lambda: (find(main_window(app), "chart") or [None])[0], "the plot")


def status(app, index):
    """The text of the main window's status bar field `index` (0: position)."""
    bar = find(main_window(app), "status bar")[0]
    labels = [n for n in nodes(bar) if role(n) == "label"]
    return labels[index].name


def define(app, formula, expected_title):
    """Types a formula into the f(t) field (which has the focus) and Enter."""
    keys("ctrl+a")
    type_text(formula)
    keys("Return")
    window(app, expected_title, "typing " + formula)


def message(app, caption, what, shot=None):
    """The text of the message box of that caption; Enter closes it.
    shot: (directory, file name) of a screenshot taken while it shows."""
    box = window(app, caption, what)
    text = "\n".join(n.name for n in find(box, "label") if n.name)
    if shot:
        screenshot(*shot)
    keys("Return")
    gone(app, caption, "closing the box of " + what)
    return text


def cursor_to(app, t, what):
    """Moves the plot's keyboard cursor with the arrow keys to t (the status
    bar reads "t = ..."); the plot has the focus."""
    def position():
        text = status(app, 0)
        # 0 is a position too: the answer is a list, true when it has one.
        return [float(text.split()[2])] if text.startswith("t = ") else None

    at = wait(position, "the cursor's position in the status bar (%s)" % what)[0]
    for _ in range(200):
        if abs(at - t) < 1e-9:
            return
        keys("Right" if at < t else "Left", delay=20)
        time.sleep(0.1)
        at = wait(position, "the cursor's position (%s)" % what)[0]
    raise Failure("the cursor does not reach t = %g (%s)" % (t, what))


def focus_plot(app):
    """Tab to the plot unless it has the focus (its cursor then shows in the
    status bar)."""
    if not status(app, 0).startswith("t = "):
        keys("Tab")
    wait(lambda: status(app, 0).startswith("t = "), "the keyboard cursor in the plot")


def drawn_t_range(chart):
    """The t range the plot's description states."""
    words = chart.description.split(",")[0].split()  # "t from A to B"
    return float(words[2]), float(words[4])


def zero_mode(app, method_option):
    """Mode > Zero find...: the method by its option (0 Newton, 1 bisection),
    OK with Enter."""
    keys("alt+m", "z")
    dialog = window(app, "Zero finding", "Mode > Zero find...")
    buttons = [n for n in find(dialog, "radio button")]
    check(len(buttons) == 3, "the zero dialog offers three methods")
    # The first option has the focus; the arrows move within the group.
    keys(*(["Down"] * method_option))
    keys("Return")
    gone(app, "Zero finding", "its OK")
