#pragma once
// Step editing, the part of the window that writes the program: the code
// entry box Text1 and the rest state it brings back, the listing with its
// popup menu and the clipboard (ListingView), the Modify and First-step
// panels (SidePanels), and the finders laid over the listing. It edits the
// listing through its model and tells the window when a side panel opens or
// closes, since the window is wide exactly while one is open.

#include "core/listing/listing.h"
#include "editing/history.h"

#include <QObject>

class EntryBox;
class KeyFinder;
class LineFinder;
class ListingModel;
class ListingView;
class QListView;
class QShortcut;
class QWidget;
class SidePanels;

namespace language {
struct Texts;
}

class StepEditor : public QObject {
    Q_OBJECT

public:
    // Builds the part's controls on `window`, at their places.
    StepEditor(QWidget* window, listing::Listing& program, ListingModel* model);

    // The controls the window orders for the keyboard and covers with the
    // About panel.
    EntryBox* codeBox() const { return Text1; }
    QListView* listView() const;
    EntryBox* modifyField() const;
    EntryBox* firstStepField() const;

    // Texts of the language showing: the panels' captions from `panels`,
    // the popup menu's items from `menu` (the two differ only as built).
    void setTexts(const language::Texts& panels, const language::Texts& menu);
    // The Modify panel's caption tells which language shows.
    QString modifCaption() const;

    // Back to the code box: its focus handling closes any side panel and
    // selects the last line.
    void takeFocus();
    // The focus handling of the code box (also run once at start-up).
    void returnToRest();
    // The CLR button.
    void clearListing();
    // The first-step button.
    void toggleFirstStepPanel();
    // Entries Open took in went through the code box, which each left empty.
    void codesEntered();
    // The About panel lies over the listing: the side panels close, and no
    // key reaches the listing until it goes.
    void setCovered(bool covered);

    // Every edit of the listing, to undo and redo.
    EditHistory& history() { return *edits; }
    void undo();
    void redo();

    // The clipboard: the selected lines as listing text; cutting them
    // renumbers what follows as Delete does; pasted text goes before the
    // selected line, or at the end with nothing selected.
    void copyLines();
    void cutLines();
    void pasteLines();

    // Ctrl+K: keys found by name, each taken as a step at the end as its
    // code typed into the code box would be.
    void findKey();
    void typeCode(const QString& code);

    // Ctrl+F, F3, Shift+F3 and Ctrl+G: a line found by a key's name, a code
    // or a step number, or the line of a step number.
    void findLine();
    void findNextLine();
    void findPreviousLine();
    void goToStep();

signals:
    // A side panel opened (true) or closed (false).
    void sidePanelShown(bool shown);
    // The popup menu's Print and Export as PDF, and Ctrl+P anywhere in the
    // window.
    void printWanted();
    void pdfWanted();

private:
    void buildCodeBox(QWidget* window);
    void buildShortcuts(QWidget* window);
    void text1Changed();
    void restore(EditHistory::Rows rows);
    void closeFinders();
    LineFinder* lineFinderOpened();

    listing::Listing& lines;
    ListingModel* model;
    EditHistory* edits = nullptr;
    const language::Texts* menuTexts = nullptr;
    QWidget* window = nullptr;
    bool covered = false; // under the About panel

    EntryBox* Text1 = nullptr;
    ListingView* listing = nullptr;
    SidePanels* panels = nullptr;
    KeyFinder* finder = nullptr;      // made the first time it is wanted
    LineFinder* lineFinder = nullptr; // the same
    QList<QShortcut*> windowKeys;
};
