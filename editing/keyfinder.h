#pragma once
// Keys found by their names, for those who think "STO" rather than 42: a
// small field laid over the listing, and under it the keys whose names hold
// what is typed, each with its code. Enter takes the key chosen, Escape
// closes. Made the first time it is wanted.

#include "core/keycodes/mnemo.h"

#include "editing/listingoverlay.h"

class QListWidget;

class KeyFinder : public ListingOverlay {
    Q_OBJECT

public:
    KeyFinder(QWidget* window, const keycodes::MnemoTable& Mnemo);

    using ListingOverlay::setCaption;
    // Shows it over the listing, ready for a name.
    void open();
    // The code of the key chosen, or nothing.
    QString chosenCode() const;

signals:
    // Enter: the key chosen is to be taken.
    void chosen(const QString& code);

protected:
    bool fieldKey(int key) override;

private:
    void list(const QString& typed);

    const keycodes::MnemoTable& Mnemo;
    QListWidget* keys = nullptr;
};
