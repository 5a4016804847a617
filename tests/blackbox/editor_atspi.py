"""Drives zarn-editor through AT-SPI: select intersection 0's record, type X, Apply, Save.

Run under dbus-run-session with DISPLAY set; argv: EDITOR NETWORK_FILE HOME.
"""
import os
import struct
import subprocess
import sys
import time

import pyatspi

from atspi_editor import application, configure, named, wait_for, windows

configure("editor_atspi")


def main():
    editor, path, home = sys.argv[1:4]
    original = open(path, "rb").read()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               QT_QPA_PLATFORMTHEME="generic", HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               LC_ALL="C.UTF-8", LANG="C.UTF-8", LANGUAGE="en")
    env.pop("QT_SCALE_FACTOR", None)
    proc = subprocess.Popen([editor, path], env=env)
    try:
        app = wait_for("the editor on the accessibility bus", application)
        table = wait_for("the records table", lambda: pyatspi.findDescendant(
            app, lambda a: a is not None and a.getRole() == pyatspi.ROLE_TABLE))
        # Row 0 is the network header, row 1 intersection 0's cross header.
        table.queryTable().addRowSelection(1)
        x = wait_for("the inspector's field X", lambda: named(app, "X", pyatspi.ROLE_TEXT))
        # Lists are named as their field, not by the value they show.
        wait_for("the list Traffic light", lambda: named(app, "Traffic light", pyatspi.ROLE_COMBO_BOX))
        for name in ("Additional point 1", "Additional point 4"):
            if named(app, name, pyatspi.ROLE_COMBO_BOX) is None:
                raise SystemExit("no list named " + name)
        if named(app, "none", pyatspi.ROLE_COMBO_BOX) is not None:
            raise SystemExit("a list is named by its value")
        x.queryEditableText().setTextContents("12.5")
        apply = named(app, "Apply", pyatspi.ROLE_PUSH_BUTTON)
        apply.queryAction().doAction(0)
        # The step is taken: the title carries the modified marker.
        # Bytes of the name that are not UTF-8 are shown as \xHH (net\xFF.bin).
        shown = "".join(chr(b) if 0x20 <= b < 0x7F else "\\x%02X" % b for b in os.fsencode(os.path.basename(path)))
        wait_for("the modified marker in the title", lambda: any(n.startswith(shown + "*") for n in windows()))
        save = wait_for("the menu item Save", lambda: named(app, "Save", pyatspi.ROLE_MENU_ITEM))
        save.queryAction().doAction(0)

        expected = original[:8] + struct.pack("<f", 12.5) + original[12:]
        wait_for("the saved file", lambda: open(path, "rb").read() == expected)
    finally:
        proc.kill()
        proc.wait()


if __name__ == "__main__":
    main()
