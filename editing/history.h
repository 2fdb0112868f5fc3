#pragma once
// The edits of the listing, one undo step each: a typed step, Insert,
// Modify, Delete, a new first step, CLR, an Open, a paste or a cut. Each step
// keeps the stretch of lines it changed as it was and as it became, the
// first step and the selection, so that undo and redo put back exactly what
// was there. Built on Qt's undo stack; whether the listing is unsaved
// follows it once the user undoes or redoes.

#include "core/listing/listing.h"

#include <QObject>
#include <QUndoStack>

#include <functional>
#include <optional>

class EditHistory : public QObject {
    Q_OBJECT

public:
    // What the menu names the step it undoes or redoes by.
    enum class Action { Typing, Insert, Change, Delete, FirstStep, Clear, Open, Paste, Cut };

    // Selected rows, first to last; first < 0 for none.
    struct Rows {
        int first = -1;
        int last = -1;
    };

    EditHistory(listing::Listing& program, std::function<Rows()> selection,
                QObject* parent = nullptr);

    // Runs `edit`, which changes `count` lines from `first` on (or every line
    // from `first` to the end when `count` is negative) and says whether it
    // changed anything; an edit that did becomes one undo step. `selected`
    // tells which rows the edit leaves selected: by default the last line,
    // as after almost every edit.
    bool record(Action action, int first, int count, const std::function<bool()>& edit,
                const std::function<Rows()>& selected = {});

    void undo();
    void redo();
    std::optional<Action> undoAction() const;
    std::optional<Action> redoAction() const;

    // The listing now holds what its file holds: nothing is unsaved, and
    // undoing or redoing back to here leaves nothing unsaved.
    void markSaved();
    // The listing was brought back after the program died: nothing to undo,
    // and unsaved until it is saved, whatever is undone or redone.
    void markRecovered();

    QUndoStack& stack() { return steps; }

signals:
    // Undo or redo has put lines back: these rows are to be selected, as
    // they were when the step undone was made, or as the step redone left
    // them.
    void restored(EditHistory::Rows rows);

private:
    listing::Listing& lines;
    std::function<Rows()> selection;
    QUndoStack steps;
};
