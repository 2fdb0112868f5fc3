#!/usr/bin/python3
# Prints the rows that the listing of a running Varnic Codes shows, one a
# line, read through the desktop's accessibility tree as a screen reader
# reads them.
#
#   listing_rows.py PID
#
# Exits 1 when the program has no listing on the tree (yet).
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def shown_lists(accessible):
    """The lists on the screen below `accessible` (the hidden scratch list is not)."""
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is None:
            continue
        if child.get_role() == Atspi.Role.LIST:
            if child.get_state_set().contains(Atspi.StateType.SHOWING):
                yield child
        else:
            yield from shown_lists(child)


def main():
    pid = int(sys.argv[1])
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        program = desktop.get_child_at_index(index)
        if program is None or program.get_process_id() != pid:
            continue
        for listing in shown_lists(program):
            for row in range(listing.get_child_count()):
                print(listing.get_child_at_index(row).get_name())
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
