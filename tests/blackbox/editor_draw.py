"""Draws a 2 x 2 network in zarn-editor with the pointer and compares the saved bytes.

The editor is found and its menus worked through AT-SPI; the pointer is moved with xdotool, as a
user's hand would. Where each click lands on the network's plane follows from the map's place on
the screen and the projection a new network starts with (the origin in the map's middle, one
pixel per metre, Y up). The expected file is written here with struct, independently of the
program's encoders.

Run under dbus-run-session with DISPLAY set; argv: EDITOR ZARN RUN_FOLDER HOME.
"""
import math
import os
import struct
import subprocess
import sys
import time

import pyatspi

from atspi_editor import application, configure, named, wait_for, windows

GRID = 5.0    # the grid step chosen below
SCALE = 1.0   # pixels per metre in a new network's view

configure("editor_draw", int(os.environ.get("EDITOR_DRAW_TIMEOUT", "60")), os.environ.get("EDITOR_DRAW_SHOT"))


def xdotool(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True)


def title_has(text):
    return any(text in name for name in windows())


def snap(value):
    """Half away from zero, as the editor rounds; the clicks below never fall on a half step."""
    q = value / GRID
    assert abs(abs(q - math.trunc(q)) - 0.5) > 0.01, "a click on a half grid step"
    return math.copysign(math.floor(abs(q) + 0.5), q) * GRID


def f32(v):
    return struct.pack("<f", v)


def f32round(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def expected_file(crosses, links, ad):
    """crosses: [(x, y)]; links: [(a, b)] two-way, in the order drawn; ad: (a, b, x, y)."""
    proposed = [(2, 4.0), (2, 4.0), (0, 4.0), (0, 4.0)]
    empty_lines = [(0, 0.0)] * 4
    points = [[None] * 4 for _ in crosses]  # (linked, distance, lines)
    for a, b in links:
        d = f32round(math.hypot(crosses[b][0] - crosses[a][0], crosses[b][1] - crosses[a][1]))
        for owner, target in ((a, b), (b, a)):
            k = points[owner].index(None)
            points[owner][k] = (target, d, proposed)
    ad_refs = [[0xFFFF] * 4 for _ in crosses]
    a, b, ax, ay = ad
    # The road through the additional point: its distances follow it, to the centimetre.
    road = math.hypot(ax - crosses[a][0], ay - crosses[a][1]) + math.hypot(crosses[b][0] - ax, crosses[b][1] - ay)
    road = f32round(math.floor(road * 100 + 0.5) / 100)
    for owner, target in ((a, b), (b, a)):
        k = [p[0] if p else None for p in points[owner]].index(target)
        ad_refs[owner][k] = 0x8000 + 0
        points[owner][k] = (target, road, points[owner][k][2])
    out = struct.pack("<iHH", 2, len(crosses), 0)
    for n, (x, y) in enumerate(crosses):
        out += f32(x) + f32(y) + f32(0) + b"\x00\xcc\xcc\xcc" + f32(13.3)
        out += b"".join(struct.pack("<H", r) for r in ad_refs[n])
        for p in points[n]:
            linked, d, lines = p if p else (0xFFFF, 0.0, empty_lines)
            out += struct.pack("<H", linked) + b"\xcc\xcc" + f32(d)
            out += struct.pack("<I", 0x404930BB) + b"\x00\xcc" + struct.pack("<HH", 100, 0) + b"\xcc\xcc"
            for state, distance in lines:
                out += struct.pack("<HB", 0, state) + b"\xcc" + f32(distance)
    out += struct.pack("<HH", 1, 0)
    out += f32(ax) + f32(ay) + f32(0) + f32(13.3) + struct.pack("<HHHH", a, 0xFFFF, a, b)
    return out


def main():
    editor, zarn, run, home = sys.argv[1:5]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               QT_QPA_PLATFORMTHEME="generic", HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               LC_ALL="C.UTF-8", LANG="C.UTF-8", LANGUAGE="en")
    env.pop("QT_SCALE_FACTOR", None)
    proc = subprocess.Popen([editor], env=env, cwd=run)
    try:
        app = wait_for("the editor on the accessibility bus", application)

        def do(name, role=pyatspi.ROLE_MENU_ITEM):
            wait_for(f"the {name!r} item", lambda: named(app, name, role)).queryAction().doAction(0)

        do("New Network")
        wait_for("the new network's title", lambda: title_has("New network (not saved)"))
        do("Snap to Grid")
        do("5 m")
        the_map = wait_for("the map", lambda: named(app, "Map", pyatspi.ROLE_FILLER)
                           or pyatspi.findDescendant(app, lambda a: a is not None and a.name == "Map"))

        def extents():
            """The map's place on the screen, read again before each step: the panels beside it
            may have taken another size since."""
            ext = the_map.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            assert ext.width > 300 and ext.height > 200, f"the map is only {ext.width} x {ext.height}"
            return ext.x, ext.y, ext.width, ext.height

        def world(px, py):
            """The plane's point under the map's pixel (px, py) (pixels from its top left)."""
            _, _, width, height = extents()
            return (px - width / 2) / SCALE, -(py - height / 2) / SCALE

        def screen_of(wx, wy):
            left, top, width, height = extents()
            return left + round(width / 2 + wx * SCALE), top + round(height / 2 - wy * SCALE)

        def near_centre(dx, dy):
            """The map's pixel dx right and dy up of its middle pixel, and the screen point of it."""
            left, top, width, height = extents()
            px, py = math.floor(width / 2) + dx, math.floor(height / 2) - dy
            return px, py, left + px, top + py

        # Four clicks a little off the grid: each intersection lands on the nearest grid point.
        clicks = [(-101, 52), (102, 48), (-99, -51), (103, -47)]
        crosses = []
        do("Place Intersections")
        for dx, dy in clicks:
            px, py, sx, sy = near_centre(dx, dy)
            wx, wy = world(px, py)
            crosses.append((snap(wx), snap(wy)))
            xdotool("mousemove", sx, sy, "click", "1")
            n = len(crosses)
            wait_for(f"{n} intersection(s) in the title", lambda: title_has(f"({n} intersection"))

        # Four links, each a drag from one intersection to the other.
        links = [(0, 1), (0, 2), (1, 3), (2, 3)]
        used = [0] * len(crosses)  # points taken so far, per intersection
        table = wait_for("the records table", lambda: pyatspi.findDescendant(
            app, lambda a: a is not None and a.getRole() == pyatspi.ROLE_TABLE)).queryTable()

        def fields(row):
            return table.getAccessibleAt(row, 2).name or ""

        do("Link Intersections")
        for a, b in links:
            sx, sy = screen_of(*crosses[a])
            ex, ey = screen_of(*crosses[b])
            xdotool("mousemove", sx, sy, "mousedown", "1")
            for step in range(1, 6):
                xdotool("mousemove", sx + (ex - sx) * step // 5, sy + (ey - sy) * step // 5)
                time.sleep(0.05)
            xdotool("mouseup", "1")
            used[a] += 1
            used[b] += 1
            # The records table lists b's point as linked to a: rows are the header, then five
            # per intersection.
            row = 1 + 5 * b + used[b]
            wait_for(f"intersection {b}'s point {used[b]} linked to {a}", lambda: fields(row).startswith(f"linked point {a},"))

        # One additional point, clicked just off link 0-1: it stays where clicked, and the
        # distances of 0-1 follow the road through it.
        do("Add Additional Point on Link")
        ax_px, ay_px, sx, sy = near_centre(37, round(crosses[0][1]) - 3)
        wx, wy = world(ax_px, ay_px)
        xdotool("mousemove", sx, sy, "click", "1")
        wait_for("the additional point in the title", lambda: title_has("1 additional point)"))
        expected = expected_file(crosses, links, (0, 1, f32round(wx), f32round(wy)))

        # Saved where the dialog is told.
        first = os.path.join(run, "drawn.bin")
        # The keys, not the menu item through the bus: the dialog it opens would hold the reply.
        xdotool("key", "ctrl+s")
        wait_for("the save dialog", lambda: any("Save" in n and "Network" in n for n in windows()))
        time.sleep(0.5)
        xdotool("type", "--delay", "20", first)
        xdotool("key", "Return")
        wait_for("the saved file", lambda: os.path.exists(first) and open(first, "rb").read() == expected
                 or report_mismatch(first, expected))
        check = subprocess.run([zarn, "check", first], capture_output=True, text=True)
        if check.returncode != 0:
            sys.exit(f"editor_draw: zarn check finds problems:\n{check.stdout}{check.stderr}")

        # Undo back to the empty network, and Redo to the same bytes.
        for _ in range(4 + 4 + 1):
            do("Undo")
        wait_for("the empty network", lambda: title_has("(0 intersections, 0 additional points)"))
        for _ in range(4 + 4 + 1):
            do("Redo")
        wait_for("the redone network", lambda: title_has("(4 intersections, 1 additional point)"))
        second = os.path.join(run, "redone.bin")
        helper = do_in_background("Save As…")
        wait_for("the save dialog", lambda: any("Save" in n and "Network" in n for n in windows()))
        time.sleep(0.5)
        xdotool("type", "--delay", "20", second)
        xdotool("key", "Return")
        wait_for("the redone file", lambda: os.path.exists(second) and open(second, "rb").read() == expected
                 or report_mismatch(second, expected))
        helper.kill()
        helper.wait()
    finally:
        proc.kill()
        proc.wait()


def do_in_background(name):
    """Activates the menu item from another process: the dialog it opens holds the bus's reply
    until it closes, and this script must go on to fill it in."""
    script = ("import pyatspi\n"
              "app = next(a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == 'zarn-editor')\n"
              f"item = pyatspi.findDescendant(app, lambda a: a is not None and a.name == {name!r} "
              "and a.getRole() == pyatspi.ROLE_MENU_ITEM)\n"
              "try:\n    item.queryAction().doAction(0)\nexcept Exception:\n    pass\n")
    return subprocess.Popen([sys.executable, "-c", script])


MISMATCH_SHOWN = set()


def report_mismatch(path, expected):
    """False (keep waiting); says once where a complete file of the wrong bytes differs."""
    data = open(path, "rb").read() if os.path.exists(path) else b""
    if len(data) == len(expected) and path not in MISMATCH_SHOWN:
        MISMATCH_SHOWN.add(path)
        at = next(i for i, (x, y) in enumerate(zip(data, expected)) if x != y)
        print(f"editor_draw: {path} differs at offset {at}: {data[at:at + 8].hex()} vs {expected[at:at + 8].hex()}",
              file=sys.stderr)
    return False


if __name__ == "__main__":
    main()
