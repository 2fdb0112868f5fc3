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
    if (shown.isNull())
        return;
    QPainter painter(this);
    const QSize size = shown.deviceIndependentSize().toSize();
    // Centred, so a picture smaller than its control leaves an even margin.
    painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, shown);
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

void PictureButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    emit focusGained();
}

void PictureButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    emit focusLost();
}
