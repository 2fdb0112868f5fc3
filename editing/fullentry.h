#pragma once
// The entry handling that the code box and both side panels share: an entry
// is taken once it is full length, as one undo step.

#include "core/listing/listing.h"
#include "editing/history.h"

#include <functional>

class EntryBox;

enum class EntryTaken {
    NotYet,      // not full length, or nothing to do: the field keeps it
    Done,        // applied; the field is emptied
    Emptied,     // refused (letters, or past the limits in the code box)
    KeptRefused, // past the listing's limits: a beep, and the field keeps it selected
};

// Applies the field's entry by `apply` as one undo step of `action` over
// `count` lines from `first` (see EditHistory::record), once it is full
// length. Past the listing's limits there is a beep; a field that
// `keepsRefused` (a side panel's) then keeps the entry selected, so that the
// user sees what was refused and types over it, while the code box is
// emptied, ready for the next code.
EntryTaken TakeFullEntry(EntryBox* field, EditHistory& edits, EditHistory::Action action,
                         int first, int count, const std::function<listing::Outcome()>& apply,
                         bool keepsRefused);
