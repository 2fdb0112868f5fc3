#pragma once
// The listing List1 as the user works on it: its lines selected one at a
// time or as a range, the popup menu m1 that a click on a line opens
// (Insert, Modify, Delete, Undo, Redo, the clipboard, keys by name, Print),
// and the clipboard itself. What a menu item starts beyond the listing (the
// Modify panel, printing) it asks for by a signal.

#include "core/listing/listing.h"
#include "core/listing/report.h"
#include "editing/history.h"

#include <QObject>
#include <QPoint>

#include <functional>

class ListingModel;
class QAction;
class QListView;
class QListWidget;
class QMenu;
class QModelIndex;
class QWidget;

namespace language {
struct Texts;
}

class ListingView : public QObject {
    Q_OBJECT

public:
    ListingView(QWidget* window, listing::Listing& program, ListingModel* model);
    void setHistory(EditHistory* history) { edits = history; }

    QListView* view() const { return List1; }
    void setTexts(const language::Texts& menu);
    // Under the About panel: no key and no click reaches it.
    void setCovered(bool covered);

    // The line the popup menu acts on: the current line when it is
    // selected, else the first selected; -1 for none.
    int selectedLine() const;
    EditHistory::Rows selectedRows() const;
    void selectRows(EditHistory::Rows rows);
    void selectLastLine();

    // The selected lines as listing text; cutting them renumbers what
    // follows as Delete does; pasted text goes before the selected line, or
    // at the end with nothing selected. Lines copied from a listing (this
    // window's or another's) come back as they were; other text is read as
    // Open reads a file, or as key names.
    void copyLines();
    void cutLines();
    void pasteLines();
    void pasteClipboard(int at);

signals:
    // The Modify panel, on the selected line (Modify, or after Insert).
    void modifyWanted(int line);
    // Delete is done: back to the code box.
    void deleted();
    void findKeyWanted();
    void printWanted();
    void pdfWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu(QWidget* window);
    void buildClipboardKeys();
    void nameUndoItems();
    void lineClicked(const QModelIndex& line);
    void openPopup(QPoint globalPos);
    void openPopupAtSelection();
    void makeScratchList();
    void paste(int at, const std::function<files::OpenReport(listing::Listing&)>& take);
    void insertStep();
    void modifyStep();
    void deleteStep();

    listing::Listing& lines;
    ListingModel* model;
    EditHistory* edits = nullptr;
    QWidget* window;
    const language::Texts* menuTexts = nullptr;
    bool covered = false;
    QPoint releasedAt;       // where the last click on the listing ended
    bool plainClick = false; // no Shift or Ctrl: a click that selects one line

    QListView* List1 = nullptr;
    QListWidget* List2 = nullptr; // the scratch list of the insertion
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
};
