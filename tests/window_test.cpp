// The window driven as a user drives it: keys into the entry boxes, clicks
// on the pictures and the listing, the popup menu.

#include "windowdriver.h"

#include "shared/picturebutton.h"
#include "shared/shared.h"
#include "dialogs.h"
#include "scratch.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Each private slot runs on a freshly opened window, which init opens and cleanup closes.
class WindowTest : public WindowDriver {
    Q_OBJECT

    int windowWidth() const { return window->width(); } // in pixels

    // The listing as one text, for tables.
    QString listing() const { return shownLines().join(u'|'); }

private slots:
    // Opened anew before every check.
    void init() { openWindow(); }
    // Closed after every check, whatever state it left.
    void cleanup() { closeWindow(); }

    // A fresh window is in French, has an empty listing, first step 000 and nothing to save.
    void opensInFrenchWithTheFocusInTheEntryBox() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Varnic Codes"));
        QCOMPARE(control<QGroupBox>("Step")->title(), QStringLiteral("Pas départ"));
        QCOMPARE(control<QGroupBox>("Modif")->title(), QStringLiteral("Modifier"));
        QCOMPARE(item("m1ins")->text(), QStringLiteral("Insérer"));
        QCOMPARE(window->files().MsgEnreg, QStringLiteral("Voulez-vous enregistrer ?"));
        QCOMPARE(focused(), text("Text1"));
        QCOMPARE(shownLines(), QStringList());
        // Text3 holds the first step, 000 until it is changed.
        QCOMPARE(text("Text3")->text(), QStringLiteral("000"));
        QCOMPARE(text("Text2")->text(), QString());
        QCOMPARE(window->program().FirstStep, std::string("000"));
        QVERIFY(!modified());
        // btFR(1) and btEN(3) are among the stored pictures, which are never shown themselves.
        for (const char* hidden : {"Step", "Modif", "Frame1", "Shape1", "btFR(1)", "btEN(3)"})
            QVERIFY2(!control(hidden)->isVisible(), hidden);
        QCOMPARE(control<QLabel>("Label18")->text(), QStringLiteral("2019.10.08"));
        // The code box works right away, without a click.
        type("Text1", QStringLiteral("42"));
        QCOMPARE(shownLines(), QStringList{QStringLiteral("000 42 STO")});
    }

    // The figures of the layout in pixels: twips divided by 15.
    void hasTheSizeAndPlaceOfTheLayout() {
        // 3100 / 15 = 206.7 and 6500 / 15 = 433.3, rounded to 207 and 433.
        QCOMPARE(window->size(), QSize(207, 433)); // 3100 x 6500 twips
        const QRect screen = window->screen()->geometry();
        const QPoint place = window->pos() - screen.topLeft();
        // Where the window lands depends on the screen, so expected figures exist only for the two
        // screen sizes below; on any other screen the check fails and names the size. For example
        // 6130 / 15 = 408.7 rounds to 409.
        if (screen.size() == QSize(1024, 768)) // 6130 and 2510 twips
            QCOMPARE(place, QPoint(409, 167));
        else if (screen.size() == QSize(800, 800)) // 4450 and 2750 twips
            QCOMPARE(place, QPoint(297, 183));
        else
            QFAIL(qPrintable(QStringLiteral("no figures for a screen of %1 x %2")
                                 .arg(screen.width())
                                 .arg(screen.height())));
        // Every child geometry is in pixels within the window.
        QCOMPARE(control("List1")->geometry(), QRect(42, 78, 118, 251));
        QCOMPARE(control("Cde_Annul")->geometry(), QRect(42, 372, 118, 20));
        QCOMPARE(control("Text1")->geometry(), QRect(113, 24, 27, 25));
        QCOMPARE(control("Frame1")->geometry(), QRect(4, 1, 194, 393));
        QCOMPARE(control("Modif")->geometry(), QRect(172, 127, 69, 67));
        // The size without the device pixel ratio, so the check holds on high-density screens too.
        QCOMPARE(control<PictureButton>("Picture1")->picture().deviceIndependentSize(),
                 QSizeF(118, 20));
        // A fixed-pitch font keeps the columns of the listing lined up.
        QVERIFY(list()->font().fixedPitch());
        // Cde_Valid shows a pointing hand, Picture1 the plain arrow.
        QCOMPARE(control("Cde_Valid")->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(control("Picture1")->cursor().shape(), Qt::ArrowCursor);
    }

    // Two digits make a step, and the box is emptied for the next one.
    void typedCodesBecomeSteps() {
        type("Text1", QStringLiteral("42"));
        QCOMPARE(shownLines(), QStringList{QStringLiteral("000 42 STO")});
        QCOMPARE(text("Text1")->text(), QString());
        // A single digit stays in the box until its partner comes.
        type("Text1", QStringLiteral("0"));
        QCOMPARE(text("Text1")->text(), QStringLiteral("0"));
        QCOMPARE(shownLines().size(), 1);
        // The "5" completes the waiting "0" into code 05 at step 001, and "85" makes step 002.
        type("Text1", QStringLiteral("585"));
        // Each line is padded to the same width, hence the trailing spaces.
        QCOMPARE(shownLines(), (QStringList{"000 42 STO", "001 05 05 ", "002 85 +  "}));
        // The newest line is selected, here row 2.
        QCOMPARE(selectedRow(), 2);
        QVERIFY(modified());
    }

    // Every keystroke lands once: what the code box holds and what the
    // listing shows after each sequence.
    void theCodeBoxTakesEachEntryOnce_data() {
        // The keys are played into Text1 as words and characters; see the rows below.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        // A complete pair leaves the box empty and adds one line.
        QTest::newRow("two digits") << "42"
                                    << ""
                                    << "000 42 STO";
        QTest::newRow("one digit waits") << "4"
                                         << "4"
                                         << "";
        // A letter empties the box and adds no step.
        QTest::newRow("a letter") << "4a"
                                  << ""
                                  << "";
        // Undo belongs to the listing: it takes the step back, and the box
        // gives nothing back to be typed again.
        QTest::newRow("Undo after a step") << "42 Undo"
                                           << ""
                                           << "";
        QTest::newRow("Undo twice") << "42 Undo Undo"
                                    << ""
                                    << "";
        QTest::newRow("Undo then Redo") << "42 Undo Redo"
                                        << ""
                                        << "000 42 STO";
        QTest::newRow("no Undo in its menu") << "42 menu-undo"
                                             << ""
                                             << "000 42 STO";
        // After a refused letter there is no step, so Undo has nothing to take back.
        QTest::newRow("Undo after a refusal") << "4a Undo"
                                              << ""
                                              << "";
        // "85" makes step 000 and "7" waits in the box; Undo removes the step but keeps the
        // waiting 7.
        QTest::newRow("Undo leaves a half-typed digit") << "85 7 Undo"
                                                        << "7"
                                                        << "";
        // A digit typed before the focus leaves the box is still there when it comes back: 7 then
        // 6 make 76.
        QTest::newRow("away and back between digits") << "7 away 6"
                                                      << ""
                                                      << "000 76 LBL";
        QTest::newRow("its menu between digits") << "7 menu 6"
                                                 << ""
                                                 << "000 76 LBL";
        // Neither key turns a single digit into a step or clears it.
        QTest::newRow("Enter and Escape do nothing") << "4 Enter Esc"
                                                     << "4"
                                                     << "";
    }
    // Plays the keys into the code box, then compares what is left in the box and the whole
    // listing, joined with '|'.
    void theCodeBoxTakesEachEntryOnce() {
        QFETCH(QString, keys);
        QFETCH(QString, box);
        QFETCH(QString, shown);
        play("Text1", keys);
        QCOMPARE(text("Text1")->text(), box);
        QCOMPARE(listing(), shown);
    }

    // Text set all at once still gives a single step, made from its first two characters.
    void aPasteIsCutToTwo() {
        text("Text1")->setText(QStringLiteral("4242"));
        QCOMPARE(shownLines(), QStringList{QStringLiteral("000 42 STO")});
    }

    // Past step 999 or the last position nothing changes, and the box
    // empties with a beep.
    void editsPast999AreRefused_data() {
        // Each row tries a different way past step 999 once the listing ends at step 999.
        QTest::addColumn<QString>("edit");
        QTest::newRow("typing") << "typing";
        QTest::newRow("insert") << "insert";
        QTest::newRow("new first step") << "new first step";
        QTest::newRow("modify past the last position") << "modify";
    }
    // Every edit must leave the listing, the first step and the modified flag as they were.
    void editsPast999AreRefused() {
        QFETCH(QString, edit);
        if (edit == "modify") {
            // Lines taken whole can reach past the positions a step can be
            // formatted at.
            const scratch::Folder folder;
            // 2006 lines all numbered 000; taken whole they fill positions 0 to 2005, far past the
            // 1000 numbers a step can have.
            const std::string file = folder / "long.lst";
            std::string bytes;
            // Each line ends with CR LF.
            for (int n = 0; n < 2006; ++n)
                bytes += "000 85 +  \r\n";
            scratch::Write(file, bytes);
            QVERIFY(window->files().openFile(files::FilePath(file)));
        } else {
            // First step 998, then "8585" makes steps 998 and 999, the last number there is.
            click("Picture2");
            type("Text3", QStringLiteral("998"));
            type("Text1", QStringLiteral("8585"));
        }
        // Cleared so that any change made by the refused edit would show in modified().
        window->program().Modified = false;
        const QStringList before = shownLines();
        const std::string firstStep = window->program().FirstStep;
        if (edit == "typing") {
            // A third step would need number 1000; the code box is emptied instead.
            type("Text1", QStringLiteral("85"));
            QCOMPARE(text("Text1")->text(), QString());
        } else if (edit == "insert") {
            clickLine(0);
            choose("m1ins");
            QVERIFY(!control("Modif")->isVisible());
        } else if (edit == "new first step") {
            // Refused with a beep; the panel stays open with the entry
            // selected, for the user to see and type over.
            click("Picture2");
            // With two lines from 999 the second would be 1000, so Text3 keeps "999" selected and
            // the panel stays open.
            type("Text3", QStringLiteral("999"));
            QCOMPARE(text("Text3")->text(), QStringLiteral("999"));
            QCOMPARE(text("Text3")->selectedText(), QStringLiteral("999"));
            QVERIFY(control("Step")->isVisible());
        } else {
            list()->scrollToBottom();
            clickLine(2005);
            choose("m1mod");
            type("Text2", QStringLiteral("42"));
            QCOMPARE(text("Text2")->text(), QStringLiteral("42"));
            QCOMPARE(text("Text2")->selectedText(), QStringLiteral("42"));
            QVERIFY(control("Modif")->isVisible());
        }
        QCOMPARE(shownLines(), before);
        QCOMPARE(window->program().FirstStep, firstStep);
        QVERIFY(!modified());
    }

    void clearKeepsFirstStepAndModified() {
        click("Picture2");
        // First step 050, then one step typed at 050.
        type("Text3", QStringLiteral("050"));
        type("Text1", QStringLiteral("42"));
        // Cleared so that the clear itself must not set it.
        window->program().Modified = false;
        // Picture3 clears the listing.
        click("Picture3");
        QCOMPARE(shownLines().size(), 0);
        QVERIFY(!modified());
        QCOMPARE(focused(), text("Text1"));
        type("Text1", QStringLiteral("85"));
        // The next step is numbered from the kept first step, 050.
        QCOMPARE(shownLines(), QStringList{QStringLiteral("050 85 +  ")});
    }

    // A step is formatted from what the lines above it show now, whatever
    // was deleted, inserted, cleared or opened since they were typed.
    void aTypedStepReadsTheListingAsItStands_data() {
        // Typed into Text1 before the edit, in pairs.
        QTest::addColumn<QString>("before"); // codes typed first
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("last"); // the line the typed step makes
        QTest::newRow("after Delete") << "854205"
                                      << "delete line 1"
                                      << "43"
                                      << "002 43 RCL";
        QTest::newRow("after Insert") << "858542"
                                      << "insert before line 0"
                                      << "05"
                                      << "004 05 05 ";
        QTest::newRow("after Open") << ""
                                    << "open 000 42 STO"
                                    << "05"
                                    << "001 05 05 ";
        // The 42 typed before the clear plays no part: 05 follows the opened "85 +" line and shows
        // as "5  ", not as "05 " as after a STO.
        QTest::newRow("after CLR and Open") << "42"
                                            << "clear, open 000 85 +"
                                            << "05"
                                            << "001 05 5  ";
    }
    // Each row types codes, edits the listing, types one more code, and checks only the line that
    // code makes.
    void aTypedStepReadsTheListingAsItStands() {
        QFETCH(QString, before);
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, last);
        type("Text1", before);
        const scratch::Folder folder;
        if (edit == "delete line 1") {
            clickLine(1);
            choose("m1sup");
        } else if (edit == "insert before line 0") {
            clickLine(0);
            choose("m1ins");
            // Escape closes the Modify panel and keeps the placeholder.
            QTest::keyClick(text("Text2"), Qt::Key_Escape);
        } else {
            // Rows whose edit starts with "clear" clear the listing before opening the file.
            if (edit.startsWith("clear"))
                click("Picture3");
            // The file holds either a 42 STO line or an 85 + line, chosen by how the edit text
            // ends.
            scratch::Write(folder / "one.lst",
                           edit.endsWith("STO") ? "000 42 STO\r\n" : "000 85 +  \r\n");
            QVERIFY(window->files().openFile(files::FilePath(folder / "one.lst")));
        }
        type("Text1", typed);
        // Only the last line, the one just typed, is checked.
        QCOMPARE(shownLines().back(), last);
    }

    void backgroundClickReturnsToTheEntryBox() {
        list()->setFocus();
        // QTRY_COMPARE waits until the focus has really reached the listing.
        QTRY_COMPARE(focused(), list());
        // A click on a label leaves the focus where it is.
        QTest::mouseClick(control<QLabel>("Label1"), Qt::LeftButton);
        QCOMPARE(focused(), list());
        // A click on the bare background at (5, 300) sends the focus back to the code box.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 300));
        QCOMPARE(focused(), text("Text1"));
    }

    // The popup menu opens only over a selected line that can be reached.
    void thePopupMenuOpens_data() {
        // A name picked by the test body's if chain.
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("opens");
        // Only a left click on a line, or a keyboard gesture, opens the menu.
        QTest::newRow("left click on a line") << "left click" << true;
        QTest::newRow("right button") << "right click" << false;
        QTest::newRow("middle button") << "middle click" << false;
        QTest::newRow("right-click menu event") << "context menu" << false;
        QTest::newRow("left click below the lines") << "left click below" << false;
        QTest::newRow("Ctrl+click on the selected line") << "ctrl click" << false;
        QTest::newRow("menu key") << "menu key" << true;
        QTest::newRow("Shift+F10") << "shift F10" << true;
        QTest::newRow("keyboard's menu event") << "keyboard menu" << true;
        // With the About panel up, the menu key does not open the menu.
        QTest::newRow("menu key under the About panel") << "menu key under About" << false;
    }
    void thePopupMenuOpens() {
        QFETCH(QString, gesture);
        QFETCH(bool, opens);
        typeFiveSteps();
        // The middle of row 1 in viewport coordinates, where the mouse gestures are sent.
        const QPoint onLine = list()->visualRect(window->listingModel()->index(1)).center();
        if (gesture == "left click") {
            clickLine(1);
        } else if (gesture == "right click") {
            QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, onLine);
        } else if (gesture == "middle click") {
            QTest::mouseClick(list()->viewport(), Qt::MiddleButton, {}, onLine);
        } else if (gesture == "context menu") {
            // A context menu event with the Mouse reason, carrying both the local and the global
            // point.
            QContextMenuEvent byMouse(QContextMenuEvent::Mouse, onLine,
                                      list()->viewport()->mapToGlobal(onLine));
            QApplication::sendEvent(list(), &byMouse);
        } else if (gesture == "left click below") {
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                              QPoint(10, list()->viewport()->height() - 5));
        } else if (gesture == "ctrl click") {
            // Row 1 is made current first, so the Ctrl+click lands on the line already selected.
            list()->setCurrentIndex(window->listingModel()->index(1));
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier, onLine);
        } else if (gesture == "keyboard menu") {
            // The Keyboard reason, with no point, as the menu key gives.
            QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            QApplication::sendEvent(list(), &byKey);
        } else {
            if (gesture.endsWith("under About"))
                click("Image1");
            list()->setFocus();
            if (gesture.startsWith("shift"))
                QTest::keyClick(list(), Qt::Key_F10, Qt::ShiftModifier);
            else
                QTest::keyClick(list(), Qt::Key_Menu);
        }
        // QTRY_COMPARE lets a menu that pops up later still count, and lets a menu wrongly opened
        // late show up.
        QTRY_COMPARE(menu()->isVisible(), opens);
        // Where the menu opens, it must act on the selected line.
        if (!opens)
            return;
        // The menu acts on the selected line.
        QStringList codes = {"85", "42", "05", "85", "91"};
        // The keyboard gestures may leave a row other than 1 selected, so the expected codes are
        // worked out from the selection, whichever row it is.
        codes.removeAt(selectedRow());
        // Delete is made the active item and Return triggers it, as a keyboard user would.
        menu()->setActiveAction(item("m1sup"));
        QTest::keyClick(menu(), Qt::Key_Return);
        QTRY_COMPARE(shownLines().size(), 4);
        QStringList left;
        // Characters 4 and 5 are the code field: "001 42 STO".mid(4, 2) is "42".
        for (const QString& line : shownLines())
            left << line.mid(4, 2);
        QCOMPARE(left, codes);
    }

    void popupItemsInFrench() {
        typeFiveSteps();
        clickLine(1);
        QVERIFY(menu()->isVisible());
        // Items 0, 1 and 3 carry text; item 2 is a separator.
        const QStringList items = {menu()->actions()[0]->text(), menu()->actions()[1]->text(),
                                   menu()->actions()[3]->text()};
        QCOMPARE(items, (QStringList{"Insérer", "Modifier", "Supprimer"}));
        QVERIFY(menu()->actions()[2]->isSeparator());
    }

    // Insert puts a "00" placeholder before the clicked line and opens the Modify panel on it.
    void insertOpensTheModifyPanelOnAPlaceholder() {
        typeFiveSteps();
        window->program().Modified = false;
        clickLine(2);
        choose("m1ins");
        // The placeholder becomes step 002; the lines from it on are numbered one higher.
        QCOMPARE(shownLines(), (QStringList{"000 85 +  ", "001 42 STO", "002 00 0", "003 05 05 ",
                                            "004 85 +  ", "005 91 R/S"}));
        QVERIFY(control("Modif")->isVisible());
        QVERIFY(!control("List2")->isVisible()); // the scratch list of the insertion
        // 3990 / 15 = 266.
        QCOMPARE(windowWidth(), 266);            // 3990 twips
        QCOMPARE(focused(), text("Text2"));
        // The placeholder's code comes selected, so typing replaces it.
        QCOMPARE(text("Text2")->selectedText(), QStringLiteral("00"));
        QVERIFY(modified()); // the new line is a change to save

        // Two digits confirm the new code and close the panel.
        type("Text2", QStringLiteral("43"));
        QCOMPARE(shownLines()[2], QStringLiteral("002 43 43 ")); // the operand of the STO above
        QVERIFY(!control("Modif")->isVisible());
        // Back to the narrow 207.
        QCOMPARE(windowWidth(), 207);
        // The last line is selected again, row 5.
        QCOMPARE(selectedRow(), 5);
        // The focus returns to the code box.
        QCOMPARE(focused(), text("Text1"));
    }

    // The Modify panel on line 001 (code 42), keys typed into its field.
    void modifyPanelKeys_data() {
        // Keys played into Text2, the field of the Modify panel.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("isModified");
        QTest::addColumn<QString>("field"); // what stays in the open panel
        // A complete pair replaces 42 and closes the panel.
        QTest::newRow("two digits") << "43"
                                    << "001 43 RCL" << false << true << "";
        // Enter accepts a single digit, padded to 07.
        QTest::newRow("one digit, Enter") << "7 Enter"
                                          << "001 07 7  " << false << true << "";
        // Enter with the field untouched changes nothing and sets no change to save.
        QTest::newRow("Enter alone") << "Enter"
                                     << "001 42 STO" << false << false << "";
        QTest::newRow("Escape") << "4 Esc"
                                << "001 42 STO" << false << false << "";
        // A letter keeps the panel open and empties the field.
        QTest::newRow("a letter") << "4x"
                                  << "001 42 STO" << true << false << "";
        // Enter on a letter refuses it, leaving the panel open with the letter still in the field.
        QTest::newRow("Enter on a letter") << "x Enter"
                                           << "001 42 STO" << true << false << "x";

        // A digit survives the focus going away and back, as in the code box.
        QTest::newRow("away and back between digits") << "7 away 3"
                                                      << "001 73 RC*" << false << true << "";
        QTest::newRow("its menu between digits") << "7 menu 3"
                                                 << "001 73 RC*" << false << true << "";
    }
    void modifyPanelKeys() {
        QFETCH(QString, keys);
        QFETCH(QString, line);
        QFETCH(bool, open);
        QFETCH(bool, isModified);
        QFETCH(QString, field);
        typeFiveSteps();
        // Cleared so that only the keys played can set it.
        window->program().Modified = false;
        clickLine(1);
        choose("m1mod");
        // The field opens with the line's code, 42, selected.
        QCOMPARE(text("Text2")->selectedText(), QStringLiteral("42"));
        // Text3 shows the number of the line being modified.
        QCOMPARE(text("Text3")->text(), QStringLiteral("001")); // the captured number
        play("Text2", keys);
        QCOMPARE(shownLines()[1], line);
        QCOMPARE(control("Modif")->isVisible(), open);
        QCOMPARE(modified(), isModified);
        if (!open) {
            QCOMPARE(focused(), text("Text1"));
            QCOMPARE(windowWidth(), 207);
            // Once closed, the last line is selected again, row 4.
            QCOMPARE(selectedRow(), 4);
        } else {
            // While the panel is open, only the field's text is checked.
            QCOMPARE(text("Text2")->text(), field);
        }
    }

    // A change made in the Modify panel goes to the line it was opened on, whatever row is current
    // by then.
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
        // Counts rowsRemoved signals from the model.
        QSignalSpy removed(window->listingModel(), &QAbstractItemModel::rowsRemoved);
        clickLine(2);
        choose("m1sup");
        // One signal means the model told the view about the removal.
        QCOMPARE(removed.count(), 1); // the view heard of it
        QCOMPARE(shownLines(),
                 (QStringList{"000 85 +  ", "001 42 STO", "002 85 +  ", "003 91 R/S"}));
        QCOMPARE(selectedRow(), 3);
        QVERIFY(modified());
        QCOMPARE(focused(), text("Text1"));
    }

    // Deleting the only line leaves no selection, so selectedRow gives -1.
    void deleteTheOnlyLineLeavesNothingSelected() {
        type("Text1", QStringLiteral("42"));
        clickLine(0);
        choose("m1sup");
        QCOMPARE(shownLines().size(), 0);
        QCOMPARE(selectedRow(), -1);
    }

    // The First-step panel opened on a listing of three steps from 000 (or
    // on an empty one), keys typed into its field.
    void firstStepPanelKeys_data() {
        // Codes typed into Text1 before the panel opens.
        QTest::addColumn<QString>("codes"); // typed first
        // Keys played into Text3, the first-step field.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("firstStep");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("isModified");
        QTest::addColumn<QString>("field"); // what stays in the open panel
        // The listing unchanged from first step 000.
        const QString three = "000 42 STO|001 05 05 |002 85 +  ";
        QTest::newRow("three digits") << "420585"
                                      << "100"
                                      << "100 42 STO|101 05 05 |102 85 +  "
                                      << "100" << false << true << "";
        // Enter accepts "12" as 012.
        QTest::newRow("two digits, Enter") << "420585"
                                           << "12 Enter"
                                           << "012 42 STO|013 05 05 |014 85 +  "
                                           << "012" << false << true << "";
        // The unchanged number leaves the panel open with "000" in it and sets no change to save.
        QTest::newRow("the same number") << "420585"
                                         << "000" << three << "000" << true << false << "000";
        QTest::newRow("the same number, Enter")
            << "420585"
            << "000 Enter" << three << "000" << false << false << "";
        // Enter takes "0" and "00" as the same number, 000, and closes with nothing changed.
        QTest::newRow("the same number short, Enter")
            << "420585"
            << "0 Enter" << three << "000" << false << false << "";
        QTest::newRow("the same number as 00, Enter")
            << "420585"
            << "00 Enter" << three << "000" << false << false << "";
        QTest::newRow("Enter alone") << "420585"
                                     << "Enter" << three << "000" << false << false << "";
        // A letter empties the field and keeps the panel open.
        QTest::newRow("a letter") << "420585"
                                  << "1a2" << three << "000" << true << false << "";
        // Three lines from 998 would need step 1000, so "998" stays in the field, selected.
        QTest::newRow("past 999: kept, selected")
            << "420585"
            << "998" << three << "000" << true << false << "998";
        // Escape closes the panel and keeps the old first step.
        QTest::newRow("Escape") << "420585"
                                << "1 Esc" << three << "000" << false << false << "";
        QTest::newRow("away and back between digits") << "420585"
                                                      << "1 away 00"
                                                      << "100 42 STO|101 05 05 |102 85 +  "
                                                      << "100" << false << true << "";
        // With an empty listing the first step still changes and counts as a change to save.
        QTest::newRow("empty listing") << ""
                                       << "050"
                                       << ""
                                       << "050" << false << true << "";
        QTest::newRow("empty listing, Enter") << ""
                                              << "12 Enter"
                                              << ""
                                              << "012" << false << true << "";
    }
    // Opens the First-step panel on the typed codes, plays the keys, and checks the listing, the
    // first step, the panel and the modified flag.
    void firstStepPanelKeys() {
        QFETCH(QString, codes);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, firstStep);
        QFETCH(bool, open);
        QFETCH(bool, isModified);
        QFETCH(QString, field);
        type("Text1", codes);
        window->program().Modified = false;
        // Picture2 opens the First-step panel and widens the window to 266.
        click("Picture2");
        QVERIFY(control("Step")->isVisible());
        QCOMPARE(windowWidth(), 266);
        // The current first step comes selected in the field.
        QCOMPARE(text("Text3")->selectedText(), QStringLiteral("000"));
        QVERIFY(!modified()); // opening never renumbers
        // The keys go into Text3.
        play("Text3", keys);
        QCOMPARE(listing(), shown);
        QCOMPARE(QString::fromStdString(window->program().FirstStep), firstStep);
        QCOMPARE(control("Step")->isVisible(), open);
        QCOMPARE(modified(), isModified);
        // While the panel is still open, only the field is checked, and the check ends here.
        if (open) {
            QCOMPARE(text("Text3")->text(), field);
            return;
        }
        // Once closed, the window is narrow again.
        QCOMPARE(windowWidth(), 207);
        QCOMPARE(focused(), text("Text1"));
        // The last of the three lines is selected, or nothing when the listing is empty.
        QCOMPARE(selectedRow(), shown.isEmpty() ? -1 : 2);
        // The next step typed follows the first step.
        type("Text1", QStringLiteral("91"));
        // The next step follows the first step: "100" with three lines gives 103, "012" gives 015
        // after padding to three digits, and an empty listing at 050 gives 050.
        QCOMPARE(
            shownLines().back().left(3),
            QString::number(firstStep.toInt() + (shown.isEmpty() ? 0 : 3)).rightJustified(3, u'0'));
    }

    // A second click on Picture2 closes the panel it opened.
    void secondClickClosesTheFirstStepPanel() {
        click("Picture2");
        click("Picture2");
        QVERIFY(!control("Step")->isVisible());
        QCOMPARE(windowWidth(), 207);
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

        // Modify again replaces the First-step panel.
        clickLine(1);
        choose("m1mod");
        QVERIFY(!control("Step")->isVisible());
        // Returning the focus to the code box closes the open panel and narrows the window.
        text("Text1")->setFocus();
        QVERIFY(!control("Modif")->isVisible());
        QCOMPARE(windowWidth(), 207);
    }

    // Qt's own dialogs and menus follow the interface's language.
    void theToolkitSpeaksTheInterfaceLanguage() {
        // Two cancels, one for each open dialog below.
        DialogAnswers dialogs({Answer::cancel(), Answer::cancel()});
        // Picture1 opens the open dialog, first in French, then in English after the flag.
        click("Picture1");
        click("ChxLang"); // English
        click("Picture1");
        QVERIFY(dialogs.allAnswered());
        // The button texts of the i-th dialog seen, joined with commas and with the '&' of their
        // shortcuts removed.
        const auto buttons = [&dialogs](int i) {
            return dialogs.seen[i].dialogButtons.join(u',').remove(u'&');
        };
        QCOMPARE(buttons(0), QStringLiteral("Ouvrir,Annuler"));
        QCOMPARE(buttons(1), QStringLiteral("Open,Cancel"));
    }

    // Exercises the shared helpers on their own, apart from the window.
    void sharedRoutines() {
        // The focused box's text, trimmed and selected, on a box of its own.
        QLineEdit box;
        box.setText(QStringLiteral(" \t7 "));
        box.show();
        box.activateWindow();
        // The box must be the active window before it gets the focus, since SelectionneTexte acts
        // on the box that has the focus.
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.setFocus();
        // " \t7 " becomes "7", all of it selected.
        SelectionneTexte();
        QCOMPARE(box.text(), QStringLiteral("7"));
        QCOMPARE(box.selectedText(), QStringLiteral("7"));
        box.clear();
        // An empty box gives nothing to select.
        SelectionneTexte();
        QCOMPARE(box.selectionLength(), 0);

        // Two waits and a single return to normal leave no override cursor, so the calls do not
        // pile up.
        CurseurAttente();
        CurseurAttente();
        CurseurNormal();
        QVERIFY(!QApplication::overrideCursor());
        // One more return to normal, with no wait cursor set, has to be harmless.
        CurseurNormal();

        // The path goes through TypedPath before FichierExiste.
        const auto exists = [](const QString& path) { return FichierExiste(TypedPath(path)); };
        // An empty path, a folder and a missing file are false; only a real file, the test program
        // itself, is true.
        QVERIFY(!exists(QString()));
        QVERIFY(!exists(QDir::tempPath()));
        QVERIFY(!exists(QDir::tempPath() + "/no such file here"));
        QVERIFY(exists(QApplication::applicationFilePath()));
    }
};

// QTEST_MAIN supplies main and runs every private slot of WindowTest.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
