// The code entry box: every two-digit code typed becomes the new last step.
// Giving it the focus is the editor's way back to rest.

#include "app/layout.h"
#include "app/orbcodes.h"
#include "app/shared.h"
#include "listing/entrybox.h"
#include "listing/listingmodel.h"

#include <QApplication>
#include <QGroupBox>
#include <QListView>

using listing::Outcome;

void Orbcodes::text1Changed() {
    switch (model->addStep(Text1->text())) {
    case Outcome::Incomplete:
    case Outcome::Unchanged:
        return;
    case Outcome::OutOfRange:
        QApplication::beep();
        Text1->clear();
        return;
    case Outcome::Refused:
        Text1->clear();
        return;
    case Outcome::Done:
        Text1->clear();
        selectLastLine();
        return;
    }
}

void Orbcodes::returnToRest() {
    Text2->clear();
    closeSidePanels();
    selectLastLine();
    SelectionneTexte();
}

void Orbcodes::clearListing() {
    model->clear();
    focusText1();
}

void Orbcodes::focusText1() {
    if (Text1->hasFocus())
        returnToRest();
    else
        Text1->setFocus(Qt::OtherFocusReason);
}

void Orbcodes::selectLastLine() {
    const int last = model->rowCount() - 1;
    if (last < 0)
        return;
    const QModelIndex index = model->index(last);
    List1->setCurrentIndex(index);
    List1->scrollTo(index);
}

int Orbcodes::selectedLine() const {
    const QModelIndexList selected = List1->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}
