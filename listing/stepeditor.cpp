// Step editing. Every two-digit code typed into the code box becomes the new
// last step; the popup menu on the listing inserts, modifies and deletes
// steps through the Modify panel; the First-step panel renumbers the whole
// listing. Giving the code box the focus is the editor's way back to rest.

#include "stepeditor.h"

#include "app/layout.h"
#include "app/shared.h"
#include "files/language.h"
#include "files/listingfile.h"
#include "listing/entrybox.h"
#include "listing/keyfinder.h"
#include "listing/linefinder.h"
#include "listing/listingmodel.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>

using listing::Outcome;
using Action = EditHistory::Action;

namespace {

const QKeySequence FinderKey(Qt::CTRL | Qt::Key_K);
const QKeySequence FindKey(Qt::CTRL | Qt::Key_F);
const QKeySequence FindNextKey(Qt::Key_F3);
const QKeySequence FindPreviousKey(Qt::SHIFT | Qt::Key_F3);
const QKeySequence GoToKey(Qt::CTRL | Qt::Key_G);

} // namespace

StepEditor::StepEditor(QWidget* window, listing::Listing& program, ListingModel* model)
    : QObject(window)
    , lines(program)
    , model(model)
    , window(window) {
    buildCodeBoxAndListing(window);
    buildSidePanels(window);
    buildMenu(window);
    edits = new EditHistory(
        lines, [this] { return selectedRows(); }, this);
    connect(edits, &EditHistory::restored, this, &StepEditor::restore);
    buildShortcuts(window);
}

void StepEditor::buildCodeBoxAndListing(QWidget* window) {
    Text1 = layout::Place(new EntryBox(QStringLiteral("Text1"), 2, window), layout::Text1);
    connect(Text1, &QLineEdit::textChanged, this, &StepEditor::text1Changed);
    connect(Text1, &EntryBox::focusReceived, this, &StepEditor::returnToRest);
    // A program pasted into the code box goes to the end of the listing.
    Text1->setLongPaste([this](const QString& text) { pasteAt(lines.count(), text); });

    List1 = layout::Place(new QListView(window), layout::List1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setModel(model);
    List1->setFont(layout::Courier(layout::ListingPoints));
    // One line, or with Shift a range of them for the clipboard.
    List1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setUniformItemSizes(true);
    List1->viewport()->installEventFilter(this);
    List1->installEventFilter(this);
    connect(List1, &QListView::clicked, this, &StepEditor::lineClicked);
}

namespace {

// A side panel: a frame at the place both share, hidden, holding one field
// with what it shows as built. A field trims and selects its text when it
// receives the focus.
QGroupBox* MakeSidePanel(const QString& name, QWidget* window, EntryBox* field,
                         const layout::Twips& fieldPlace, const QString& built) {
    auto* panel = layout::Place(new QGroupBox(window), layout::SidePanel);
    panel->setObjectName(name);
    layout::SetBackground(panel);
    field->setParent(panel);
    layout::Place(field, fieldPlace);
    field->setText(built);
    QObject::connect(field, &EntryBox::focusReceived, [field] { SelectionneTexte(field); });
    panel->hide();
    return panel;
}

} // namespace

void StepEditor::buildSidePanels(QWidget* window) {
    Text3 = new EntryBox(QStringLiteral("Text3"), 3, window);
    Step =
        MakeSidePanel(QStringLiteral("Step"), window, Text3, layout::Text3, QStringLiteral("000"));
    connect(Text3, &QLineEdit::textChanged, this, &StepEditor::text3Changed);
    connect(Text3, &EntryBox::escapePressed, this, [this] { closePanel(Step, Text3); });
    connect(Text3, &EntryBox::enterPressed, this, [this] { enterIn(Step, Text3); });

    Text2 = new EntryBox(QStringLiteral("Text2"), 2, window);
    Modif =
        MakeSidePanel(QStringLiteral("Modif"), window, Text2, layout::Text2, QStringLiteral("00"));
    connect(Text2, &QLineEdit::textChanged, this, &StepEditor::text2Changed);
    connect(Text2, &EntryBox::escapePressed, this, [this] { closePanel(Modif, Text2); });
    connect(Text2, &EntryBox::enterPressed, this, [this] { enterIn(Modif, Text2); });
}

void StepEditor::buildMenu(QWidget* window) {
    m1 = new QMenu(window);
    m1->setObjectName(QStringLiteral("m1"));
    const auto item = [this](const char* name, void (StepEditor::*act)()) {
        QAction* made = m1->addAction(QString(), this, act);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    m1ins = item("m1ins", &StepEditor::insertStep);
    m1mod = item("m1mod", &StepEditor::openModifyPanel);
    m1lig = m1->addSeparator();
    m1lig->setObjectName(QStringLiteral("m1lig"));
    m1sup = item("m1sup", &StepEditor::deleteStep);
    m1->addSeparator();
    undoItem = item("undo", &StepEditor::undo);
    redoItem = item("redo", &StepEditor::redo);
    m1->addSeparator();
    cutItem = item("cut", &StepEditor::cutLines);
    copyItem = item("copy", &StepEditor::copyLines);
    pasteItem = item("paste", &StepEditor::pasteLines);
    finderItem = item("finder", &StepEditor::findKey);
    // Shown beside the item; the window's own shortcut does the work.
    finderItem->setShortcut(FinderKey);
    finderItem->setShortcutContext(Qt::WidgetShortcut);
    m1->addSeparator();
    printItem = item("print", &StepEditor::printWanted);
    pdfItem = item("pdf", &StepEditor::pdfWanted);
    connect(m1, &QMenu::aboutToShow, this, &StepEditor::nameUndoItems);
}

// Undo and redo wherever the focus is in the window; the clipboard keys in
// the listing (the entry boxes keep theirs).
void StepEditor::buildShortcuts(QWidget* window) {
    const auto shortcut = [this](QWidget* on, QList<QKeySequence> keys, Qt::ShortcutContext context,
                                 void (StepEditor::*act)()) {
        auto* made = new QShortcut(on);
        made->setKeys(keys);
        made->setContext(context);
        connect(made, &QShortcut::activated, this, act);
        if (context == Qt::WindowShortcut)
            windowKeys << made;
    };
    shortcut(window, UndoKeys(), Qt::WindowShortcut, &StepEditor::undo);
    shortcut(window, QKeySequence::keyBindings(QKeySequence::Print), Qt::WindowShortcut,
             &StepEditor::printWanted);
    shortcut(window, RedoKeys(), Qt::WindowShortcut, &StepEditor::redo);
    shortcut(window, {FinderKey}, Qt::WindowShortcut, &StepEditor::findKey);
    shortcut(window, {FindKey}, Qt::WindowShortcut, &StepEditor::findLine);
    shortcut(window, {FindNextKey}, Qt::WindowShortcut, &StepEditor::findNextLine);
    shortcut(window, {FindPreviousKey}, Qt::WindowShortcut, &StepEditor::findPreviousLine);
    shortcut(window, {GoToKey}, Qt::WindowShortcut, &StepEditor::goToStep);
    shortcut(List1, QKeySequence::keyBindings(QKeySequence::Copy), Qt::WidgetShortcut,
             &StepEditor::copyLines);
    shortcut(List1, QKeySequence::keyBindings(QKeySequence::Cut), Qt::WidgetShortcut,
             &StepEditor::cutLines);
    shortcut(List1, QKeySequence::keyBindings(QKeySequence::Paste), Qt::WidgetShortcut,
             &StepEditor::pasteLines);
}

void StepEditor::setTexts(const language::Texts& panels, const language::Texts& menu) {
    Step->setTitle(QString::fromUtf8(panels.stepCaption));
    Modif->setTitle(QString::fromUtf8(panels.modifCaption));
    m1ins->setText(QString::fromUtf8(menu.insertItem));
    m1mod->setText(QString::fromUtf8(menu.changeItem));
    m1sup->setText(QString::fromUtf8(menu.deleteItem));
    cutItem->setText(QString::fromUtf8(menu.cutItem));
    copyItem->setText(QString::fromUtf8(menu.copyItem));
    pasteItem->setText(QString::fromUtf8(menu.pasteItem));
    printItem->setText(QString::fromUtf8(menu.printItem));
    pdfItem->setText(QString::fromUtf8(menu.pdfItem));
    finderItem->setText(QString::fromUtf8(menu.finderItem));
    if (finder)
        finder->setCaption(QString::fromUtf8(menu.finderCaption));
    if (lineFinder)
        lineFinder->setCaptions(QString::fromUtf8(menu.findCaption),
                                QString::fromUtf8(menu.goToCaption));
    menuTexts = &menu;
    nameUndoItems();
}

// "Undo Delete", "Redo Typing": named by the edit each would take back or
// do again, and off when there is none.
void StepEditor::nameUndoItems() {
    const language::Texts& t = *menuTexts;
    const auto name = [&t](std::optional<Action> action) -> const char* {
        switch (action.value_or(Action::Typing)) {
        case Action::Typing:
            return t.typingEdit;
        case Action::Insert:
            return t.insertItem;
        case Action::Change:
            return t.changeItem;
        case Action::Delete:
            return t.deleteItem;
        case Action::FirstStep:
            return t.stepCaption;
        case Action::Clear:
            return t.clearEdit;
        case Action::Open:
            return t.openEdit;
        case Action::Paste:
            return t.pasteItem;
        case Action::Cut:
            break;
        }
        return t.cutItem;
    };
    const auto item = [&](QAction* shown, const char* format, std::optional<Action> action) {
        const QString text =
            QString::fromUtf8(format).arg(action ? QString::fromUtf8(name(action)) : QString());
        shown->setText(text.trimmed());
        shown->setEnabled(action.has_value());
    };
    item(undoItem, t.undoItem, edits->undoAction());
    item(redoItem, t.redoItem, edits->redoAction());
    copyItem->setEnabled(selectedLine() >= 0);
    cutItem->setEnabled(selectedLine() >= 0);
}

QString StepEditor::modifCaption() const {
    return Modif->title();
}

// ---- The code box, and the way back to rest --------------------------------

bool StepEditor::takeFullEntry(EntryBox* field, Action action, int first, int count,
                               const std::function<Outcome()>& apply) {
    if (field->text().size() != field->maxLength())
        return false;
    Outcome outcome = Outcome::Incomplete;
    edits->record(action, first, count, [&] {
        outcome = apply();
        return outcome == Outcome::Done;
    });
    switch (outcome) {
    case Outcome::Incomplete:
    case Outcome::Unchanged:
    case Outcome::NoSuchLine:
        return false;
    case Outcome::OutOfRange:
        QApplication::beep();
        // A side panel keeps the number it refused, selected, so that the
        // user sees what was refused and types over it; the code box stays
        // ready for the next code.
        if (field != Text1) {
            field->selectAll();
            panelRefused = true;
            return false;
        }
        break;
    case Outcome::Refused:
    case Outcome::Done:
        break;
    }
    field->empty();
    return outcome == Outcome::Done;
}

void StepEditor::text1Changed() {
    if (takeFullEntry(Text1, Action::Typing, lines.count(), -1,
                      [this] { return model->addStep(Text1->text()); }))
        selectLastLine();
}

void StepEditor::takeFocus() {
    Text1->takeFocus();
}

void StepEditor::returnToRest() {
    Text2->empty();
    closeSidePanels();
    closeFinders();
    selectLastLine();
    SelectionneTexte(Text1);
}

void StepEditor::clearListing() {
    edits->record(Action::Clear, 0, -1, [this] {
        const bool any = !lines.lines.empty();
        lines.clear();
        return any;
    });
    Text1->takeFocus();
}

void StepEditor::codesEntered() {
    Text1->empty();
}

void StepEditor::setCovered(bool isCovered) {
    covered = isCovered;
    // Under the About panel, the keys rest with the controls they act on.
    for (QShortcut* key : std::as_const(windowKeys))
        key->setEnabled(!covered);
    if (covered) {
        closeSidePanels();
        closeFinders();
    }
    List1->setEnabled(!covered);
}

void StepEditor::closeSidePanels() {
    const bool wasOpen = Step->isVisible() || Modif->isVisible();
    Step->hide();
    Modif->hide();
    if (wasOpen)
        emit sidePanelShown(false);
}

void StepEditor::closeFinders() {
    for (QWidget* over : std::initializer_list<QWidget*>{finder, lineFinder})
        if (over)
            over->hide();
}

void StepEditor::selectLastLine() {
    const int last = model->rowCount() - 1;
    if (last < 0)
        return;
    const QModelIndex index = model->index(last);
    List1->setCurrentIndex(index);
    List1->scrollTo(index);
}

// The line the popup menu acts on: the current line when it is selected,
// else the first selected.
int StepEditor::selectedLine() const {
    const QModelIndex current = List1->currentIndex();
    if (current.isValid() && List1->selectionModel()->isSelected(current))
        return current.row();
    return selectedRows().first;
}

EditHistory::Rows StepEditor::selectedRows() const {
    EditHistory::Rows rows;
    for (const QModelIndex& index : List1->selectionModel()->selectedIndexes()) {
        rows.first = rows.first < 0 ? index.row() : std::min(rows.first, index.row());
        rows.last = std::max(rows.last, index.row());
    }
    return rows;
}

void StepEditor::selectRows(EditHistory::Rows rows) {
    const int last = std::min(rows.last, model->rowCount() - 1);
    if (rows.first < 0 || rows.first > last) {
        List1->clearSelection();
        return;
    }
    List1->setCurrentIndex(model->index(last));
    List1->selectionModel()->select(QItemSelection(model->index(rows.first), model->index(last)),
                                    QItemSelectionModel::ClearAndSelect);
    List1->scrollTo(model->index(last));
}

// ---- The popup menu --------------------------------------------------------

bool StepEditor::eventFilter(QObject* watched, QEvent* event) {
    // The menu opens when the left button is released over the listing, so
    // that it acts on the line the click has just selected. The context-menu
    // key and Shift+F10 open it too; the right and middle buttons do not.
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The view handles the release next, and then tells of the click.
        auto* mouse = static_cast<QMouseEvent*>(event);
        releasedAt = mouse->globalPosition().toPoint();
        plainClick = !(mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    } else if (watched == List1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Menu ||
            (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            openPopupAtSelection();
            return true;
        }
    } else if (watched == List1 && event->type() == QEvent::ContextMenu) {
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
            openPopupAtSelection();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// A left click on a line, once the view has applied it: only over a line
// the click left selected. (The blank below the lines is no line: it makes
// no click.) Shift and Ctrl clicks select a range for the clipboard.
void StepEditor::lineClicked(const QModelIndex& line) {
    if (plainClick && List1->selectionModel()->isSelected(line))
        openPopup(releasedAt);
}

void StepEditor::openPopupAtSelection() {
    if (selectedLine() < 0)
        return;
    const QModelIndex selected = model->index(selectedLine());
    List1->scrollTo(selected);
    openPopup(List1->viewport()->mapToGlobal(List1->visualRect(selected).center()));
}

void StepEditor::openPopup(QPoint globalPos) {
    if (selectedLine() >= 0 && !covered)
        m1->popup(globalPos);
}

// ---- Insert, Modify, Delete ------------------------------------------------

// The scratch list of the insertion, never shown, made the first time a step
// is inserted: the listing itself does the work in place.
void StepEditor::makeScratchList() {
    if (List2)
        return;
    List2 = layout::Place(new QListWidget(window), layout::List2);
    List2->setObjectName(QStringLiteral("List2"));
    List2->hide();
}

void StepEditor::insertStep() {
    makeScratchList();
    const int s = selectedLine();
    Outcome outcome = Outcome::NoSuchLine;
    edits->record(Action::Insert, s, -1, [&] {
        outcome = lines.insertBefore(s);
        return outcome == Outcome::Done;
    });
    switch (outcome) {
    case Outcome::Done:
        List1->setCurrentIndex(model->index(s));
        openModifyPanel();
        return;
    case Outcome::OutOfRange:
        QApplication::beep();
        return;
    default:
        return;
    }
}

void StepEditor::openModifyPanel() {
    const int i = selectedLine();
    if (i < 0)
        return;
    modifyLine = i;
    Step->hide();
    Modif->show();
    emit sidePanelShown(true);
    Filling = true;
    const std::string& line = lines.lines[i];
    Text3->setText(FromBytes(listing::NumberField(line)));
    Text2->setText(FromBytes(listing::CodeField(line)));
    Text2->takeFocus();
    Filling = false;
}

void StepEditor::deleteStep() {
    const int s = selectedLine();
    edits->record(Action::Delete, s, -1, [&] { return lines.remove(s) == Outcome::Done; });
    selectLastLine();
    Text1->takeFocus();
}

void StepEditor::text2Changed() {
    // The panel stays with the line it was opened on, whatever the user has
    // selected since.
    if (Filling)
        return;
    if (takeFullEntry(Text2, Action::Change, modifyLine, 1,
                      [this] { return model->modify(modifyLine, Text2->text(), Text3->text()); })) {
        selectLastLine();
        closePanel(Modif, Text2);
    }
}

// ---- The First-step panel --------------------------------------------------

void StepEditor::toggleFirstStepPanel() {
    if (Step->isVisible()) {
        closePanel(Step, Text3);
        return;
    }
    if (Modif->isVisible()) {
        Text2->empty();
        Modif->hide();
    }
    Filling = true;
    Text3->setText(FromBytes(lines.lines.empty() ? std::string_view(lines.FirstStep)
                                                 : listing::NumberField(lines.lines.front())));
    Step->show();
    emit sidePanelShown(true);
    Text3->takeFocus();
    Filling = false;
}

void StepEditor::text3Changed() {
    if (Filling)
        return;
    if (takeFullEntry(Text3, Action::FirstStep, 0, -1,
                      [this] { return model->renumber(Text3->text()); })) {
        selectLastLine();
        closePanel(Step, Text3);
    }
}

// ---- Both side panels ------------------------------------------------------

void StepEditor::closePanel(QGroupBox* panel, EntryBox* field) {
    field->empty();
    panel->hide();
    emit sidePanelShown(false);
    Text1->takeFocus();
}

// Enter in a panel's field. Zeros in front complete a short entry, which is
// then taken as if typed; a full one (what the panel opened with) is not.
// Either way the panel closes, unless the completed entry was refused: it
// stays open on the refused entry. Blanks, letters or nothing at all: Enter
// does nothing.
void StepEditor::enterIn(QGroupBox* panel, EntryBox* field) {
    const QString entry = TrimBlanks(field->text());
    const int full = field->maxLength();
    if (entry.isEmpty() || entry.size() > full || !IsDigits(entry))
        return;
    panelRefused = false;
    if (entry.size() < full)
        field->setText(entry.rightJustified(full, u'0'));
    if (panel->isVisible() && !field->text().isEmpty() && !panelRefused)
        closePanel(panel, field);
}

// ---- Keys by name ----------------------------------------------------------

void StepEditor::findKey() {
    if (covered)
        return;
    if (!finder) {
        finder = new KeyFinder(window, lines.keyModel().Mnemo);
        finder->setCaption(QString::fromUtf8(menuTexts->finderCaption));
        connect(finder, &KeyFinder::chosen, this, &StepEditor::typeCode);
        connect(finder, &KeyFinder::closed, Text1, &EntryBox::takeFocus);
    }
    closeSidePanels();
    if (lineFinder)
        lineFinder->hide();
    finder->open();
}

LineFinder* StepEditor::lineFinderOpened() {
    if (!lineFinder) {
        lineFinder = new LineFinder(window, lines, List1);
        lineFinder->setCaptions(QString::fromUtf8(menuTexts->findCaption),
                                QString::fromUtf8(menuTexts->goToCaption));
        connect(lineFinder, &LineFinder::closed, Text1, &EntryBox::takeFocus);
    }
    closeSidePanels();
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

void StepEditor::typeCode(const QString& code) {
    Outcome outcome = Outcome::Incomplete;
    edits->record(Action::Typing, lines.count(), -1, [&] {
        outcome = model->addStep(code);
        return outcome == Outcome::Done;
    });
    if (outcome == Outcome::Done)
        selectLastLine();
    else
        QApplication::beep();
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
    if (Step->isVisible() || Modif->isVisible()) {
        Text2->empty();
        Text3->empty();
        closeSidePanels();
        Text1->takeFocus();
    }
    selectRows(rows);
}

void StepEditor::copyLines() {
    const EditHistory::Rows rows = selectedRows();
    if (rows.first < 0)
        return;
    const std::string text =
        files::WriteListing(lines.copyLines(rows.first, rows.last - rows.first + 1), false);
    QApplication::clipboard()->setText(FromBytes(text));
}

void StepEditor::cutLines() {
    const EditHistory::Rows rows = selectedRows();
    if (rows.first < 0)
        return;
    copyLines();
    // The line that came up in their place is selected.
    const auto after = [&] {
        const int row = std::min(rows.first, lines.count() - 1);
        return EditHistory::Rows{row, row};
    };
    edits->record(
        Action::Cut, rows.first, -1,
        [&] { return lines.removeRange(rows.first, rows.last) == Outcome::Done; }, after);
    selectRows(after());
}

void StepEditor::pasteLines() {
    const int at = selectedLine();
    pasteAt(at < 0 ? lines.count() : at, QApplication::clipboard()->text());
}

void StepEditor::pasteAt(int at, const QString& text) {
    files::OpenReport report;
    const std::string bytes = ToBytes(text);
    // The pasted lines are selected.
    const auto pasted = [&] { return EditHistory::Rows{at, at + report.added - 1}; };
    // A paste may bring thousands of lines: the view takes them in once.
    edits->record(
        Action::Paste, at, -1,
        [&] {
            model->rebuild(
                [&](listing::Listing& program) { report = files::PasteText(program, at, bytes); });
            return report.added > 0;
        },
        pasted);
    if (report.added > 0)
        selectRows(pasted());
    if (report.leftOutCount > 0)
        ShowWarning(window, QString::fromUtf8(menuTexts->pasteLeftOut)
                                .arg(QString::number(report.leftOutCount),
                                     language::LeftOutLines(*menuTexts, report)));
    if (!report.refusedNames.empty())
        ShowWarning(window, QString::fromUtf8(menuTexts->namesRefused)
                                .arg(QString::number(report.refusedNames.size()),
                                     language::RefusedNames(*menuTexts, report.refusedNames)));
}
