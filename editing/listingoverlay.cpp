/*
 * A base panel: a caption label above a line edit, laid at a given place in the window and hidden
 * until shown. A filter on the field hands each key press to the subclass's fieldKey, except
 * Escape, which hides the panel and emits closed.
 */
#include "listingoverlay.h"

#include "shared/accessible.h"
#include "shared/layout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using layout::OverListingCaption;
using layout::OverListingField;

ListingOverlay::ListingOverlay(QWidget* window, const QRect& place, const QString& fieldName)
    : QFrame(window) {
    setGeometry(place);
    layout::SetBackground(this);
    setFrameShape(QFrame::Box);
    caption = new QLabel(this);
    caption->setGeometry(3, 2, place.width() - 6, OverListingCaption);
    caption->setFont(layout::Arial(layout::DefaultPoints));
    field = new QLineEdit(this);
    field->setObjectName(fieldName);
    field->setGeometry(3, 2 + OverListingCaption, place.width() - 6, OverListingField);
    field->setFont(layout::Arial(layout::EntryPoints));
    // The filter lets this panel see the field's key presses before the field handles them.
    field->installEventFilter(this);
    hide();
}

void ListingOverlay::setCaption(const QString& text) {
    caption->setText(text);
    screenreader::LabelledBy(field, caption);
}

int ListingOverlay::fieldBottom() {
    return 2 + OverListingCaption + OverListingField;
}

bool ListingOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Returning false lets the key go on to the line edit. Returning true stops it there.
    if (key != Qt::Key_Escape)
        return fieldKey(key);
    hide();
    emit closed();
    return true;
}
