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

// Incomplete and Unchanged leave a half-typed entry in the field. Every other outcome empties it,
// and OutOfRange beeps first. Only Done reports the change as applied.
bool Orbcodes::takeEntry(Outcome outcome, EntryBox* field) {
    switch (outcome) {
    case Outcome::Incomplete:
    case Outcome::Unchanged:
        return false;
    case Outcome::OutOfRange:
        QApplication::beep();
        break;
    case Outcome::Refused:
    case Outcome::Done:
        break;
    }
    field->empty();
    return outcome == Outcome::Done;
}

void Orbcodes::text1Changed() {
    if (takeEntry(model->addStep(Text1->text()), Text1))
        selectLastLine();
}

void Orbcodes::returnToRest() {
    Text2->empty();
    closeSidePanels();
    selectLastLine();
    SelectionneTexte();
}

void Orbcodes::clearListing() {
    lines.clear();
    Text1->takeFocus();
}

// On an empty listing rowCount is 0, so last is -1 and nothing is selected or scrolled.
void Orbcodes::selectLastLine() {
    const int last = model->rowCount() - 1;
    if (last < 0)
        return;
    const QModelIndex index = model->index(last);
    List1->setCurrentIndex(index);
    List1->scrollTo(index);
}

// The first selected row, or -1 when nothing is selected. Callers such as openPopup and
// openModifyPanel treat a negative value as no line.
int Orbcodes::selectedLine() const {
    const QModelIndexList selected = List1->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}
