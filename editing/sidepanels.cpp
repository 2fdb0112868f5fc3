#include "sidepanels.h"

#include "editing/entrybox.h"
#include "editing/fullentry.h"
#include "editing/listingmodel.h"
#include "shared/layout.h"
#include "shared/shared.h"
#include "shared/systemtext.h"

#include <QGroupBox>

using listing::Outcome;
using Action = EditHistory::Action;

namespace {

// A side panel: a frame at the place both share, hidden, holding one field
// with what it shows as built. A field trims and selects its text when it
// receives the focus.
QGroupBox* MakeSidePanel(const QString& name, QWidget* window, EntryBox* field,
                         const layout::Twips& fieldPlace, const QString& built) {
    auto* panel = layout::Place(new QGroupBox(window), layout::SidePanel);
    panel->setObjectName(name);
    layout::SetBackground(panel);
    field->setParent(panel);
    layout::Place(field, fieldPlace);
    field->setText(built);
    QObject::connect(field, &EntryBox::focusReceived, [field] { SelectionneTexte(field); });
    panel->hide();
    return panel;
}

} // namespace

SidePanels::SidePanels(QWidget* window, listing::Listing& program, ListingModel* model)
    : QObject(window)
    , lines(program)
    , model(model) {
    Text3 = new EntryBox(QStringLiteral("Text3"), 3, window);
    Step =
        MakeSidePanel(QStringLiteral("Step"), window, Text3, layout::Text3, QStringLiteral("000"));
    connect(Text3, &QLineEdit::textChanged, this, &SidePanels::text3Changed);
    connect(Text3, &EntryBox::escapePressed, this, [this] { closePanel(Step, Text3); });
    connect(Text3, &EntryBox::enterPressed, this, [this] { enterIn(Step, Text3); });

    Text2 = new EntryBox(QStringLiteral("Text2"), 2, window);
    Modif =
        MakeSidePanel(QStringLiteral("Modif"), window, Text2, layout::Text2, QStringLiteral("00"));
    connect(Text2, &QLineEdit::textChanged, this, &SidePanels::text2Changed);
    connect(Text2, &EntryBox::escapePressed, this, [this] { closePanel(Modif, Text2); });
    connect(Text2, &EntryBox::enterPressed, this, [this] { enterIn(Modif, Text2); });
}

// Each field is read by its panel's caption.
void SidePanels::setTexts(const char* stepCaption, const char* modifCaption) {
    Step->setTitle(QString::fromUtf8(stepCaption));
    Modif->setTitle(QString::fromUtf8(modifCaption));
    Text3->setAccessibleName(Step->title());
    Text2->setAccessibleName(Modif->title());
}

QString SidePanels::modifCaption() const {
    return Modif->title();
}

void SidePanels::openModify(int line) {
    modifyLine = line;
    Step->hide();
    Modif->show();
    emit shown(true);
    Filling = true;
    const std::string& text = lines.lines[line];
    Text3->setText(FromBytes(listing::NumberField(text)));
    Text2->setText(FromBytes(listing::CodeField(text)));
    Text2->takeFocus();
    Filling = false;
}

void SidePanels::toggleFirstStep() {
    if (Step->isVisible()) {
        closePanel(Step, Text3);
        return;
    }
    if (Modif->isVisible()) {
        Text2->empty();
        Modif->hide();
    }
    Filling = true;
    Text3->setText(FromBytes(lines.lines.empty() ? std::string_view(lines.FirstStep)
                                                 : listing::NumberField(lines.lines.front())));
    Step->show();
    emit shown(true);
    Text3->takeFocus();
    Filling = false;
}

bool SidePanels::anyOpen() const {
    return Step->isVisible() || Modif->isVisible();
}

void SidePanels::closeAll() {
    const bool wasOpen = anyOpen();
    Step->hide();
    Modif->hide();
    if (wasOpen)
        emit shown(false);
}

void SidePanels::dropEntries() {
    if (!anyOpen())
        return;
    Text2->empty();
    Text3->empty();
    closeAll();
    emit closed();
}

void SidePanels::emptyModifyField() {
    Text2->empty();
}

void SidePanels::text2Changed() {
    // The panel stays with the line it was opened on, whatever the user has
    // selected since.
    if (!Filling)
        takeEntry(Modif, Text2, Action::Change, modifyLine, 1,
                  [this] { return model->modify(modifyLine, Text2->text(), Text3->text()); });
}

void SidePanels::text3Changed() {
    if (!Filling)
        takeEntry(Step, Text3, Action::FirstStep, 0, -1,
                  [this] { return model->renumber(Text3->text()); });
}

void SidePanels::takeEntry(QGroupBox* panel, EntryBox* field, Action action, int first,
                           int count, const std::function<Outcome()>& apply) {
    switch (TakeFullEntry(field, *edits, action, first, count, apply, true)) {
    case EntryTaken::Done:
        emit edited();
        closePanel(panel, field);
        break;
    case EntryTaken::KeptRefused:
        panelRefused = true;
        break;
    case EntryTaken::NotYet:
    case EntryTaken::Emptied:
        break;
    }
}

void SidePanels::closePanel(QGroupBox* panel, EntryBox* field) {
    field->empty();
    panel->hide();
    emit shown(false);
    emit closed();
}

// Enter in a panel's field. Zeros in front complete a short entry, which is
// then taken as if typed; a full one (what the panel opened with) is not.
// Either way the panel closes, unless the completed entry was refused: it
// stays open on the refused entry. Blanks, letters or nothing at all: Enter
// does nothing.
void SidePanels::enterIn(QGroupBox* panel, EntryBox* field) {
    const QString entry = TrimBlanks(field->text());
    const int full = field->maxLength();
    if (entry.isEmpty() || entry.size() > full || !IsDigits(entry))
        return;
    panelRefused = false;
    if (entry.size() < full)
        field->setText(entry.rightJustified(full, u'0'));
    if (panel->isVisible() && !field->text().isEmpty() && !panelRefused)
        closePanel(panel, field);
}
