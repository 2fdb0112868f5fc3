#pragma once
// A one-line entry box that tells when it receives the focus and when Escape
// or Enter is pressed in it.

#include <QLineEdit>

class EntryBox : public QLineEdit {
    Q_OBJECT

public:
    EntryBox(const QString& name, int maxLength, QWidget* parent);

    // Takes the keyboard focus; a box that has it already runs its focus
    // handling again, as if it had just received it.
    void takeFocus();

signals:
    void focusReceived();
    void escapePressed();
    void enterPressed();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
