#pragma once
// A picture that acts as a button: it reacts to the mouse only, and tells
// the window when the pointer moves over it and when it gains or loses the
// keyboard focus (the hover frame follows those).

#include <QPixmap>
#include <QWidget>

class PictureButton : public QWidget {
    Q_OBJECT

public:
    PictureButton(const QString& name, QWidget* parent, Qt::FocusPolicy focus = Qt::StrongFocus);

    void setPicture(const QPixmap& picture);
    QPixmap picture() const { return shown; }

signals:
    void clicked();
    void pointerMoved();
    void focusGained();
    void focusLost();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPixmap shown;
    bool pressed = false;
};
