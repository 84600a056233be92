#!/usr/bin/env python3
"""Reads the running suite through AT-SPI as a screen reader does: the notes text through the
text and editable-text interfaces, the keys typed into it as text and caret events, and the
calculator's readout as text with a text event for each new number. Exits non-zero with the
reason on the first thing that is wrong."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

BOUND = 60
events = []


def fail(reason):
    print(reason, file=sys.stderr)
    sys.exit(1)


def check(condition, reason):
    if not condition:
        fail(reason)


def poll(find, what):
    deadline = time.monotonic() + BOUND
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    fail(f"no {what} within {BOUND} s")


def suite():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name.lower() == "horalune":
            return app
    return None


def control(app, role, name):
    return poll(lambda: pyatspi.findDescendant(
        app, lambda a: a is not None and a.getRole() == role and a.name == name),
        f"control of role {role} named {name!r}")


def pump_until(heard, what):
    """Runs the event loop until `heard()` holds."""
    loop = GLib.MainLoop()
    deadline = time.monotonic() + BOUND

    def look():
        if heard() or time.monotonic() > deadline:
            loop.quit()
            return False
        return True

    GLib.timeout_add(50, look)
    loop.run()
    check(heard(), f"did not hear {what}; heard {len(events)} events, the last {events[-8:]}")


def record(event):
    events.append((event.type, event.source.name if event.source else None,
                   event.detail1, event.detail2, event.any_data))


app = poll(suite, "application named Horalune")
pyatspi.Registry.registerEventListener(record, "object:text-changed",
                                       "object:text-caret-moved")

notes = control(app, pyatspi.ROLE_TEXT, "Notes text")
text = notes.queryText()
expected = "first line\r\nzweite Zeile é"
check(text.characterCount == len(expected),
      f"notes count {text.characterCount} characters, not {len(expected)}")
check(text.getText(0, -1) == expected, f"notes read {text.getText(0, -1)!r}")
check(text.getText(12, 18) == "zweite", f"a range reads {text.getText(12, 18)!r}")
line = text.getTextAtOffset(20, pyatspi.TEXT_BOUNDARY_LINE_START)
check(line[0] == "zweite Zeile é" and (line[1], line[2]) == (12, 26),
      f"the second line reads {line!r}")
check(text.setCaretOffset(25), "the caret did not move")
check(text.caretOffset == 25, f"the caret is at {text.caretOffset}, not 25")

notes.queryEditableText().insertText(12, "2: ", 3)
check(text.getText(0, -1) == "first line\r\n2: zweite Zeile é",
      f"after an insertion the notes read {text.getText(0, -1)!r}")

# A key typed at the end is heard as an insertion there and a caret after it.
end = text.characterCount
check(text.setCaretOffset(end), "the caret did not move to the end")
notes.queryComponent().grabFocus()
events.clear()
subprocess.run(["xdotool", "type", "--delay", "50", "Z"], check=True)
pump_until(lambda: ("object:text-changed:insert", "Notes text", end, 1, "Z") in events
           and any(e[0] == "object:text-caret-moved" and e[2] == end + 1 for e in events),
           "the key typed into the notes")
check(text.getText(end, -1) == "Z", f"the notes end in {text.getText(end - 3, -1)!r}")

# Replace All of a thousand words is heard as a few changes and then the whole new text once,
# not as two thousand messages, which would hold the suite and the reader for seconds.
before = text.getText(0, -1)
notes.queryEditableText().insertText(0, "zebra\r\n" * 1000, 7000)
subprocess.run(["xdotool", "key", "ctrl+h"], check=True)
find = control(app, pyatspi.ROLE_TEXT, "Text to find")
find.queryEditableText().insertText(0, "zebra", 5)
control(app, pyatspi.ROLE_TEXT, "Replacement text").queryEditableText().insertText(0, "okapi", 5)
replaced = "okapi\r\n" * 1000 + before
events.clear()
control(app, pyatspi.ROLE_PUSH_BUTTON, "Replace all").queryAction().doAction(0)
pump_until(lambda: ("object:text-changed:insert", "Notes text", 0, len(replaced), replaced)
           in events, "Replace All as one new text")
told = [e for e in events if e[0].startswith("object:text-changed") and e[1] == "Notes text"]
check(len(told) <= 110, f"Replace All was told in {len(told)} messages")
check(text.getText(0, -1) == replaced, "the notes after Replace All read otherwise")

display = control(app, pyatspi.ROLE_LABEL, "Display")
check(display.queryText().getText(0, -1) == "0.",
      f"the readout reads {display.queryText().getText(0, -1)!r}")
events.clear()
for name in ("1", "Add", "2", "Equals"):
    control(app, pyatspi.ROLE_PUSH_BUTTON, name).queryAction().doAction(0)
pump_until(lambda: ("object:text-changed:insert", "Display", 0, 1, "3") in events,
           "the result on the readout")
check(display.queryText().getText(0, -1) == "3",
      f"the readout reads {display.queryText().getText(0, -1)!r}")
print("a screen reader read the notes, Replace All and the calculator")
