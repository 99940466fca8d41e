"""Reads Velorin's window through AT-SPI, as a screen reader would.

Arguments: BIN_DIR (Velorin, pxsim), the simulated PX-10's ID, a log file.
Runs inside a private D-Bus session on a private X display.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

BIN, REMOTE, LOG = sys.argv[1:4]
TITLE = "Velorin v1.0 Beta"
BUTTON_NAMES = ["Restore Defaults", "Load from Remote", "Save to Remote"]
PX10_DEFAULTS = [
    "Key 1, Down: Page Down",
    "Key 2, Forward: F5",
    "Key 3, Back: B",
    "Key 4, Up: Page Up",
    "Key 5, Play: Down Arrow",
    "Key 6, Pause: Up Arrow",
] + BUTTON_NAMES

events = []


def on_event(event):
    try:
        events.append((event.type, event.source.name))
    except Exception:  # a source gone by the time it is read
        pass


def pump(seconds):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(what, check, seconds=15):
    end = time.monotonic() + seconds
    last = None
    while time.monotonic() < end:
        try:
            last = check()
            if last:
                return last
        except Exception as error:  # the tree may be half built
            last = error
        pump(0.1)
    dump = []
    for app in pyatspi.Registry.getDesktop(0):
        for node in app or []:
            dump.append(f"{node.getRoleName()} {node.name!r} {[c.getRoleName() + ':' + c.name for c in node][:12]}")
    raise SystemExit(f"FAIL: {what} (last seen: {last!r}); top-level objects: {dump}")


def find_window():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == TITLE:
                return window
    return None


def regions(window):
    return [child for child in window if child.getRole() == pyatspi.ROLE_PUSH_BUTTON]


def names(window):
    return [child.name for child in regions(window)]


def window_named(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        for window in app or []:
            if window is not None and window.name == name:
                return window
    return None


def capture_box_focused(window):
    return regions(window)[3].getState().contains(pyatspi.STATE_FOCUSED)


def focus_window(name):
    """What a window manager does for a new dialog: give it the keyboard."""
    wid = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{name}$"],
                         check=True, capture_output=True, text=True).stdout.split()[0]
    xdotool("windowfocus", "--sync", wid)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def pxsim(*args):
    return subprocess.run([os.path.join(BIN, "pxsim"), *args], check=True, capture_output=True, text=True).stdout


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    with open(LOG, "w") as log:
        velorin = subprocess.Popen([os.path.join(BIN, "Velorin")], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name")
        pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused")
        window = wait_for("the main window in the accessible tree", find_window, 30)
        got = wait_for("nine named buttons", lambda: names(window) if len(regions(window)) == 9 else None)
        if got != PX10_DEFAULTS:
            raise SystemExit(f"FAIL: the nine names are {got}, expected {PX10_DEFAULTS}")

        # Keyboard only: Tab focuses the top-left box (key 4), then a combination.
        wid = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{TITLE}$"],
                             check=True, capture_output=True, text=True).stdout.split()[0]
        xdotool("windowfocus", "--sync", wid)
        xdotool("key", "Tab")
        box = regions(window)[3]
        wait_for("the top-left box focused and selected", lambda: box.getState().contains(pyatspi.STATE_FOCUSED)
                 and box.getState().contains(pyatspi.STATE_SELECTED))
        xdotool("key", "--delay", "50", "ctrl+shift+F5")
        wait_for("the name follows the capture", lambda: regions(window)[3].name == "Key 4, Up: Ctrl+Shift+F5")

        # A load from the remote: another program changed its keys meanwhile.
        pxsim("keys", REMOTE, "00010600050004000000510029000000")
        load = regions(window)[7]
        load.queryAction().doAction(0)
        wait_for("the names follow the load", lambda: names(window)[:6] == [
            "Key 1, Down: Ctrl+C", "Key 2, Forward: B", "Key 3, Back: A", "Key 4, Up: empty",
            "Key 5, Play: Down Arrow", "Key 6, Pause: Esc"])

        # The key picker from the keyboard: Tab past Save round to the top-left
        # box, the Menu key, its one entry, then a key no keyboard here has.
        # Recording holds the X keyboard; the menu and the picker must get it.
        xdotool("key", "--delay", "50", "Tab", "Tab")
        wait_for("the top-left box focused again", lambda: capture_box_focused(window))
        xdotool("key", "Menu")
        # A popup is no child of the application in the tree: a reader learns
        # of it from the focus event of its active entry.
        wait_for("the box menu's entry announced", lambda: any(
            name == "Choose key\u2026" for kind, name in events if kind == "object:state-changed:focused"))
        xdotool("key", "Return")
        picker = wait_for("the key picker", lambda: window_named("Choose Key"))
        focus_window("Choose Key")
        xdotool("type", "--delay", "50", "attn")
        xdotool("key", "Return")
        wait_for("the picked key in the box", lambda: regions(window)[3].name == "Key 4, Up: Attnention")
        del picker

        # Tab to Save, Space, and the message box's OK.
        xdotool("key", "--delay", "30", *["Tab"] * 8, "space")
        wait_for("the save's message", lambda: window_named("Velorin"))
        focus_window("Velorin")
        xdotool("key", "Return")
        stored = wait_for("the remote's keys", lambda: pxsim("keys", REMOTE).strip().lower())
        if stored[14:18] != "009a":
            raise SystemExit(f"FAIL: the remote holds {stored}, key 4 should be 00 9a")

        # Shift+F10 on a box opens its menu too, and Esc closes it: the box
        # keeps what it held (not the Shift that showed for a moment).
        def menu_entry_announcements():
            return sum(1 for kind, name in events if kind == "object:state-changed:focused" and name == "Choose key\u2026")
        before = menu_entry_announcements()
        focus_window(TITLE)
        xdotool("key", "Tab")  # from Save round to key 4's box
        wait_for("the top-left box focused once more", lambda: capture_box_focused(window))
        xdotool("key", "shift+F10")
        wait_for("the box menu from Shift+F10", lambda: menu_entry_announcements() > before)
        xdotool("key", "Escape")
        pump(0.5)
        if regions(window)[3].name != "Key 4, Up: Attnention":
            raise SystemExit(f"FAIL: after Shift+F10 and Esc the box reads {regions(window)[3].name!r}")

        pump(0.5)
        renamed = {name for kind, name in events if kind.startswith("object:property-change:accessible-name")}
        for expected in ("Key 4, Up: Ctrl+Shift+F5", "Key 1, Down: Ctrl+C", "Key 6, Pause: Esc"):
            if expected not in renamed:
                raise SystemExit(f"FAIL: no name-change event for {expected!r}; seen {sorted(renamed)}")
        focused = [name for kind, name in events if kind == "object:state-changed:focused"]
        if "Key 4, Up: Page Up" not in focused and "Key 4, Up: Ctrl+Shift+F5" not in focused:
            raise SystemExit(f"FAIL: no focus event for the top-left box; seen {focused}")
        print("PASS: nine named buttons; names follow a capture, a load and a key picked from the keyboard; saved")
    finally:
        velorin.terminate()
        try:
            velorin.wait(10)
        except subprocess.TimeoutExpired:
            velorin.kill()


main()
