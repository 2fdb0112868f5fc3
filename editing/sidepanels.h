#pragma once
// The two side panels right of the listing, which share one place: Modify
// (Modif, Text2), which changes the code of one line, and First step (Step,
// Text3), which numbers the whole listing again. Each field takes its entry
// once it is full length; Enter completes a short one with zeros, Escape
// closes the panel.

#include "core/listing/listing.h"
#include "editing/history.h"

#include <QObject>

class EntryBox;
class ListingModel;
class QGroupBox;
class QWidget;

class SidePanels : public QObject {
    Q_OBJECT

public:
    SidePanels(QWidget* window, listing::Listing& program, ListingModel* model);
    void setHistory(EditHistory* history) { edits = history; }

    EntryBox* modifyField() const { return Text2; }
    EntryBox* firstStepField() const { return Text3; }
    void setTexts(const char* stepCaption, const char* modifCaption);
    QString modifCaption() const;

    // The Modify panel on a line, showing its number and code.
    void openModify(int line);
    // The first-step button.
    void toggleFirstStep();
    bool anyOpen() const;
    // Both closed, as they are; the window is told when one was open.
    void closeAll();
    // Lines were put back under an open panel: it closes unapplied.
    void dropEntries();
    // What the Modify field held goes for good (the listing is back at rest).
    void emptyModifyField();

signals:
    // A panel opened (true) or closed (false).
    void shown(bool shown);
    // A panel's edit was applied: the last line is to be selected.
    void edited();
    // A panel closed by the user's doing: back to the code box.
    void closed();

private:
    void text2Changed();
    void text3Changed();
    void takeEntry(QGroupBox* panel, EntryBox* field, EditHistory::Action action, int first,
                   int count, const std::function<listing::Outcome()>& apply);
    void closePanel(QGroupBox* panel, EntryBox* field);
    void enterIn(QGroupBox* panel, EntryBox* field);

    listing::Listing& lines;
    ListingModel* model;
    EditHistory* edits = nullptr;
    bool Filling = false;      // the program itself is filling Text2 or Text3
    int modifyLine = -1;       // the line the Modify panel was opened on
    bool panelRefused = false; // a panel's entry was just refused, and kept

    QGroupBox* Step = nullptr;
    EntryBox* Text3 = nullptr;
    QGroupBox* Modif = nullptr;
    EntryBox* Text2 = nullptr;
};
