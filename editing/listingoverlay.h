#pragma once
// A small panel laid over the listing, for a name or a number to type: a
// caption, and a field under it that keeps the keyboard while the panel is
// shown. Escape closes it. The panels built on it add what lies under the
// field and what the field's other keys do.

#include <QFrame>

class QLabel;
class QLineEdit;

class ListingOverlay : public QFrame {
    Q_OBJECT

signals:
    // Escape.
    void closed();

protected:
    // Laid at `place` in the window, hidden until shown; its field is named
    // `fieldName`.
    ListingOverlay(QWidget* window, const QRect& place, const QString& fieldName);

    // A key pressed in the field, Escape aside: true when the panel took it.
    virtual bool fieldKey(int key) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The height the caption and the field take, from the panel's top.
    static int fieldBottom();
    // The caption over the field, which names the field too.
    void setCaption(const QString& text);

    QLabel* caption = nullptr;
    QLineEdit* field = nullptr;
};
