/*
 * Applies an entry once it is full length, as one recorded edit, and turns the listing's outcome
 * into what the field does next: keeps the text, is emptied, or keeps it selected after a beep.
 */
#include "fullentry.h"

#include "editing/entrybox.h"

#include <QApplication>

using listing::Outcome;

EntryTaken TakeFullEntry(EntryBox* field, EditHistory& edits, EditHistory::Action action,
                         int first, int count, const std::function<Outcome()>& apply,
                         bool keepsRefused) {
    if (field->text().size() != field->maxLength())
        return EntryTaken::NotYet;
    Outcome outcome = Outcome::Incomplete;
    // The lambda runs apply, keeps its outcome for the switch below, and reports success only for
    // Done.
    edits.record(action, first, count, [&] {
        outcome = apply();
        return outcome == Outcome::Done;
    });
    switch (outcome) {
    case Outcome::Incomplete:
    case Outcome::Unchanged:
    case Outcome::NoSuchLine:
        return EntryTaken::NotYet;
    case Outcome::OutOfRange:
        QApplication::beep();
        if (keepsRefused) {
            field->selectAll();
            return EntryTaken::KeptRefused;
        }
        break;
    case Outcome::Refused:
    case Outcome::Done:
        break;
    }
    field->empty();
    return outcome == Outcome::Done ? EntryTaken::Done : EntryTaken::Emptied;
}
