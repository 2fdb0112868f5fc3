#include "entrybox.h"
#include "shared/layout.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {

QList<QKeySequence> WithAll(QList<QKeySequence> keys, std::initializer_list<QKeySequence> more) {
    for (const QKeySequence& key : more)
        if (!keys.contains(key))
            keys << key;
    return keys;
}

bool IsUndoOrRedo(const QKeyEvent* key) {
    const QKeySequence pressed(key->keyCombination());
    return UndoKeys().contains(pressed) || RedoKeys().contains(pressed);
}

} // namespace

QList<QKeySequence> UndoKeys() {
    return WithAll(QKeySequence::keyBindings(QKeySequence::Undo), {Qt::CTRL | Qt::Key_Z});
}

QList<QKeySequence> RedoKeys() {
    return WithAll(QKeySequence::keyBindings(QKeySequence::Redo),
                   {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y});
}

EntryBox::EntryBox(const QString& name, int maxLength, QWidget* parent)
    : QLineEdit(parent) {
    setObjectName(name);
    setMaxLength(maxLength);
    setFont(layout::Arial(layout::EntryPoints));
}

void EntryBox::takeFocus() {
    // A dialog has just closed. On an X server without a window manager
    // nothing makes the window active again, and its keys (Ctrl+Z, Ctrl+S,
    // F1...) answer only in the active window: the program, giving the focus
    // back, asks for it. A window manager does the same.
    if (isVisible() && !isActiveWindow())
        activateWindow();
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

void EntryBox::setLongPaste(std::function<void()> take) {
    longPaste = std::move(take);
}

bool EntryBox::event(QEvent* event) {
    // Undo and Redo are left to the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride && IsUndoOrRedo(static_cast<QKeyEvent*>(event)))
        return false;
    return QLineEdit::event(event);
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
    if (IsUndoOrRedo(event)) {
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteClipboard();
        return;
    }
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

void EntryBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        if (name == QLatin1String("edit-undo") || name == QLatin1String("edit-redo")) {
            menu->removeAction(action);
        } else if (name == QLatin1String("edit-paste")) {
            // The box's own paste would cut a long text to the box's length.
            auto* paste = new QAction(action->icon(), action->text(), menu);
            paste->setObjectName(name);
            paste->setShortcut(action->shortcut());
            paste->setEnabled(action->isEnabled());
            connect(paste, &QAction::triggered, this, &EntryBox::pasteClipboard);
            menu->insertAction(action, paste);
            menu->removeAction(action);
        }
    }
    // The separator that stood after Undo and Redo would now lead the menu.
    if (!menu->actions().isEmpty() && menu->actions().constFirst()->isSeparator())
        menu->removeAction(menu->actions().constFirst());
    menu->popup(event->globalPos());
}

void EntryBox::pasteClipboard() {
    const QString pasted = QApplication::clipboard()->text();
    const bool longer =
        pasted.size() > maxLength() || pasted.contains(u'\n') || pasted.contains(u'\r');
    if (longer && longPaste)
        longPaste();
    else
        paste();
}
