/*
 * Records each edit of the listing as an undo step on a QUndoStack. `record` copies the changed
 * stretch of lines, the first step and the selection, runs the edit, then copies the stretch
 * again. It pushes a ListingEdit that already holds both sides. Undo and redo read the selection
 * of the step before applying it, set the listing's Modified flag from the stack's clean state,
 * then emit restored.
 */
#include "history.h"

#include <algorithm>
#include <utility>

namespace {

// One side of an edit: the stretch of lines it changed, the first step and
// the rows selected.
struct Side {
    std::vector<std::string> lines;
    std::string firstStep;
    EditHistory::Rows selected;
};

class ListingEdit : public QUndoCommand {
public:
    ListingEdit(EditHistory::Action action, listing::Listing& program, int first, Side before,
                Side after)
        : action(action)
        , before(std::move(before))
        , after(std::move(after))
        , program(program)
        , first(first) {}

    const EditHistory::Action action;
    const Side before, after;

    void undo() override { putBack(after, before); }
    void redo() override {
        // Pushed once the edit is done: the first redo has nothing to do.
        if (!std::exchange(done, false))
            putBack(before, after);
    }

private:
    // Replaces as many lines as the source side holds, from `first` on, with the target side's
    // lines, so the listing's length follows the target side.
    void putBack(const Side& from, const Side& to) {
        program.replaceLines(first, static_cast<int>(from.lines.size()), to.lines);
        program.FirstStep = to.firstStep;
    }

    listing::Listing& program;
    const int first;
    bool done = true;
};

const ListingEdit& StepAt(const QUndoStack& steps, int index) {
    return *static_cast<const ListingEdit*>(steps.command(index));
}

} // namespace

EditHistory::EditHistory(listing::Listing& program, std::function<Rows()> selection,
                         QObject* parent)
    : QObject(parent)
    , lines(program)
    , selection(std::move(selection)) {}

bool EditHistory::record(Action action, int first, int count, const std::function<bool()>& edit,
                         const std::function<Rows()>& selected) {
    // An edit of a line that is not there changes nothing, but is tried.
    first = std::clamp(first, 0, lines.count());
    const auto stretch = [&](int wanted) {
        const int left = lines.count() - first;
        return lines.copyLines(first, wanted < 0 ? left : std::min(wanted, left));
    };
    Side before{stretch(count), lines.FirstStep, selection()};
    const int countBefore = lines.count();
    if (!edit())
        return false;
    // A fixed count is widened or narrowed by the change in line count: count 3 on a listing going
    // from 10 to 12 lines gives 5 lines after. A negative count stays -1, so the stretch runs to
    // the end.
    const int changed = count < 0 ? -1 : count + lines.count() - countBefore;
    const int last = lines.count() - 1;
    Side after{stretch(changed), lines.FirstStep, selected ? selected() : Rows{last, last}};
    steps.push(new ListingEdit(action, lines, first, std::move(before), std::move(after)));
    return true;
}

void EditHistory::undo() {
    if (!steps.canUndo())
        return;
    // Read before undoing, because undo moves index(); the step about to be undone sits at index()
    // - 1.
    const Rows rows = StepAt(steps, steps.index() - 1).before.selected;
    steps.undo();
    lines.Modified = !steps.isClean();
    emit restored(rows);
}

void EditHistory::redo() {
    if (!steps.canRedo())
        return;
    const Rows rows = StepAt(steps, steps.index()).after.selected;
    steps.redo();
    lines.Modified = !steps.isClean();
    emit restored(rows);
}

std::optional<EditHistory::Action> EditHistory::undoAction() const {
    if (!steps.canUndo())
        return std::nullopt;
    return StepAt(steps, steps.index() - 1).action;
}

std::optional<EditHistory::Action> EditHistory::redoAction() const {
    if (!steps.canRedo())
        return std::nullopt;
    return StepAt(steps, steps.index()).action;
}

void EditHistory::markRecovered() {
    // After resetClean the stack has no clean state, so isClean stays false and the listing stays
    // modified until markSaved sets a clean point.
    steps.clear();
    steps.resetClean();
    lines.Modified = true;
}

void EditHistory::markSaved() {
    lines.Modified = false;
    steps.setClean();
}
