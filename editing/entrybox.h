#pragma once
// A one-line entry box that tells when it receives the focus and when Escape
// or Enter is pressed in it. It has no undo of its own: Undo and Redo, from
// the keyboard, belong to the listing, and its right-click menu offers
// neither.

#include <QLineEdit>

#include <functional>

// The keys of Undo and Redo on every desktop: the desktop's own, Ctrl+Z,
// and for Redo Ctrl+Shift+Z and Ctrl+Y.
QList<QKeySequence> UndoKeys();
QList<QKeySequence> RedoKeys();

class EntryBox : public QLineEdit {
    Q_OBJECT

public:
    EntryBox(const QString& name, int maxLength, QWidget* parent);

    // The program gives the box the focus: its focus handling runs now, as
    // if it had just received it, also when it has it already or when the
    // window is not the active one (a dialog has just closed).
    void takeFocus();
    // Empties the box for good: what it held cannot come back through its
    // own undo.
    void empty();
    // A paste of more than the box holds (or of several lines) goes here
    // instead of being cut to the box's length: the code box hands the
    // clipboard to the listing.
    void setLongPaste(std::function<void()> take);

signals:
    void focusReceived();
    void escapePressed();
    void enterPressed();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void pasteClipboard();

    std::function<void()> longPaste;
};
