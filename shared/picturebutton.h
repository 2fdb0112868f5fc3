#pragma once
// A picture that acts as a button: it reacts to the mouse only, and tells
// the window when the pointer moves over it and when it gains or loses the
// keyboard focus (the hover frame follows those). Reached by Tab, it shows
// a dotted focus rectangle, unless the window marks it in its own way.

#include <QPixmap>
#include <QWidget>

class PictureButton : public QWidget {
    Q_OBJECT

public:
    PictureButton(const QString& name, QWidget* parent, Qt::FocusPolicy focus = Qt::StrongFocus);

    void setPicture(const QPixmap& picture);
    QPixmap picture() const { return shown; }
    // Does what a click of the mouse does: for a screen reader's "press".
    void click() { emit clicked(); }
    // The window shows the keyboard focus on it (the hover frame): no
    // rectangle of its own.
    void setFocusShownByWindow() { focusShownByWindow = true; }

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
    bool focusShownByWindow = false;
    bool keyboardFocus = false; // the focus came by Tab or Shift+Tab
};
