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
    if (hasFocus())
        emit focusReceived();
    else
        setFocus(Qt::OtherFocusReason);
}

void EntryBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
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
