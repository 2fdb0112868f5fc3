#pragma once
// Step editing, the part of the window that writes the program: the code
// entry box Text1, the listing List1 with its popup menu m1, the Modify panel
// (Modif, Text2) and the First-step panel (Step, Text3). It edits the
// listing through its model and tells the window when a side panel opens or
// closes, since the window is wide exactly while one is open.

#include "listing/history.h"
#include "listing/listing.h"

#include <QObject>
#include <QPoint>

#include <functional>

class EntryBox;
class KeyFinder;
class LineFinder;
class ListingModel;
class QAction;
class QGroupBox;
class QListView;
class QListWidget;
class QMenu;
class QModelIndex;
class QShortcut;
class QWidget;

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
    QListView* listView() const { return List1; }
    EntryBox* modifyField() const { return Text2; }
    EntryBox* firstStepField() const { return Text3; }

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCodeBoxAndListing(QWidget* window);
    void buildSidePanels(QWidget* window);
    void buildMenu(QWidget* window);
    void buildShortcuts(QWidget* window);
    void nameUndoItems();
    void pasteAt(int at, const QString& text);
    EditHistory::Rows selectedRows() const;
    void selectRows(EditHistory::Rows rows);
    void restore(EditHistory::Rows rows);

    // A field's entry, once it is full length, applied by `apply` as one
    // undo step of `action` over `count` lines from `first` (see
    // EditHistory::record). The field is then emptied whatever came of it,
    // but for an edit past the listing's limits: a beep, and a side panel
    // keeps the entry selected. True when the edit was done.
    bool takeFullEntry(EntryBox* field, EditHistory::Action action, int first, int count,
                       const std::function<listing::Outcome()>& apply);

    void text1Changed();
    void closeSidePanels();
    void closeFinders();
    LineFinder* lineFinderOpened();
    void selectLastLine();
    int selectedLine() const;

    // The popup menu and the Modify panel.
    void lineClicked(const QModelIndex& line);
    void openPopup(QPoint globalPos);
    void openPopupAtSelection();
    void makeScratchList();
    void insertStep();
    void openModifyPanel();
    void deleteStep();
    void text2Changed();

    // The First-step panel.
    void text3Changed();

    // Both side panels.
    void closePanel(QGroupBox* panel, EntryBox* field);
    void enterIn(QGroupBox* panel, EntryBox* field);

    listing::Listing& lines;
    ListingModel* model;
    EditHistory* edits = nullptr;
    const language::Texts* menuTexts = nullptr;
    QWidget* window = nullptr;
    bool Filling = false;      // the program itself is filling Text2 or Text3
    bool covered = false;      // under the About panel
    int modifyLine = -1;       // the line the Modify panel was opened on
    QPoint releasedAt;         // where the last click on the listing ended
    bool plainClick = false;   // no Shift or Ctrl: a click that selects one line
    bool panelRefused = false; // a side panel's entry was just refused, and kept

    EntryBox* Text1 = nullptr;
    QListView* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QGroupBox* Step = nullptr;
    EntryBox* Text3 = nullptr;
    QGroupBox* Modif = nullptr;
    EntryBox* Text2 = nullptr;
    QMenu* m1 = nullptr;
    QAction* m1ins = nullptr;
    QAction* m1mod = nullptr;
    QAction* m1lig = nullptr;
    QAction* m1sup = nullptr;
    QAction* undoItem = nullptr;
    QAction* redoItem = nullptr;
    QAction* cutItem = nullptr;
    QAction* copyItem = nullptr;
    QAction* pasteItem = nullptr;
    QAction* printItem = nullptr;
    QAction* pdfItem = nullptr;
    QAction* finderItem = nullptr;
    KeyFinder* finder = nullptr;      // made the first time it is wanted
    LineFinder* lineFinder = nullptr; // the same
    QList<QShortcut*> windowKeys;
};
