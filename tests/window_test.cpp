// The window driven as a user drives it: keys into the entry boxes, clicks
// on the pictures and the listing, the popup menu.

#include "windowdriver.h"

#include "app/picturebutton.h"
#include "app/shared.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QTest>

using layout::px;

class WindowTest : public WindowDriver {
    Q_OBJECT

    int windowWidth() const { return window->width(); } // in pixels

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void opensInFrenchWithTheFocusInTheEntryBox() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Varnic Codes"));
        QCOMPARE(control<QGroupBox>("Step")->title(), QStringLiteral("Pas départ"));
        QCOMPARE(control<QGroupBox>("Modif")->title(), QStringLiteral("Modifier"));
        QCOMPARE(item("m1ins")->text(), QStringLiteral("Insérer"));
        QCOMPARE(window->MsgEnreg, QStringLiteral("Voulez-vous enregistrer ?"));
        QCOMPARE(focused(), text("Text1"));
        QCOMPARE(window->listingModel()->rowCount(), 0);
        QCOMPARE(text("Text3")->text(), QStringLiteral("000"));
        QCOMPARE(text("Text2")->text(), QString());
        QCOMPARE(window->program().FirstStep, std::string("000"));
        QVERIFY(!modified());
        for (const char* hidden :
             {"Step", "Modif", "Frame1", "Shape1", "List2", "btFR(1)", "btEN(3)"})
            QVERIFY2(!control(hidden)->isVisible(), hidden);
        QCOMPARE(control<QLabel>("Label18")->text(), QStringLiteral("2019.10.08"));
        QCOMPARE(window->keys().mnemonicOf("42"), std::string("STO"));
    }

    void hasTheSizeAndPlaceOfTheLayout() {
        QCOMPARE(window->size(), QSize(px(layout::NarrowWidth), px(layout::WindowHeight)));
        const QRect screen = window->screen()->geometry();
        const auto centre = [](int screenPixels, int twips) {
            return qRound((screenPixels * layout::TwipsPerPixel - twips) / 2.0 / 15);
        };
        QCOMPARE(window->x() - screen.x(), centre(screen.width(), layout::NarrowWidth));
        QCOMPARE(window->y() - screen.y(), centre(screen.height(), layout::WindowHeight));
        if (screen.size() == QSize(1024, 768)) // 6130 and 2510 twips
            QCOMPARE(window->pos() - screen.topLeft(), QPoint(409, 167));
        QCOMPARE(control("List1")->geometry(), layout::List1.pixels());
        QCOMPARE(control("Cde_Annul")->geometry(), layout::Cde_Annul.pixels());
        QCOMPARE(control("Text1")->geometry(), layout::Text1.pixels());
        QCOMPARE(control("Frame1")->geometry(),
                 (layout::Twips{layout::AboutLeft, 20, 2910, 5900}.pixels()));
        QCOMPARE(control<PictureButton>("Picture1")->picture().deviceIndependentSize(),
                 QSizeF(layout::ButtonPicture));
        QVERIFY(list()->font().fixedPitch());
        QCOMPARE(control("Cde_Valid")->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(control("Picture1")->cursor().shape(), Qt::ArrowCursor);
    }

    void typedCodesBecomeSteps() {
        type("Text1", QStringLiteral("42"));
        QCOMPARE(shownLines(), QStringList{QStringLiteral("000 42 STO")});
        QCOMPARE(text("Text1")->text(), QString());
        type("Text1", QStringLiteral("0"));
        QCOMPARE(text("Text1")->text(), QStringLiteral("0"));
        QCOMPARE(shownLines().size(), 1);
        type("Text1", QStringLiteral("585"));
        QCOMPARE(shownLines(), (QStringList{"000 42 STO", "001 05 05 ", "002 85 +  "}));
        QCOMPARE(selectedRow(), 2);
        QVERIFY(modified());
    }

    void nonDigitsAreRefused() {
        type("Text1", QStringLiteral("4a"));
        QCOMPARE(text("Text1")->text(), QString());
        QCOMPARE(shownLines().size(), 0);
        QVERIFY(!modified());
        text("Text1")->setText(QStringLiteral("4242")); // a paste is cut to two
        QCOMPARE(shownLines(), QStringList{QStringLiteral("000 42 STO")});
    }

    void stepsPast999AreRefused() {
        window->program().FirstStep = "999";
        type("Text1", QStringLiteral("4285"));
        QCOMPARE(shownLines(), QStringList{QStringLiteral("999 42 STO")});
        QCOMPARE(text("Text1")->text(), QString());
    }

    void clearKeepsFirstStepAndModified() {
        window->program().FirstStep = "050";
        type("Text1", QStringLiteral("42"));
        window->program().Modified = false;
        click("Picture3");
        QCOMPARE(shownLines().size(), 0);
        QVERIFY(!modified());
        QCOMPARE(focused(), text("Text1"));
        type("Text1", QStringLiteral("85"));
        QCOMPARE(shownLines(), QStringList{QStringLiteral("050 85 +  ")});
    }

    void backgroundClickReturnsToTheEntryBox() {
        list()->setFocus();
        QTRY_COMPARE(focused(), list());
        QTest::mouseClick(control<QLabel>("Label1"), Qt::LeftButton);
        QCOMPARE(focused(), list());
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 300));
        QCOMPARE(focused(), text("Text1"));
    }

    void popupOpensOnLeftReleaseOverASelectedLine() {
        typeFiveSteps();
        clickLine(1);
        QCOMPARE(selectedRow(), 1);
        QVERIFY(menu()->isVisible());
        const QStringList items = {menu()->actions()[0]->text(), menu()->actions()[1]->text(),
                                   menu()->actions()[3]->text()};
        QCOMPARE(items, (QStringList{"Insérer", "Modifier", "Supprimer"}));
        QVERIFY(menu()->actions()[2]->isSeparator());
        menu()->hide();

        const QPoint onLine = list()->visualRect(window->listingModel()->index(2)).center();
        QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, onLine);
        QTest::mouseClick(list()->viewport(), Qt::MiddleButton, {}, onLine);
        QVERIFY(!menu()->isVisible());
        QContextMenuEvent byMouse(QContextMenuEvent::Mouse, onLine,
                                  list()->viewport()->mapToGlobal(onLine));
        QApplication::sendEvent(list(), &byMouse);
        QVERIFY(!menu()->isVisible());

        // The keyboard opens it on the selected line.
        QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(list(), &byKey);
        QVERIFY(menu()->isVisible());
    }

    void popupOpensFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void popupOpensFromTheKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        typeFiveSteps();
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(menu()->isVisible());
        // The menu acts on the selected line: here the last one.
        QTest::keyClick(menu(), Qt::Key_Up);
        QTest::keyClick(menu(), Qt::Key_Return);
        QTRY_COMPARE(shownLines().size(), 4);
        QCOMPARE(shownLines().back(), QStringLiteral("003 85 +  "));
    }

    void popupNeedsASelectedLine() {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!menu()->isVisible());
    }

    void insertOpensTheModifyPanelOnAPlaceholder() {
        typeFiveSteps();
        window->program().Modified = false;
        clickLine(2);
        choose("m1ins");
        QCOMPARE(shownLines(), (QStringList{"000 85 +  ", "001 42 STO", "002 00 0", "003 05 05 ",
                                            "004 85 +  ", "005 91 R/S"}));
        QVERIFY(control("Modif")->isVisible());
        QCOMPARE(windowWidth(), px(layout::WideWidth));
        QCOMPARE(focused(), text("Text2"));
        QCOMPARE(text("Text2")->selectedText(), QStringLiteral("00"));
        QVERIFY(modified()); // the new line is a change to save

        type("Text2", QStringLiteral("43"));
        QCOMPARE(shownLines()[2], QStringLiteral("002 43 43 ")); // the operand of the STO above
        QVERIFY(!control("Modif")->isVisible());
        QCOMPARE(windowWidth(), px(layout::NarrowWidth));
        QCOMPARE(selectedRow(), 5);
        QCOMPARE(focused(), text("Text1"));
    }

    void insertIsRefusedPast999() {
        window->program().FirstStep = "998";
        type("Text1", QStringLiteral("8585"));
        window->program().Modified = false;
        clickLine(0);
        choose("m1ins");
        QCOMPARE(shownLines(), (QStringList{"998 85 +  ", "999 85 +  "}));
        QVERIFY(!control("Modif")->isVisible());
        QVERIFY(!modified());
    }

    void modifyPanelKeys_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("isModified");
        QTest::addColumn<QString>("field"); // what stays in the open panel
        QTest::newRow("two digits") << "43"
                                    << "001 43 RCL" << false << true << "";
        QTest::newRow("one digit, Enter") << "7\r"
                                          << "001 07 7  " << false << true << "";
        QTest::newRow("Enter alone") << "\r"
                                     << "001 42 STO" << false << false << "";
        QTest::newRow("Escape") << "4\x1b"
                                << "001 42 STO" << false << false << "";
        QTest::newRow("a letter") << "4x"
                                  << "001 42 STO" << true << false << "";
        QTest::newRow("Enter on a letter") << "x\r"
                                           << "001 42 STO" << true << false << "x";
    }
    void modifyPanelKeys() {
        QFETCH(QString, keys);
        QFETCH(QString, line);
        QFETCH(bool, open);
        QFETCH(bool, isModified);
        QFETCH(QString, field);
        typeFiveSteps();
        window->program().Modified = false;
        clickLine(1);
        choose("m1mod");
        QCOMPARE(text("Text2")->selectedText(), QStringLiteral("42"));
        QCOMPARE(text("Text3")->text(), QStringLiteral("001")); // the captured number
        for (QChar key : keys) {
            if (key == u'\r')
                QTest::keyClick(text("Text2"), Qt::Key_Return);
            else if (key == u'\x1b')
                QTest::keyClick(text("Text2"), Qt::Key_Escape);
            else
                QTest::keyClicks(text("Text2"), QString(key));
        }
        QCOMPARE(shownLines()[1], line);
        QCOMPARE(control("Modif")->isVisible(), open);
        QCOMPARE(modified(), isModified);
        if (!open) {
            QCOMPARE(focused(), text("Text1"));
            QCOMPARE(windowWidth(), px(layout::NarrowWidth));
            QCOMPARE(selectedRow(), 4);
        } else {
            QCOMPARE(text("Text2")->text(), field);
        }
    }

    void modifyStaysWithTheLineItWasOpenedOn() {
        typeFiveSteps();
        clickLine(1);
        choose("m1mod");
        list()->setCurrentIndex(window->listingModel()->index(3));
        type("Text2", QStringLiteral("43"));
        QCOMPARE(shownLines()[1], QStringLiteral("001 43 RCL"));
        QCOMPARE(shownLines()[3], QStringLiteral("003 85 +  "));
    }

    void insertThenEscapeKeepsThePlaceholder() {
        typeFiveSteps();
        clickLine(0);
        choose("m1ins");
        QTest::keyClick(text("Text2"), Qt::Key_Escape);
        QCOMPARE(shownLines()[0], QStringLiteral("000 00 0"));
        QCOMPARE(shownLines()[1], QStringLiteral("001 85 +  "));
        QVERIFY(!control("Modif")->isVisible());
    }

    void deleteRenumbersAndSetsModified() {
        typeFiveSteps();
        window->program().Modified = false;
        clickLine(2);
        choose("m1sup");
        QCOMPARE(shownLines(),
                 (QStringList{"000 85 +  ", "001 42 STO", "002 85 +  ", "003 91 R/S"}));
        QCOMPARE(selectedRow(), 3);
        QVERIFY(modified());
        QCOMPARE(focused(), text("Text1"));
    }

    void deleteTheOnlyLineLeavesNothingSelected() {
        type("Text1", QStringLiteral("42"));
        clickLine(0);
        choose("m1sup");
        QCOMPARE(shownLines().size(), 0);
        QCOMPARE(selectedRow(), -1);
    }

    void firstStepPanelRenumbers() {
        type("Text1", QStringLiteral("420585"));
        window->program().Modified = false;
        click("Picture2");
        QVERIFY(control("Step")->isVisible());
        QCOMPARE(windowWidth(), px(layout::WideWidth));
        QCOMPARE(text("Text3")->selectedText(), QStringLiteral("000"));
        QVERIFY(!modified()); // opening never renumbers
        type("Text3", QStringLiteral("000"));
        QVERIFY(control("Step")->isVisible()); // the same number: nothing to do
        QTest::keyClick(text("Text3"), Qt::Key_Return);
        QVERIFY(!control("Step")->isVisible());
        QVERIFY(!modified());

        click("Picture2");
        type("Text3", QStringLiteral("100"));
        QCOMPARE(shownLines(), (QStringList{"100 42 STO", "101 05 05 ", "102 85 +  "}));
        QVERIFY(modified());
        QVERIFY(!control("Step")->isVisible());
        QCOMPARE(windowWidth(), px(layout::NarrowWidth));
        QCOMPARE(focused(), text("Text1"));
        QCOMPARE(selectedRow(), 2);
    }

    void firstStepOnAnEmptyListing() {
        click("Picture2");
        QCOMPARE(text("Text3")->text(), QStringLiteral("000"));
        type("Text3", QStringLiteral("12"));
        QTest::keyClick(text("Text3"), Qt::Key_Return);
        QCOMPARE(window->program().FirstStep, std::string("012"));
        QVERIFY(modified());
        type("Text1", QStringLiteral("85"));
        QCOMPARE(shownLines(), QStringList{QStringLiteral("012 85 +  ")});
    }

    void firstStepRefusals() {
        type("Text1", QStringLiteral("420585"));
        click("Picture2");
        type("Text3", QStringLiteral("1a2"));
        QCOMPARE(text("Text3")->text(), QString());
        QVERIFY(control("Step")->isVisible());
        type("Text3", QStringLiteral("998"));
        QCOMPARE(text("Text3")->text(), QString());
        QVERIFY(control("Step")->isVisible());
        QCOMPARE(shownLines()[0], QStringLiteral("000 42 STO"));
        QCOMPARE(window->program().FirstStep, std::string("000"));
        QTest::keyClick(text("Text3"), Qt::Key_Escape);
        QVERIFY(!control("Step")->isVisible());
    }

    void secondClickClosesTheFirstStepPanel() {
        click("Picture2");
        click("Picture2");
        QVERIFY(!control("Step")->isVisible());
        QCOMPARE(windowWidth(), px(layout::NarrowWidth));
        QCOMPARE(focused(), text("Text1"));
    }

    void panelsReplaceEachOtherAndCloseOnReturnToTheEntryBox() {
        typeFiveSteps();
        clickLine(1);
        choose("m1mod");
        type("Text2", QStringLiteral("4"));
        click("Picture2");
        QVERIFY(control("Step")->isVisible());
        QVERIFY(!control("Modif")->isVisible());
        QCOMPARE(text("Text3")->text(), QStringLiteral("000"));
        QCOMPARE(shownLines()[1], QStringLiteral("001 42 STO"));

        clickLine(1);
        choose("m1mod");
        QVERIFY(!control("Step")->isVisible());
        text("Text1")->setFocus();
        QVERIFY(!control("Modif")->isVisible());
        QCOMPARE(windowWidth(), px(layout::NarrowWidth));
    }

    void sharedRoutines() {
        click("Picture2");
        window->program().Filling = true; // as when the program fills the field
        text("Text3")->setText(QStringLiteral(" 7 "));
        SelectionneTexte();
        window->program().Filling = false;
        QCOMPARE(text("Text3")->text(), QStringLiteral("7"));
        QCOMPARE(text("Text3")->selectedText(), QStringLiteral("7"));
        text("Text3")->clear();
        SelectionneTexte();
        QCOMPARE(text("Text3")->selectionLength(), 0);

        CurseurAttente();
        CurseurAttente();
        CurseurNormal();
        QVERIFY(!QApplication::overrideCursor());
        CurseurNormal();

        QVERIFY(!FichierExiste(QString()));
        QVERIFY(!FichierExiste(QDir::tempPath()));
        QVERIFY(!FichierExiste(QDir::tempPath() + "/no such file here"));
        QVERIFY(FichierExiste(QApplication::applicationFilePath()));
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
