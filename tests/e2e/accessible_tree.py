#!/usr/bin/python3
# Prints what a screen reader finds in a running Varnic Codes, read through
# the desktop's accessibility tree (AT-SPI): every object on the screen
# (showing), one a line, indented by depth, as "role: name", with its
# description and whether it is checked or has the keyboard focus.
#
#   accessible_tree.py PID            the whole tree of the program
#   accessible_tree.py PID --controls only the controls, without indentation:
#                                     what the test compares
#
# The rows of lists and the items of menus are left out of --controls: the
# listing's rows are checked by listing_rows.py. Exits 1 when the program is
# not on the tree (yet).
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# Objects that only hold others: a screen reader passes through them.
HOLDERS = {"application", "frame", "filler", "scroll pane", "viewport", "window"}
# Parts of a control that the control itself names.
PARTS = {"list item", "menu item", "separator", "scroll bar", "push button menu"}


def showing(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


def line(accessible):
    role = accessible.get_role_name()
    text = f"{role}: {accessible.get_name()}"
    description = accessible.get_description()
    if description:
        text += f" [{description}]"
    states = accessible.get_state_set()
    if states.contains(Atspi.StateType.CHECKED):
        text += " (checked)"
    if states.contains(Atspi.StateType.FOCUSED):
        text += " (focused)"
    return text


def walk(accessible, depth, controls, out):
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is None or not showing(child):
            continue
        role = child.get_role_name()
        if controls:
            if role not in HOLDERS and role not in PARTS:
                out.append(line(child))
            if role in PARTS or role == "list":
                continue
        else:
            out.append("  " * depth + line(child))
        walk(child, depth + 1, controls, out)


def main():
    pid = int(sys.argv[1])
    controls = "--controls" in sys.argv[2:]
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        program = desktop.get_child_at_index(index)
        if program is None or program.get_process_id() != pid:
            continue
        out = []
        walk(program, 0, controls, out)
        print("\n".join(out))
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
