#pragma once
// Drives the window as a user does: keys into the entry boxes, clicks on the
// pictures and the listing, the popup menu. Each test gets a fresh window.

#include "app/orbcodes.h"
#include "editing/listingmodel.h"
#include "filecommands/filecommands.h"
#include "shared/layout.h"
#include "scratch.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTest>

#include <memory>
#include <optional>

// The rows a view knows of: each is read from the model only when the model
// announces it (inserted, changed, reset), as a view repaints only what it is
// told of. A change made without its announcement leaves a stale row here,
// as it would leave stale text on the screen.
class AnnouncedRows : public QObject {
public:
    explicit AnnouncedRows(QAbstractItemModel* model)
        : QObject(model)
        , model(model) {
        using Model = QAbstractItemModel;
        connect(model, &Model::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
            for (int row = first; row <= last; ++row)
                rows.insert(row, read(row));
        });
        connect(model, &Model::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
            rows.remove(first, last - first + 1);
        });
        connect(model, &Model::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to) {
                    for (int row = from.row(); row <= to.row(); ++row)
                        rows[row] = read(row);
                });
        connect(model, &Model::modelReset, this, &AnnouncedRows::readAll);
        connect(model, &Model::layoutChanged, this, &AnnouncedRows::readAll);
        connect(model, &Model::rowsMoved, this, &AnnouncedRows::readAll);
        readAll();
    }
    QStringList rows;

private:
    QString read(int row) const { return model->index(row, 0).data(Qt::DisplayRole).toString(); }
    void readAll() {
        rows.clear();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << read(row);
    }
    const QAbstractItemModel* model;
};

// Every window of a test program keeps its recovery files in a scratch
// folder of the program's own, never among the user's. A process the test
// starts (a window to kill) uses its parent's, and makes none: killed, it
// could not remove it.
inline const struct ScratchStateFolder {
    std::optional<scratch::Folder> folder;
    ScratchStateFolder() {
        if (qEnvironmentVariableIsSet("VARNIC_TEST_STATE"))
            return;
        folder.emplace();
        qputenv("XDG_STATE_HOME", QByteArray::fromStdString(folder->path()));
        qputenv("VARNIC_TEST_STATE", "1");
    }
} scratchStateFolder;

class WindowDriver : public QObject {
    Q_OBJECT

protected:
    Orbcodes* window = nullptr;
    AnnouncedRows* announced = nullptr;

    void openWindow() {
        window = new Orbcodes;
        // Every change the listing model announces is checked against what it
        // then answers, as the view relies on it.
        new QAbstractItemModelTester(
            window->listingModel(), QAbstractItemModelTester::FailureReportingMode::QtTest, window);
        announced = new AnnouncedRows(list()->model());
        window->show();
        window->activateWindow(); // a bare X server has no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    void closeWindow() {
        menu()->hide();
        window->program().Modified = false; // no question on the way out
        delete window;
        window = nullptr;
        announced = nullptr; // went with the window's model
    }

    template <typename T = QWidget> T* control(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QLineEdit* text(const char* name) const { return control<QLineEdit>(name); }
    QListView* list() const { return control<QListView>("List1"); }
    QMenu* menu() const { return control<QMenu>("m1"); }
    QAction* item(const char* name) const { return menu()->findChild<QAction*>(name); }

    // The rows the listing view shows: those it was told of, as it draws
    // them, and not hidden.
    QStringList shownLines() const {
        QStringList rows;
        for (int row = 0; row < announced->rows.size(); ++row) {
            if (!list()->isRowHidden(row))
                rows << announced->rows[row];
        }
        return rows;
    }
    int selectedRow() const {
        const auto selected = list()->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? -1 : selected.front().row();
    }
    bool modified() const { return window->program().Modified; }
    // The control that holds the window's keyboard focus. (While a dialog is
    // up, or right after one, the window itself may not be the active one.)
    QWidget* focused() const { return window->focusWidget(); }

    void type(const char* name, const QString& keys) { QTest::keyClicks(text(name), keys); }
    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    // A left click on a line: the click selects it and the release opens the menu.
    void clickLine(int row) {
        const QRect line = list()->visualRect(window->listingModel()->index(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, line.center());
    }
    void choose(const char* itemName) {
        QVERIFY(menu()->isVisible());
        item(itemName)->trigger();
        menu()->hide();
    }
    // Steps 000 to 004 holding the codes 85, 42, 05, 85, 91.
    void typeFiveSteps() { type("Text1", QStringLiteral("8542058591")); }

    // What a user does to an entry box, word by word: digits and letters are
    // typed; "Enter" and "Esc" are those keys; "Undo" is Ctrl+Z, "Redo"
    // Ctrl+Shift+Z; "away"
    // brings another window to the front and then this one back; "menu"
    // opens the box's own right-click menu and closes it; "menu-undo" picks
    // Undo in that menu when it offers it.
    void play(const char* name, const QString& script) {
        for (const QString& word : script.split(u' ', Qt::SkipEmptyParts)) {
            QLineEdit* box = text(name);
            if (word == "Enter")
                QTest::keyClick(box, Qt::Key_Return);
            else if (word == "Esc")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (word == "Undo")
                QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            else if (word == "Redo")
                QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            else if (word == "away")
                leaveAndComeBack();
            else if (word == "menu" || word == "menu-undo")
                useContextMenu(box, word == "menu-undo" ? "edit-undo" : nullptr);
            else
                QTest::keyClicks(box, word);
        }
    }
    // Another window takes the front, then the user comes back.
    void leaveAndComeBack() {
        QWidget other;
        other.setWindowTitle(QStringLiteral("another program"));
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.close();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    // Opens the box's own right-click menu, picks the action of that name
    // when it is there and enabled, and closes the menu.
    void useContextMenu(QLineEdit* box, const char* actionName) {
        const QPoint at = box->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &event);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* action = actionName ? popup->findChild<QAction*>(actionName) : nullptr;
        if (action && action->isEnabled())
            action->trigger();
        popup->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
};

// For tests that touch files: each test has a scratch folder of its own,
// made before its window and removed after it.
class FileWindowDriver : public WindowDriver {
protected:
    std::unique_ptr<scratch::Folder> folder;

    // A file in the test's folder, named as a dialog names it.
    QString path(const QString& name) const {
        return QFile::decodeName(QByteArray::fromStdString(folder->path())) + u'/' + name;
    }
    // The same file as the system knows it.
    files::FilePath local(const QString& name) const {
        return files::FilePath(folder->path() + '/' + QFile::encodeName(name).toStdString());
    }
    void openWindowInFolder() {
        startedIn = QDir::currentPath();
        folder = std::make_unique<scratch::Folder>();
        openWindow();
    }
    // A file dialog makes the folder of the file it chose the current one:
    // the test goes back to where it started before its folder goes.
    void closeWindowAndFolder() {
        closeWindow();
        QDir::setCurrent(startedIn);
        folder.reset();
    }

private:
    QString startedIn;
};
