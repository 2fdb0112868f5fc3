#include "entrybox.h"
#include "app/layout.h"

#include <QKeyEvent>

EntryBox::EntryBox(const QString& name, int maxLength, QWidget* parent)
    : QLineEdit(parent) {
    setObjectName(name);
    setMaxLength(maxLength);
    setFont(layout::Arial(layout::EntryPoints));
}

void EntryBox::takeFocus() {
    if (hasFocus()) {
        emit focusReceived();
        return;
    }
    setFocus(Qt::OtherFocusReason);
    // Given while the window is not active, the focus arrives only when the
    // window comes back, and that return is not one to the box.
    if (!hasFocus())
        emit focusReceived();
}

void EntryBox::empty() {
    setText(QString()); // unlike clear(), drops the undo history
}

void EntryBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Coming back to the window, or out of a popup menu, is no return to the
    // box: a half-typed entry stays as it was, to be completed.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        emit focusReceived();
}

void EntryBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        emit escapePressed();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit enterPressed();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}
