#include "picturebutton.h"

#include <QMouseEvent>
#include <QPainter>

PictureButton::PictureButton(const QString& name, QWidget* parent, Qt::FocusPolicy focus)
    : QWidget(parent) {
    setObjectName(name);
    setFocusPolicy(focus);
    setMouseTracking(true);
}

void PictureButton::setPicture(const QPixmap& picture) {
    shown = picture;
    update();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!shown.isNull()) {
        const QSize size = shown.deviceIndependentSize().toSize();
        // Centred, so a picture smaller than its control leaves an even margin.
        painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, shown);
    }
    // A dotted rectangle round it, in the colour of text on the window.
    if (keyboardFocus && !focusShownByWindow) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressed = true;
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed = false;
    if (click)
        emit clicked();
}

void PictureButton::mouseMoveEvent(QMouseEvent*) {
    emit pointerMoved();
}

// A click gives the focus too, but shows nothing new to the mouse user.
void PictureButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    keyboardFocus =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update();
    emit focusGained();
}

void PictureButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    keyboardFocus = false;
    update();
    emit focusLost();
}
