#pragma once
// A one-line entry box that tells when it receives the focus and when Escape
// or Enter is pressed in it.

#include <QLineEdit>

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

signals:
    void focusReceived();
    void escapePressed();
    void enterPressed();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
