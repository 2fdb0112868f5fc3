/*
 * Adapts Qt's application-wide state and the text rules in core/keycodes to the window's needs:
 * the busy pointer, the text of entry boxes, and modal message boxes. TrimBlanks and IsDigits pass
 * a QString to those rules as a view of its UTF-16 units, without a copy. The SelectionneTexte
 * with no argument finds the focused box and hands it to the one that takes a box, which trims the
 * text before selecting it.
 */
#include "shared.h"

#include "core/disk/diskfile.h"
#include "core/keycodes/text.h"
#include "shared/language.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

void CurseurAttente() {
    // Qt keeps a stack of override cursors, and changing the top one rather than pushing another
    // keeps that stack at a single entry.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CurseurNormal() {
    // The loop pops until Qt's stack is empty, so it also removes override cursors pushed by any
    // other code.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

namespace {

// The view points into the string's own buffer, so it is valid only while `text` lives unchanged.
// A QString's size counts UTF-16 units, the unit char16_t needs.
std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

} // namespace

QString TrimBlanks(const QString& text) {
    const std::u16string_view trimmed = text::Trim(View(text));
    // The QString is built from the trimmed range, which lies inside `text`'s buffer and so is
    // still valid here.
    return QString(reinterpret_cast<const QChar*>(trimmed.data()), qsizetype(trimmed.size()));
}

bool IsDigits(const QString& text) {
    return text::AllDigits(View(text));
}

void SelectionneTexte() {
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        SelectionneTexte(box);
}

void SelectionneTexte(QLineEdit* box) {
    const QString trimmed = TrimBlanks(box->text());
    if (trimmed != box->text())
        box->setText(trimmed);
    // The length is the trimmed one, and after the setText above that length is the whole of the
    // box's text.
    box->setSelection(0, static_cast<int>(trimmed.size()));
}

void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& message) {
    // The box lives on the stack, and exec blocks until OK is pressed, so the call returns only
    // once the message has been dismissed.
    QMessageBox box(icon, QString::fromUtf8(language::AppTitle), message, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("Warning"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ShowWarning(QWidget* parent, const QString& message) {
    ShowMessage(parent, QMessageBox::Warning, message);
}
