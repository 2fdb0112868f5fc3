// Step editing. Every two-digit code typed into the code box becomes the new
// last step; the popup menu on the listing inserts, modifies and deletes
// steps through the Modify panel; the First-step panel renumbers the whole
// listing. Giving the code box the focus is the editor's way back to rest.

#include "stepeditor.h"

#include "app/layout.h"
#include "app/shared.h"
#include "listing/entrybox.h"
#include "listing/listingmodel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

using listing::Outcome;

StepEditor::StepEditor(QWidget* window, listing::Listing& program, ListingModel* model)
    : QObject(window)
    , lines(program)
    , model(model) {
    buildCodeBoxAndListing(window);
    buildSidePanels(window);
    buildMenu(window);
}

void StepEditor::buildCodeBoxAndListing(QWidget* window) {
    Text1 = layout::Place(new EntryBox(QStringLiteral("Text1"), 2, window), layout::Text1);
    connect(Text1, &QLineEdit::textChanged, this, &StepEditor::text1Changed);
    connect(Text1, &EntryBox::focusReceived, this, &StepEditor::returnToRest);

    List1 = layout::Place(new QListView(window), layout::List1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setModel(model);
    List1->setFont(layout::Courier(layout::ListingPoints));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setUniformItemSizes(true);
    List1->viewport()->installEventFilter(this);
    List1->installEventFilter(this);
    connect(List1, &QListView::clicked, this, &StepEditor::lineClicked);

    // The scratch list of the insertion, never shown: the listing itself
    // does the work in place.
    List2 = layout::Place(new QListWidget(window), layout::List2);
    List2->setObjectName(QStringLiteral("List2"));
    List2->hide();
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
    QObject::connect(field, &EntryBox::focusReceived, &SelectionneTexte);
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
    m1ins = m1->addAction(QString(), this, &StepEditor::insertStep);
    m1ins->setObjectName(QStringLiteral("m1ins"));
    m1mod = m1->addAction(QString(), this, &StepEditor::openModifyPanel);
    m1mod->setObjectName(QStringLiteral("m1mod"));
    m1lig = m1->addSeparator();
    m1lig->setObjectName(QStringLiteral("m1lig"));
    m1sup = m1->addAction(QString(), this, &StepEditor::deleteStep);
    m1sup->setObjectName(QStringLiteral("m1sup"));
}

void StepEditor::setTexts(const QString& stepCaption, const QString& modifCaption,
                          const QString& insertItem, const QString& changeItem,
                          const QString& deleteItem) {
    Step->setTitle(stepCaption);
    Modif->setTitle(modifCaption);
    m1ins->setText(insertItem);
    m1mod->setText(changeItem);
    m1sup->setText(deleteItem);
}

QString StepEditor::modifCaption() const {
    return Modif->title();
}

// ---- The code box, and the way back to rest --------------------------------

bool StepEditor::takeEntry(Outcome outcome, EntryBox* field) {
    switch (outcome) {
    case Outcome::Incomplete:
    case Outcome::Unchanged:
    case Outcome::NoSuchLine:
        return false;
    case Outcome::OutOfRange:
        QApplication::beep();
        break;
    case Outcome::Refused:
    case Outcome::Done:
        break;
    }
    field->empty();
    return outcome == Outcome::Done;
}

void StepEditor::text1Changed() {
    if (takeEntry(model->addStep(Text1->text()), Text1))
        selectLastLine();
}

void StepEditor::takeFocus() {
    Text1->takeFocus();
}

void StepEditor::returnToRest() {
    Text2->empty();
    closeSidePanels();
    selectLastLine();
    SelectionneTexte();
}

void StepEditor::clearListing() {
    lines.clear();
    Text1->takeFocus();
}

void StepEditor::codesEntered() {
    Text1->empty();
}

void StepEditor::setCovered(bool isCovered) {
    covered = isCovered;
    if (covered)
        closeSidePanels();
    List1->setEnabled(!covered);
}

void StepEditor::closeSidePanels() {
    const bool wasOpen = Step->isVisible() || Modif->isVisible();
    Step->hide();
    Modif->hide();
    if (wasOpen)
        emit sidePanelShown(false);
}

void StepEditor::selectLastLine() {
    const int last = model->rowCount() - 1;
    if (last < 0)
        return;
    const QModelIndex index = model->index(last);
    List1->setCurrentIndex(index);
    List1->scrollTo(index);
}

int StepEditor::selectedLine() const {
    const QModelIndexList selected = List1->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

// ---- The popup menu --------------------------------------------------------

bool StepEditor::eventFilter(QObject* watched, QEvent* event) {
    // The menu opens when the left button is released over the listing, so
    // that it acts on the line the click has just selected. The context-menu
    // key and Shift+F10 open it too; the right and middle buttons do not.
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The view handles the release next, and then tells of the click.
        releasedAt = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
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
// the click left selected, not one a Ctrl+click has just unselected. (The
// blank below the lines is no line: it makes no click.)
void StepEditor::lineClicked(const QModelIndex& line) {
    if (List1->selectionModel()->isSelected(line))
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

void StepEditor::insertStep() {
    const int s = selectedLine();
    switch (lines.insertBefore(s)) {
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
    lines.remove(selectedLine());
    selectLastLine();
    Text1->takeFocus();
}

void StepEditor::text2Changed() {
    // The panel stays with the line it was opened on, whatever the user has
    // selected since.
    if (!Filling && takeEntry(model->modify(modifyLine, Text2->text(), Text3->text()), Text2)) {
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
    if (!Filling && takeEntry(model->renumber(Text3->text()), Text3)) {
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
// Either way the panel closes, unless the completed entry was refused: the
// field is then empty. Blanks, letters or nothing at all: Enter does nothing.
void StepEditor::enterIn(QGroupBox* panel, EntryBox* field) {
    const QString entry = TrimBlanks(field->text());
    const int full = field->maxLength();
    if (entry.isEmpty() || entry.size() > full || !IsDigits(entry))
        return;
    if (entry.size() < full)
        field->setText(entry.rightJustified(full, u'0'));
    if (panel->isVisible() && !field->text().isEmpty())
        closePanel(panel, field);
}
