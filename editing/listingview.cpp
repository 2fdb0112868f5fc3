#include "listingview.h"

#include "core/listing/listingfile.h"
#include "editing/editkeys.h"
#include "editing/listingmodel.h"
#include "shared/language.h"
#include "shared/layout.h"
#include "shared/shared.h"
#include "shared/systemtext.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QShortcut>

using listing::Outcome;
using Action = EditHistory::Action;

ListingView::ListingView(QWidget* window, listing::Listing& program, ListingModel* model)
    : QObject(window)
    , lines(program)
    , model(model)
    , window(window) {
    List1 = layout::Place(new QListView(window), layout::List1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QString::fromUtf8(language::ListingName));
    List1->setModel(model);
    List1->setFont(layout::Courier(layout::ListingPoints));
    // One line, or with Shift a range of them for the clipboard.
    List1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setUniformItemSizes(true);
    List1->viewport()->installEventFilter(this);
    List1->installEventFilter(this);
    connect(List1, &QListView::clicked, this, &ListingView::lineClicked);
    buildMenu(window);
    buildClipboardKeys();
}

void ListingView::buildMenu(QWidget* window) {
    m1 = new QMenu(window);
    m1->setObjectName(QStringLiteral("m1"));
    const auto item = [this](const char* name, auto act) {
        QAction* made = m1->addAction(QString(), this, act);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    m1ins = item("m1ins", &ListingView::insertStep);
    m1mod = item("m1mod", &ListingView::modifyStep);
    m1lig = m1->addSeparator();
    m1lig->setObjectName(QStringLiteral("m1lig"));
    m1sup = item("m1sup", &ListingView::deleteStep);
    m1->addSeparator();
    undoItem = item("undo", [this] { edits->undo(); });
    redoItem = item("redo", [this] { edits->redo(); });
    m1->addSeparator();
    cutItem = item("cut", &ListingView::cutLines);
    copyItem = item("copy", &ListingView::copyLines);
    pasteItem = item("paste", &ListingView::pasteLines);
    finderItem = item("finder", &ListingView::findKeyWanted);
    // Shown beside the item; the window's own shortcut does the work.
    finderItem->setShortcut(FinderKey);
    finderItem->setShortcutContext(Qt::WidgetShortcut);
    m1->addSeparator();
    printItem = item("print", &ListingView::printWanted);
    pdfItem = item("pdf", &ListingView::pdfWanted);
    connect(m1, &QMenu::aboutToShow, this, &ListingView::nameUndoItems);
}

// The clipboard keys work in the listing; the entry boxes keep theirs.
void ListingView::buildClipboardKeys() {
    const auto key = [this](QKeySequence::StandardKey standard, void (ListingView::*act)()) {
        auto* made = new QShortcut(List1);
        made->setKeys(QKeySequence::keyBindings(standard));
        made->setContext(Qt::WidgetShortcut);
        connect(made, &QShortcut::activated, this, act);
    };
    key(QKeySequence::Copy, &ListingView::copyLines);
    key(QKeySequence::Cut, &ListingView::cutLines);
    key(QKeySequence::Paste, &ListingView::pasteLines);
}

void ListingView::setTexts(const language::Texts& menu) {
    m1ins->setText(QString::fromUtf8(menu.insertItem));
    m1mod->setText(QString::fromUtf8(menu.changeItem));
    m1sup->setText(QString::fromUtf8(menu.deleteItem));
    cutItem->setText(QString::fromUtf8(menu.cutItem));
    copyItem->setText(QString::fromUtf8(menu.copyItem));
    pasteItem->setText(QString::fromUtf8(menu.pasteItem));
    printItem->setText(QString::fromUtf8(menu.printItem));
    pdfItem->setText(QString::fromUtf8(menu.pdfItem));
    finderItem->setText(QString::fromUtf8(menu.finderItem));
    menuTexts = &menu;
    nameUndoItems();
}

void ListingView::setCovered(bool isCovered) {
    covered = isCovered;
    List1->setEnabled(!covered);
}

// "Undo Delete", "Redo Typing": named by the edit each would take back or
// do again, and off when there is none.
void ListingView::nameUndoItems() {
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

// ---- The selection ---------------------------------------------------------

int ListingView::selectedLine() const {
    const QModelIndex current = List1->currentIndex();
    if (current.isValid() && List1->selectionModel()->isSelected(current))
        return current.row();
    return selectedRows().first;
}

EditHistory::Rows ListingView::selectedRows() const {
    EditHistory::Rows rows;
    for (const QModelIndex& index : List1->selectionModel()->selectedIndexes()) {
        rows.first = rows.first < 0 ? index.row() : std::min(rows.first, index.row());
        rows.last = std::max(rows.last, index.row());
    }
    return rows;
}

void ListingView::selectRows(EditHistory::Rows rows) {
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

void ListingView::selectLastLine() {
    const int last = model->rowCount() - 1;
    if (last < 0)
        return;
    const QModelIndex index = model->index(last);
    List1->setCurrentIndex(index);
    List1->scrollTo(index);
}

// ---- The popup menu --------------------------------------------------------

bool ListingView::eventFilter(QObject* watched, QEvent* event) {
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
void ListingView::lineClicked(const QModelIndex& line) {
    if (plainClick && List1->selectionModel()->isSelected(line))
        openPopup(releasedAt);
}

void ListingView::openPopupAtSelection() {
    if (selectedLine() < 0)
        return;
    const QModelIndex selected = model->index(selectedLine());
    List1->scrollTo(selected);
    openPopup(List1->viewport()->mapToGlobal(List1->visualRect(selected).center()));
}

void ListingView::openPopup(QPoint globalPos) {
    if (selectedLine() >= 0 && !covered)
        m1->popup(globalPos);
}

// ---- Insert, Modify, Delete ------------------------------------------------

// The scratch list of the insertion, never shown, made the first time a step
// is inserted: the listing itself does the work in place.
void ListingView::makeScratchList() {
    if (List2)
        return;
    List2 = layout::Place(new QListWidget(window), layout::List2);
    List2->setObjectName(QStringLiteral("List2"));
    List2->hide();
}

void ListingView::insertStep() {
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
        modifyStep();
        return;
    case Outcome::OutOfRange:
        QApplication::beep();
        return;
    default:
        return;
    }
}

void ListingView::modifyStep() {
    if (const int line = selectedLine(); line >= 0)
        emit modifyWanted(line);
}

void ListingView::deleteStep() {
    const int s = selectedLine();
    edits->record(Action::Delete, s, -1, [&] { return lines.remove(s) == Outcome::Done; });
    selectLastLine();
    emit deleted();
}

// ---- The clipboard ---------------------------------------------------------

namespace {

// Lines copied from a listing, as a listing file holds them: pasted into a
// listing, they come back byte for byte; other programs take the text.
const QString ListingMime = QStringLiteral("application/x-varnic-listing");

} // namespace

void ListingView::copyLines() {
    const EditHistory::Rows rows = selectedRows();
    if (rows.first < 0)
        return;
    const std::string bytes =
        files::WriteListing(lines.copyLines(rows.first, rows.last - rows.first + 1), false);
    auto* copied = new QMimeData;
    copied->setText(FromBytes(bytes));
    copied->setData(ListingMime, QByteArray::fromStdString(bytes));
    QApplication::clipboard()->setMimeData(copied);
}

void ListingView::cutLines() {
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

void ListingView::pasteLines() {
    const int at = selectedLine();
    pasteClipboard(at < 0 ? lines.count() : at);
}

void ListingView::pasteClipboard(int at) {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasFormat(ListingMime)) {
        const QByteArray copied = data->data(ListingMime);
        const std::string_view bytes(copied.constData(), std::size_t(copied.size()));
        paste(at, [&](listing::Listing& program) { return files::PasteListing(program, at, bytes); });
        return;
    }
    const std::string text = ToBytes(data ? data->text() : QString());
    paste(at, [&](listing::Listing& program) { return files::PasteText(program, at, text); });
}

void ListingView::paste(int at, const std::function<files::OpenReport(listing::Listing&)>& take) {
    files::OpenReport report;
    // The pasted lines are selected.
    const auto pasted = [&] { return EditHistory::Rows{at, at + report.added - 1}; };
    // A paste may bring thousands of lines: the view takes them in once.
    edits->record(
        Action::Paste, at, -1,
        [&] {
            model->rebuild([&](listing::Listing& program) { report = take(program); });
            return report.added > 0;
        },
        pasted);
    if (report.added > 0)
        selectRows(pasted());
    if (report.leftOutCount > 0)
        ShowWarning(window, QString::fromUtf8(menuTexts->pasteLeftOut)
                                .arg(language::LeftOutCounted(*menuTexts, report),
                                     language::LeftOutLines(*menuTexts, report)));
    if (report.refusedCount > 0)
        ShowWarning(window, QString::fromUtf8(menuTexts->namesRefused)
                                .arg(QString::number(report.refusedCount),
                                     language::RefusedNames(*menuTexts, report)));
}
