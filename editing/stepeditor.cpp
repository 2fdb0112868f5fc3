// Step editing. Every two-digit code typed into the code box becomes the new
// last step; the popup menu on the listing inserts, modifies and deletes
// steps through the Modify panel; the First-step panel renumbers the whole
// listing. Giving the code box the focus is the editor's way back to rest.

#include "stepeditor.h"

#include "editing/editkeys.h"
#include "editing/entrybox.h"
#include "editing/fullentry.h"
#include "editing/keyfinder.h"
#include "editing/linefinder.h"
#include "editing/listingmodel.h"
#include "editing/listingview.h"
#include "editing/sidepanels.h"
#include "shared/language.h"
#include "shared/layout.h"
#include "shared/shared.h"

#include <QApplication>
#include <QListView>
#include <QShortcut>

using listing::Outcome;
using Action = EditHistory::Action;

StepEditor::StepEditor(QWidget* window, listing::Listing& program, ListingModel* model)
    : QObject(window)
    , lines(program)
    , model(model)
    , window(window) {
    buildCodeBox(window);
    listing = new ListingView(window, lines, model);
    panels = new SidePanels(window, lines, model);
    // The history asks the listing for its selected rows through this callback, so the rows can be
    // handed back to restore() when an edit is undone or redone; the listing must therefore exist
    // before the history.
    edits = new EditHistory(
        lines, [this] { return listing->selectedRows(); }, this);
    listing->setHistory(edits);
    panels->setHistory(edits);
    connect(edits, &EditHistory::restored, this, &StepEditor::restore);

    // The side panels and the listing never talk to each other directly; every link between them,
    // and each way back to the code box, is made here.
    connect(listing, &ListingView::modifyWanted, panels, &SidePanels::openModify);
    connect(listing, &ListingView::deleted, Text1, &EntryBox::takeFocus);
    connect(listing, &ListingView::findKeyWanted, this, &StepEditor::findKey);
    connect(listing, &ListingView::printWanted, this, &StepEditor::printWanted);
    connect(listing, &ListingView::pdfWanted, this, &StepEditor::pdfWanted);
    connect(panels, &SidePanels::shown, this, &StepEditor::sidePanelShown);
    connect(panels, &SidePanels::edited, listing, &ListingView::selectLastLine);
    connect(panels, &SidePanels::closed, Text1, &EntryBox::takeFocus);
    // The shortcuts come last: their slots reach the listing, the panels and the history, which
    // all exist by now.
    buildShortcuts(window);
}

void StepEditor::buildCodeBox(QWidget* window) {
    Text1 = layout::Place(new EntryBox(QStringLiteral("Text1"), 2, window), layout::Text1);
    connect(Text1, &QLineEdit::textChanged, this, &StepEditor::text1Changed);
    // Any way back to the code box, such as a closed panel, a finished Delete or a closed finder,
    // runs returnToRest() through this focus signal.
    connect(Text1, &EntryBox::focusReceived, this, &StepEditor::returnToRest);
    // A program pasted into the code box goes to the end of the listing.
    Text1->setLongPaste([this] { listing->pasteClipboard(lines.count()); });
}

// Undo, redo, printing and the finders wherever the focus is in the window.
// Under the About panel they rest with the controls they act on.
void StepEditor::buildShortcuts(QWidget* window) {
    // Qt::WindowShortcut makes each key fire wherever the focus lies in the window; the keys are
    // gathered in windowKeys so that setCovered() can switch them all off at once.
    const auto shortcut = [this, window](QList<QKeySequence> keys, auto act) {
        auto* made = new QShortcut(window);
        made->setKeys(keys);
        made->setContext(Qt::WindowShortcut);
        connect(made, &QShortcut::activated, this, act);
        windowKeys << made;
    };
    shortcut(UndoKeys(), &StepEditor::undo);
    shortcut(QKeySequence::keyBindings(QKeySequence::Print), &StepEditor::printWanted);
    shortcut(RedoKeys(), &StepEditor::redo);
    shortcut({FinderKey}, &StepEditor::findKey);
    shortcut({FindKey}, &StepEditor::findLine);
    shortcut({FindNextKey}, &StepEditor::findNextLine);
    shortcut({FindPreviousKey}, &StepEditor::findPreviousLine);
    shortcut({GoToKey}, &StepEditor::goToStep);
}

QListView* StepEditor::listView() const {
    return listing->view();
}

EntryBox* StepEditor::modifyField() const {
    return panels->modifyField();
}

EntryBox* StepEditor::firstStepField() const {
    return panels->firstStepField();
}

void StepEditor::setTexts(const language::Texts& panelTexts, const language::Texts& menu) {
    panels->setTexts(panelTexts.stepCaption, panelTexts.modifCaption);
    menuTexts = &menu;
    listing->setTexts(menu);
    // The finders are made only on first use, and they read their captions from menuTexts then;
    // setTexts() must therefore have run before findKey() or lineFinderOpened().
    if (finder)
        finder->setCaption(QString::fromUtf8(menu.finderCaption));
    if (lineFinder)
        lineFinder->setCaptions(QString::fromUtf8(menu.findCaption),
                                QString::fromUtf8(menu.goToCaption));
}

QString StepEditor::modifCaption() const {
    return panels->modifCaption();
}

// ---- The code box, and the way back to rest --------------------------------

void StepEditor::text1Changed() {
    // The step is recorded at position lines.count(), the end of the listing; only an entry the
    // model took (Done) moves the selection to the new last line.
    if (TakeFullEntry(Text1, *edits, Action::Typing, lines.count(), -1,
                      [this] { return model->addStep(Text1->text()); },
                      false) == EntryTaken::Done)
        listing->selectLastLine();
}

void StepEditor::takeFocus() {
    Text1->takeFocus();
}

// closeAll() emits shown(false) but never closed(), so closing the panels here cannot send the
// focus back to the code box and run this method again.
void StepEditor::returnToRest() {
    panels->emptyModifyField();
    panels->closeAll();
    closeFinders();
    listing->selectLastLine();
    SelectionneTexte(Text1);
}

void StepEditor::clearListing() {
    // The step returns whether anything was there to clear; on an already empty listing it returns
    // false, so the history is told that nothing changed.
    edits->record(Action::Clear, 0, -1, [this] {
        const bool any = !lines.lines.empty();
        lines.clear();
        return any;
    });
    Text1->takeFocus();
}

void StepEditor::toggleFirstStepPanel() {
    panels->toggleFirstStep();
}

void StepEditor::codesEntered() {
    Text1->empty();
}

void StepEditor::setCovered(bool isCovered) {
    covered = isCovered;
    // Disabling the window-wide keys is what keeps undo, print and the finders from acting under
    // the About panel.
    for (QShortcut* key : std::as_const(windowKeys))
        key->setEnabled(!covered);
    if (covered) {
        panels->closeAll();
        closeFinders();
    }
    listing->setCovered(covered);
}

void StepEditor::closeFinders() {
    // Either finder may still be null if it was never wanted; only the ones already made are
    // hidden.
    for (QWidget* over : std::initializer_list<QWidget*>{finder, lineFinder})
        if (over)
            over->hide();
}

// ---- Finding keys and lines --------------------------------------------------

void StepEditor::findKey() {
    // The covered check is needed here as well, because the popup menu's findKeyWanted reaches
    // this slot without going through a shortcut.
    if (covered)
        return;
    if (!finder) {
        finder = new KeyFinder(window, lines.keyModel().Mnemo);
        finder->setCaption(QString::fromUtf8(menuTexts->finderCaption));
        connect(finder, &KeyFinder::chosen, this, &StepEditor::typeCode);
        connect(finder, &KeyFinder::closed, Text1, &EntryBox::takeFocus);
    }
    // Only one thing lies over or beside the listing at a time: the side panels and the line
    // finder give way to the key finder.
    panels->closeAll();
    if (lineFinder)
        lineFinder->hide();
    finder->open();
}

void StepEditor::typeCode(const QString& code) {
    // The outcome starts as Incomplete and is written by the recorded step. If the model refuses
    // the code, the step returns false, the selection stays and the user hears a beep.
    Outcome outcome = Outcome::Incomplete;
    edits->record(Action::Typing, lines.count(), -1, [&] {
        outcome = model->addStep(code);
        return outcome == Outcome::Done;
    });
    if (outcome == Outcome::Done)
        listing->selectLastLine();
    else
        QApplication::beep();
}

// The same one-at-a-time rule holds for the line finder; it is returned unopened so that each
// caller picks the mode or the search direction.
LineFinder* StepEditor::lineFinderOpened() {
    if (!lineFinder) {
        lineFinder = new LineFinder(window, lines, listing->view());
        lineFinder->setCaptions(QString::fromUtf8(menuTexts->findCaption),
                                QString::fromUtf8(menuTexts->goToCaption));
        connect(lineFinder, &LineFinder::closed, Text1, &EntryBox::takeFocus);
    }
    panels->closeAll();
    if (finder)
        finder->hide();
    return lineFinder;
}

void StepEditor::findLine() {
    if (!covered)
        lineFinderOpened()->open(LineFinder::Mode::Find);
}

void StepEditor::findNextLine() {
    if (!covered)
        lineFinderOpened()->findNext();
}

void StepEditor::findPreviousLine() {
    if (!covered)
        lineFinderOpened()->findPrevious();
}

void StepEditor::goToStep() {
    if (!covered)
        lineFinderOpened()->open(LineFinder::Mode::GoTo);
}

// ---- Undo, redo and the clipboard ------------------------------------------

void StepEditor::undo() {
    edits->undo();
}

void StepEditor::redo() {
    edits->redo();
}

// The lines are back as they were: a side panel open on one of them is
// closed unapplied, and the selection is the one they had.
void StepEditor::restore(EditHistory::Rows rows) {
    // The order matters here. dropEntries() may emit closed(), which gives the code box the focus,
    // and returnToRest() then selects the last line. selectRows() runs afterwards, so the restored
    // selection is the one that stays.
    panels->dropEntries();
    listing->selectRows(rows);
}

void StepEditor::copyLines() {
    listing->copyLines();
}

void StepEditor::cutLines() {
    listing->cutLines();
}

void StepEditor::pasteLines() {
    listing->pasteLines();
}
