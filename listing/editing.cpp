// Editing steps already in the listing: the popup menu on the listing, the
// Modify panel, and the First-step panel that renumbers the whole listing.

#include "app/layout.h"
#include "app/orbcodes.h"
#include "app/shared.h"
#include "listing/entrybox.h"
#include "listing/listingmodel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>

using listing::Outcome;

namespace {

bool IsDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

} // namespace

bool Orbcodes::eventFilter(QObject* watched, QEvent* event) {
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
    return QWidget::eventFilter(watched, event);
}

// A left click on a line, once the view has applied it: only over a line
// the click left selected, not one a Ctrl+click has just unselected. (The
// blank below the lines is no line: it makes no click.)
void Orbcodes::lineClicked(const QModelIndex& line) {
    if (List1->selectionModel()->isSelected(line))
        openPopup(releasedAt);
}

void Orbcodes::openPopupAtSelection() {
    if (selectedLine() < 0)
        return;
    const QModelIndex selected = model->index(selectedLine());
    List1->scrollTo(selected);
    openPopup(List1->viewport()->mapToGlobal(List1->visualRect(selected).center()));
}

void Orbcodes::openPopup(QPoint globalPos) {
    // Under the About panel the listing is out of reach.
    if (selectedLine() >= 0 && !Frame1->isVisible())
        m1->popup(globalPos);
}

void Orbcodes::insertStep() {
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

void Orbcodes::openModifyPanel() {
    const int i = selectedLine();
    if (i < 0)
        return;
    modifyLine = i;
    setWindowWidth(layout::WideWidth);
    Step->hide();
    Modif->show();
    lines.Filling = true;
    const std::string& line = lines.lines[i];
    Text3->setText(FromBytes(listing::NumberField(line)));
    Text2->setText(FromBytes(listing::CodeField(line)));
    Text2->takeFocus();
    lines.Filling = false;
}

void Orbcodes::deleteStep() {
    lines.remove(selectedLine());
    selectLastLine();
    Text1->takeFocus();
}

void Orbcodes::closeModifyPanel() {
    Text2->empty();
    setWindowWidth(layout::NarrowWidth);
    Modif->hide();
    Text1->takeFocus();
}

void Orbcodes::text2Changed() {
    if (lines.Filling)
        return;
    // The panel stays with the line it was opened on, whatever the user has
    // selected since.
    if (takeEntry(model->modify(modifyLine, Text2->text(), Text3->text()), Text2)) {
        selectLastLine();
        closeModifyPanel();
    }
}

void Orbcodes::text2Escape() {
    closeModifyPanel();
}

void Orbcodes::text2Enter() {
    const QString entry = TrimSpaces(Text2->text());
    if (entry.isEmpty() || entry.size() > 2 || !IsDigits(entry))
        return;
    // One digit gains a zero in front, which completes the entry and applies
    // it; a full entry (the code shown when the panel opened) only closes.
    if (entry.size() == 1)
        Text2->setText(QStringLiteral("0") + entry);
    else
        closeModifyPanel();
}

void Orbcodes::toggleFirstStepPanel() {
    if (Step->isVisible()) {
        closeFirstStepPanel();
        return;
    }
    if (Modif->isVisible()) {
        Text2->empty();
        Modif->hide();
    }
    lines.Filling = true;
    Text3->setText(FromBytes(lines.lines.empty() ? std::string_view(lines.FirstStep)
                                                 : listing::NumberField(lines.lines.front())));
    setWindowWidth(layout::WideWidth);
    Step->show();
    Text3->takeFocus();
    lines.Filling = false;
}

void Orbcodes::closeFirstStepPanel() {
    Text3->empty();
    setWindowWidth(layout::NarrowWidth);
    Step->hide();
    Text1->takeFocus();
}

void Orbcodes::text3Changed() {
    if (lines.Filling)
        return;
    if (takeEntry(model->renumber(Text3->text()), Text3)) {
        selectLastLine();
        closeFirstStepPanel();
    }
}

void Orbcodes::text3Escape() {
    closeFirstStepPanel();
}

void Orbcodes::text3Enter() {
    const QString entry = TrimSpaces(Text3->text());
    if (entry.isEmpty() || entry.size() > 3 || !IsDigits(entry))
        return;
    // Zeros in front complete the entry, which renumbers when the number
    // changes; either way the panel closes, unless the new number was
    // refused (the field is then empty).
    if (entry.size() < 3)
        Text3->setText(FromBytes(listing::ZeroFill(ToBytes(entry))));
    if (Step->isVisible() && !Text3->text().isEmpty())
        closeFirstStepPanel();
}
