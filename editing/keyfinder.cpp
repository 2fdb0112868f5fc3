/*
 * Lists, under the field, the keys whose names match the typed text, rebuilt on every change of
 * the field. Each row shows the trimmed table name and then the key's code, and keeps the code
 * text in its UserRole data, which chosenCode returns. Enter emits chosen with that code, and Up
 * and Down move the current row.
 */
#include "keyfinder.h"

#include "core/keycodes/keymodel.h"
#include "core/keycodes/text.h"
#include "core/listing/names.h"
#include "shared/layout.h"
#include "shared/systemtext.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

KeyFinder::KeyFinder(QWidget* window, const keycodes::MnemoTable& Mnemo)
    : ListingOverlay(window, layout::List1.pixels(), QStringLiteral("KeyName"))
    , Mnemo(Mnemo) {
    setObjectName(QStringLiteral("KeyFinder"));
    keys = new QListWidget(this);
    keys->setObjectName(QStringLiteral("KeyNames"));
    const int top = fieldBottom() + 2;
    keys->setGeometry(3, top, width() - 6, height() - top - 3);
    keys->setFont(layout::Courier(layout::ListingPoints));
    keys->setFocusPolicy(Qt::NoFocus);
    connect(field, &QLineEdit::textChanged, this, &KeyFinder::list);
}

void KeyFinder::open() {
    list(field->text());
    show();
    raise();
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

QString KeyFinder::chosenCode() const {
    const QListWidgetItem* item = keys->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Each key as the table names it, then its code.
void KeyFinder::list(const QString& typed) {
    keys->clear();
    for (const int code : files::KeysNamed(ToBytes(typed), Mnemo)) {
        const QString name = FromBytes(text::Trim(Mnemo[code]));
        const QString codeText = QString::fromLatin1(keycodes::CodeText(code));
        // leftJustified pads names shorter than five characters but keeps longer ones whole, so
        // codes line up only after short names.
        auto* item = new QListWidgetItem(name.leftJustified(5) + codeText, keys);
        item->setData(Qt::UserRole, codeText);
    }
    // The first match is made current so that Enter right after typing takes it. With no match the
    // row is -1, chosenCode returns an empty string, and Enter emits nothing.
    keys->setCurrentRow(keys->count() > 0 ? 0 : -1);
}

bool KeyFinder::fieldKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const QString code = chosenCode(); !code.isEmpty())
            emit chosen(code);
        field->selectAll(); // the next name replaces this one
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        keys->setCurrentRow(
            std::clamp(keys->currentRow() + (key == Qt::Key_Down ? 1 : -1), 0, keys->count() - 1));
        return true;
    default:
        return false;
    }
}
