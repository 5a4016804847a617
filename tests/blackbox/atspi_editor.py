"""What the editor's AT-SPI drivers share: finding the editor on the bus and waiting for what it shows.

A driver sets its name and, where it wants one, a screenshot path for a failed wait (configure()).
"""
import os
import subprocess
import sys
import time

import pyatspi

TIMEOUT = 60  # generous: the machine may be busy building
_driver = "atspi"
_shot = None


def configure(driver, timeout=TIMEOUT, shot=None):
    global _driver, TIMEOUT, _shot
    _driver, TIMEOUT, _shot = driver, timeout, shot


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "zarn-editor":
            return app
    return None


def windows():
    """The names of the editor's windows and dialogs, to say what it shows when a wait fails."""
    app = application()
    return [child.name for child in app] if app is not None else []


def wait_for(what, probe):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree changes under us while the window builds
            found = None
        if found:
            return found
        time.sleep(0.2)
    if _shot:
        subprocess.run(["import", "-window", "root", _shot], check=False)
    sys.exit(f"{_driver}: timed out waiting for {what}; the editor shows {windows()}")


def named(root, name, role):
    return pyatspi.findDescendant(root, lambda a: a is not None and a.name == name and a.getRole() == role)
