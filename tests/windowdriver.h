#pragma once
// Drives the window as a user does: keys into the entry boxes, clicks on the
// pictures and the listing, the popup menu. Each test gets a fresh window.

#include "app/layout.h"
#include "app/orbcodes.h"
#include "listing/listingmodel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTest>

class WindowDriver : public QObject {
    Q_OBJECT

protected:
    Orbcodes* window = nullptr;

    void openWindow() {
        window = new Orbcodes;
        // Every change the listing model announces is checked against what it
        // then answers, as the view relies on it.
        new QAbstractItemModelTester(
            window->listingModel(), QAbstractItemModelTester::FailureReportingMode::QtTest, window);
        window->show();
        window->activateWindow(); // a bare X server has no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    void closeWindow() {
        menu()->hide();
        window->program().Modified = false; // no question on the way out
        delete window;
        window = nullptr;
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

    // The rows the listing view shows, as it draws them.
    QStringList shownLines() const {
        const QAbstractItemModel* shown = list()->model();
        QStringList rows;
        for (int row = 0; row < shown->rowCount(); ++row) {
            if (!list()->isRowHidden(row))
                rows << shown->index(row, 0).data(Qt::DisplayRole).toString();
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
};
