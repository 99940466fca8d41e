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
    raise SystemExit(f"FAIL: {what} (last seen: {last!r})")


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

        pump(0.5)
        renamed = {name for kind, name in events if kind.startswith("object:property-change:accessible-name")}
        for expected in ("Key 4, Up: Ctrl+Shift+F5", "Key 1, Down: Ctrl+C", "Key 6, Pause: Esc"):
            if expected not in renamed:
                raise SystemExit(f"FAIL: no name-change event for {expected!r}; seen {sorted(renamed)}")
        focused = [name for kind, name in events if kind == "object:state-changed:focused"]
        if "Key 4, Up: Page Up" not in focused and "Key 4, Up: Ctrl+Shift+F5" not in focused:
            raise SystemExit(f"FAIL: no focus event for the top-left box; seen {focused}")
        print("PASS: nine named buttons; names follow a capture and a load")
    finally:
        velorin.terminate()
        try:
            velorin.wait(10)
        except subprocess.TimeoutExpired:
            velorin.kill()


main()
