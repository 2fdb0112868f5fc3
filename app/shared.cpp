/*
 * Switches the program-wide busy pointer on and off, trims the spaces around the focused entry
 * box's text before selecting it, and checks a path for a readable file.
 */
#include "shared.h"

#include "files/diskfile.h"
#include "files/localpath.h"

#include <QApplication>
#include <QLineEdit>

void CurseurAttente() {
    // An existing override pointer is replaced rather than stacked, so repeated calls keep the
    // stack one deep.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CurseurNormal() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

QString TrimSpaces(const QString& text) {
    qsizetype first = 0, last = text.size();
    // Only the space character counts, and tabs stay. For "  ab ", first becomes 2 and last
    // becomes 4, which gives "ab".
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

void SelectionneTexte() {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!box)
        return;
    const QString trimmed = TrimSpaces(box->text());
    if (trimmed != box->text())
        box->setText(trimmed);
    box->setSelection(0, static_cast<int>(trimmed.size()));
}

bool FichierExiste(const QString& path) {
    return files::IsReadableRegularFile(LocalPath(path));
}
