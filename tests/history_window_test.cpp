// Undo and redo of every edit, and steps through the clipboard, driven as a
// user does: the keys, the buttons and the popup menu of the window.

#include "windowdriver.h"

#include "dialogs.h"
#include "scratch.h"
#include "watchdog.h"

#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QListView>
#include <QListWidget>

#include <memory>

namespace {

// What undo must put back: the lines shown, the first step, whether the
// listing is unsaved, and the selection.
struct State {
    QStringList lines;
    std::string firstStep;
    bool modified;
    QList<int> selected;

    bool operator==(const State&) const = default;
};

QString Describe(const State& state) {
    QStringList rows;
    for (int row : state.selected)
        rows << QString::number(row);
    return qstrdup(
        qPrintable(QStringLiteral("[%1] first %2 %3 selected %4")
                       .arg(state.lines.join(u'|'), QString::fromStdString(state.firstStep),
                            state.modified ? "unsaved" : "saved", rows.join(u','))));
}

} // namespace

class HistoryTest : public FileWindowDriver {
    Q_OBJECT

    State state() const {
        QList<int> rows;
        for (const QModelIndex& index : list()->selectionModel()->selectedIndexes())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return {shownLines(), window->program().FirstStep, modified(), rows};
    }
    void selectRows(int first, int last) {
        list()->setFocus();
        const auto* model = window->listingModel();
        list()->setCurrentIndex(model->index(first));
        list()->selectionModel()->select(QItemSelection(model->index(first), model->index(last)),
                                         QItemSelectionModel::ClearAndSelect);
    }
    void keysInListing(QKeySequence::StandardKey key) {
        const QKeySequence keys(key);
        QTest::keyClick(list(), keys[0].key(), keys[0].keyboardModifiers());
    }
    // Ctrl+Z and Ctrl+Y where the focus is, in the window in front (as it is
    // again once a dialog or a menu has gone).
    void undo() { keysInFront(Qt::Key_Z); }
    void redo() { keysInFront(Qt::Key_Y); }
    void keysInFront(Qt::Key key) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(focused(), key, Qt::ControlModifier);
    }

    // One edit of a sequence, in words: "type CODE", "insert ROW",
    // "modify ROW CODE", "delete ROW", "first NNN", "clear", "open" (a code
    // file of two steps), "paste-end TEXT" (from the code box), "paste ROW
    // TEXT" (in the listing, before the row), "cut FIRST LAST". In TEXT a
    // "/" stands for a line end. `before` is the state right before the key
    // or click that makes the edit, once its line is selected.
    void perform(const QString& edit, State& before) {
        const QStringList word = edit.split(u' ');
        const auto row = [&](int i) { return word.value(i).toInt(); };
        const auto clipboard = [&](int from) {
            QApplication::clipboard()->setText(word.mid(from).join(u' ').replace(u'/', u'\n'));
        };
        before = state();
        if (word[0] == "type") {
            type("Text1", word[1]);
        } else if (word[0] == "insert" || word[0] == "modify" || word[0] == "delete") {
            clickLine(row(1));
            before = state();
            choose(word[0] == "insert" ? "m1ins" : word[0] == "modify" ? "m1mod" : "m1sup");
            if (word[0] == "insert")
                QTest::keyClick(text("Text2"), Qt::Key_Escape);
            else if (word[0] == "modify")
                type("Text2", word[2]);
        } else if (word[0] == "first") {
            click("Picture2");
            type("Text3", word[1]);
        } else if (word[0] == "clear") {
            click("Picture3");
        } else if (word[0] == "open") {
            scratch::Write(folder->path() + "/codes.txt", "42\r\n05\r\n");
            DialogAnswers dialogs({Answer::choose(path("codes.txt"))});
            click("Picture1");
            QVERIFY(dialogs.allAnswered());
            window->activateWindow(); // as the window manager does when a dialog goes
            QVERIFY(QTest::qWaitForWindowActive(window));
        } else if (word[0] == "paste-end") {
            clipboard(1);
            text("Text1")->setFocus();
            before = state();
            QTest::keyClick(text("Text1"), Qt::Key_V, Qt::ControlModifier);
        } else if (word[0] == "paste" || word[0] == "cut") {
            selectRows(row(1), word[0] == "cut" ? row(2) : row(1));
            before = state();
            if (word[0] == "cut") {
                keysInListing(QKeySequence::Cut);
            } else {
                clipboard(2);
                keysInListing(QKeySequence::Paste);
            }
        } else {
            QFAIL(qPrintable("no such edit: " + edit));
        }
    }

private slots:
    void init() { openWindowInFolder(); }
    void cleanup() { closeWindowAndFolder(); }

    // Each sequence is undone back to the start and redone to the end; at
    // every step the lines, the first step, whether anything is unsaved and
    // the selection are what they were.
    void everyEditUndoesAndRedoes_data() {
        QTest::addColumn<QStringList>("edits");
        QTest::newRow("typing") << QStringList{"type 42", "type 05", "type 85"};
        QTest::newRow("insert and modify")
            << QStringList{"type 854205", "insert 1", "modify 1 43", "modify 3 91"};
        QTest::newRow("delete and a new first step")
            << QStringList{"type 85420585", "delete 1", "first 100", "delete 2"};
        QTest::newRow("open and clear") << QStringList{"type 4205", "open", "clear", "type 91"};
        QTest::newRow("paste and cut")
            << QStringList{"type 8542", "paste-end 43/01", "cut 1 2", "paste 0 // a routine/76/11"};
    }
    void everyEditUndoesAndRedoes() {
        QFETCH(QStringList, edits);
        // Each code typed is an edit of its own.
        QStringList steps;
        for (const QString& edit : edits) {
            if (!edit.startsWith("type "))
                steps << edit;
            for (qsizetype at = 5; edit.startsWith("type ") && at + 2 <= edit.size(); at += 2)
                steps << "type " + edit.mid(at, 2);
        }
        QList<State> before(steps.size()), after(steps.size());
        for (qsizetype k = 0; k < steps.size(); ++k) {
            perform(steps[k], before[k]);
            if (QTest::currentTestFailed())
                return;
            after[k] = state();
        }
        const auto check = [&](const State& expected, const char* did, qsizetype k) {
            return state() == expected ? QString()
                                       : Describe(state()) + " after " + did + " " + steps[k] +
                                             ", not " + Describe(expected);
        };
        for (qsizetype k = steps.size() - 1; k >= 0; --k) {
            undo();
            const QString wrong = check(before[k], "undoing", k);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
        undo(); // nothing left to undo: nothing changes
        QVERIFY(state() == before[0]);
        for (qsizetype k = 0; k < steps.size(); ++k) {
            redo();
            const QString wrong = check(after[k], "redoing", k);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
        redo(); // nothing left to redo
        QVERIFY(state() == after.back());
    }

    // The popup menu names what Undo and Redo would do, in the interface's
    // language, and offers neither when there is nothing to do.
    void theMenuNamesTheEditsItUndoes() {
        const auto items = [this] {
            clickLine(0);
            const QString shown = item("undo")->text() + (item("undo")->isEnabled() ? "+" : "-") +
                                  " / " + item("redo")->text() +
                                  (item("redo")->isEnabled() ? "+" : "-");
            menu()->hide();
            return shown;
        };
        type("Text1", QStringLiteral("4285"));
        QCOMPARE(items(), QStringLiteral("Annuler Saisie+ / Rétablir-"));
        clickLine(0);
        choose("m1sup");
        type("Text1", QStringLiteral("91"));
        undo();
        QCOMPARE(items(), QStringLiteral("Annuler Supprimer+ / Rétablir Saisie+"));
        click("ChxLang");
        QCOMPARE(items(), QStringLiteral("Undo Delete+ / Redo Typing+"));
        for (int step = 0; step < 3; ++step)
            undo();
        QCOMPARE(shownLines(), QStringList{});
        type("Text1", QStringLiteral("91"));
        QCOMPARE(items(), QStringLiteral("Undo Typing+ / Redo-"));
    }

    // Undoing back to what was saved leaves nothing unsaved: closing then
    // asks nothing.
    void undoingBackToTheSavedListingLeavesNothingUnsaved() {
        type("Text1", QStringLiteral("4205"));
        {
            DialogAnswers dialogs({Answer::choose(path("prog.lst"))});
            click("Cde_Valid");
            QVERIFY(dialogs.allAnswered());
        }
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(!modified());
        type("Text1", QStringLiteral("85"));
        QVERIFY(modified());
        undo();
        QVERIFY(!modified());
        redo();
        QVERIFY(modified());
        undo();
        undo(); // before the save: unsaved again
        QVERIFY(modified());
        redo();
        QVERIFY(!modified());
        DialogAnswers none;
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(none.count(), 0);
    }

    // Steps copied in one window and pasted into another come as they were,
    // numbered where they land, and the lines after them move down.
    void stepsMoveBetweenTwoWindows() {
        type("Text1", QStringLiteral("7611420143"));
        selectRows(2, 3); // STO 01
        keysInListing(QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("002 42 STO\r\n003 01 01 \r\n"));

        Orbcodes other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::keyClicks(other.findChild<QLineEdit*>(QStringLiteral("Text1")),
                         QStringLiteral("858591"));
        auto* otherList = other.findChild<QListView*>(QStringLiteral("List1"));
        otherList->setFocus();
        otherList->setCurrentIndex(other.listingModel()->index(1));
        const QKeySequence paste(QKeySequence::Paste);
        QTest::keyClick(otherList, paste[0].key(), paste[0].keyboardModifiers());
        QStringList shown;
        for (int row = 0; row < other.listingModel()->rowCount(); ++row)
            shown << other.listingModel()->index(row).data().toString();
        QCOMPARE(shown, (QStringList{"000 85 +  ", "001 42 STO", "002 01 01 ", "003 85 +  ",
                                     "004 91 R/S"}));
        other.program().Modified = false;
    }

    // Lines copied from the listing, of every kind, come back as they were,
    // byte for byte: text lines are never read as names, and a line kept in
    // UTF-8 stays UTF-8 though Latin-1 could show it.
    void linesCopiedFromTheListingPasteBackAsTheyWere() {
        const QByteArray file = "000 76 LBL\r\nSTO 01 RCL 02\r\nLoop: RCL 01 x 2\r\n"
                                "caf\xC3\xA9 noir\r\nth\xE9 vert\r\n005 00 0\r\n006 91 R/S\r\n";
        scratch::Write(folder->path() + "/prog.lst", file.toStdString());
        QVERIFY(window->files().openFile(local(QStringLiteral("prog.lst"))));
        const std::vector<std::string> opened = window->program().lines;
        DialogAnswers none;
        selectRows(1, 1); // STO 01 RCL 02: copied and pasted, one line again
        keysInListing(QKeySequence::Copy);
        keysInListing(QKeySequence::Paste);
        QCOMPARE(window->program().lines.size(), opened.size() + 1);
        QCOMPARE(window->program().lines[1], opened[1]);
        QCOMPARE(window->program().lines[2], opened[1]);
        undo();
        selectRows(1, 5); // cut, then pasted where they were
        keysInListing(QKeySequence::Cut);
        QCOMPARE(window->program().lines.size(), 2u);
        selectRows(1, 1);
        keysInListing(QKeySequence::Paste);
        QCOMPARE(window->program().lines, opened);
        QCOMPARE(none.count(), 0); // nothing refused, nothing said
    }

    // A word of a megabyte pasted among names: the message quotes its start,
    // at once.
    void aLongWordIsQuotedShort() {
        QApplication::clipboard()->setText(QStringLiteral("LBL A STO ") +
                                           QString(1'000'000, u'x'));
        DialogAnswers dialogs({Answer::press(QMessageBox::Ok)});
        {
            const Watchdog watch("a paste of a long word", std::chrono::seconds(5));
            text("Text1")->setFocus();
            QTest::keyClick(text("Text1"), Qt::Key_V, Qt::ControlModifier);
        }
        QVERIFY(dialogs.allAnswered());
        const QString said = dialogs.seen[0].text;
        QVERIFY2(said.size() < 300, qPrintable(said.left(300)));
        QVERIFY2(said.contains(QString(60, u'x') + QStringLiteral("...")), qPrintable(said));
        QCOMPARE(shownLines(), QStringList());
    }

    // Text from elsewhere: a code file's content, a listing with step numbers
    // from another program, comments and blank lines, key names; what cannot
    // be taken is said.
    void foreignTextIsPasted_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("shown"); // pasted at the end of 000 85 +
        QTest::addColumn<QString>("said");
        QTest::newRow("a code file") << "42\r\n05\r\n"
                                     << QStringList{"000 85 +  ", "001 42 STO", "002 05 05 "} << "";
        QTest::newRow("a listing with its own numbers")
            << "  12   76  LBL\n  13   11  A\n"
            << QStringList{"000 85 +  ", "001 76 LBL", "002 11 A  "} << "";
        QTest::newRow("comments and blank lines")
            << "// store\n\n   \n42\n\n// its register\n05\n"
            << QStringList{"000 85 +  ", "001 42 STO", "002 05 05 "} << "";
        QTest::newRow("words that are no code")
            << "42\nab\n"
            << QStringList{"000 85 +  ", "001 42 STO"}
            << "Laissé(s) de côté : 1 ligne(s).\nligne 2 : ab (pas un code)";
        // Whatever the characters, the line comes back as it was pasted.
        QTest::newRow("accented text")
            << "notes café\n42\n"
            << QStringList{"000 85 +  ", "notes café", "002 42 STO"} << "";
        QTest::newRow("characters beyond Latin-1")
            << "\u20ACuro \u2192\n"
            << QStringList{"000 85 +  ", "\u20ACuro \u2192"} << "";
        // Names become steps; a name no key has pastes nothing, and is said
        // with where it stands.
        QTest::newRow("key names and operands")
            << "LBL A\nSTO 01 // store\nRCL 01 R/S\n"
            << QStringList{"000 85 +  ", "001 76 LBL", "002 11 A  ", "003 42 STO",
                           "004 01 01 ", "005 43 RCL", "006 01 01 ", "007 91 R/S"}
            << "";
        QTest::newRow("a name no key has")
            << "LBL A\nSTO foo 01\n"
            << QStringList{"000 85 +  "}
            << "1 nom(s) du texte ne sont ceux d'aucune touche.\n"
               "ligne 2, colonne 5 : foo (aucune touche ne porte ce nom)";
    }
    void foreignTextIsPasted() {
        QFETCH(QString, pasted);
        QFETCH(QStringList, shown);
        QFETCH(QString, said);
        type("Text1", QStringLiteral("85"));
        QApplication::clipboard()->setText(pasted);
        DialogAnswers dialogs;
        if (!said.isEmpty())
            dialogs.expect({Answer::press(QMessageBox::Ok)});
        text("Text1")->setFocus();
        QTest::keyClick(text("Text1"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(shownLines(), shown);
        QVERIFY(dialogs.allAnswered());
        if (!said.isEmpty())
            QVERIFY2(dialogs.seen[0].text.contains(said), qPrintable(dialogs.seen[0].text));
        if (shown.size() == 1)
            return; // nothing pasted, nothing to undo
        undo();     // one step
        QCOMPARE(shownLines(), QStringList{"000 85 +  "});
    }

    // A paste takes no more than Open would: what would make the listing
    // larger than a file Open takes is left out, and said. What is left can
    // be saved, and opened again.
    void pastingStopsAtTheSizeLimit() {
        type("Text1", QStringLiteral("85"));
        const QString line = QString(99, u'x');
        QApplication::clipboard()->setText((line + u'\n').repeated(170'000));
        DialogAnswers dialogs({Answer::press(QMessageBox::Ok)});
        text("Text1")->setFocus();
        QTest::keyClick(text("Text1"), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(dialogs.allAnswered());
        // 12 bytes for the step, 101 for each line taken.
        const int taken = (16 * 1024 * 1024 - 3 - 12) / 101;
        QCOMPARE(shownLines().size(), 1 + taken);
        QVERIFY2(dialogs.seen[0].text.contains(QStringLiteral("%1 ligne(s)").arg(170'000 - taken)),
                 qPrintable(dialogs.seen[0].text));
        QVERIFY2(dialogs.seen[0].text.contains(QStringLiteral("16 Mio")),
                 qPrintable(dialogs.seen[0].text));
        dialogs.expect({Answer::choose(path(QStringLiteral("big.lst")))});
        QVERIFY(window->files().Enregistrer());
        QVERIFY(dialogs.allAnswered());
        click("Picture3");
        QVERIFY(window->files().openFile(local(QStringLiteral("big.lst"))));
        QCOMPARE(shownLines().size(), 1 + taken);
    }

    // Ctrl+K: keys found by name, each taken as a step at the end; Escape
    // goes back to the code box.
    void keysAreFoundByName() {
        type("Text1", QStringLiteral("85"));
        // Opened once before: a key chosen is still taken once.
        QTest::keyClick(text("Text1"), Qt::Key_K, Qt::ControlModifier);
        QTest::keyClick(focused(), Qt::Key_Escape);
        QTest::keyClick(text("Text1"), Qt::Key_K, Qt::ControlModifier);
        auto* finder = window->findChild<QWidget*>(QStringLiteral("KeyFinder"));
        QVERIFY(finder && finder->isVisible());
        auto* name = window->findChild<QLineEdit*>(QStringLiteral("KeyName"));
        QCOMPARE(focused(), name);
        QTest::keyClicks(name, QStringLiteral("st"));
        auto* keys = window->findChild<QListWidget*>(QStringLiteral("KeyNames"));
        QCOMPARE(keys->item(0)->text(), QStringLiteral("STO  42"));
        QVERIFY(keys->count() < 10); // only names that hold "st"
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClicks(name, QStringLiteral("01"));
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClicks(name, QStringLiteral("r/s"));
        QTest::keyClick(name, Qt::Key_Down); // past the last one: stays there
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(shownLines(),
                 (QStringList{"000 85 +  ", "001 42 STO", "002 01 01 ", "003 91 R/S"}));
        QVERIFY(finder->isVisible()); // open for the next name
        QTest::keyClick(name, Qt::Key_Escape);
        QVERIFY(!finder->isVisible());
        QCOMPARE(focused(), text("Text1"));
        undo(); // each key was one step
        QCOMPARE(shownLines().size(), 3);
    }

    // Find and go to, word by word: "Ctrl+F", "Ctrl+G", "Ctrl+K", "F3",
    // "Shift+F3", "Enter" and "Esc" are those keys, "list:N" puts the focus
    // on line N of the listing, "about" opens the About panel; other words
    // are typed. Then: the line selected, where the focus is, whether the
    // bar is shown.
    void findAndGoTo_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("barShown");
        // 000 LBL, 001 A, 002 STO, 003 01, 004 RCL, 005 01, 006 STO, 007 02,
        // 008 R/S
        QTest::newRow("a name") << "Ctrl+F sto" << 2 << "FindText" << true;
        QTest::newRow("typing narrows from the start") << "Ctrl+F r /" << 8 << "FindText" << true;
        QTest::newRow("a step number") << "Ctrl+F 3" << 3 << "FindText" << true;
        QTest::newRow("F3, around the end") << "Ctrl+F sto F3 F3" << 2 << "FindText" << true;
        QTest::newRow("Shift+F3, around the start")
            << "Ctrl+F sto Shift+F3" << 6 << "FindText" << true;
        QTest::newRow("no match keeps the line") << "Ctrl+F sto x" << 2 << "FindText" << true;
        QTest::newRow("from the line in the listing")
            << "list:3 Ctrl+F sto" << 6 << "FindText" << true;
        QTest::newRow("Enter leaves for the line") << "Ctrl+F rcl Enter" << 4 << "List1" << false;
        QTest::newRow("Escape returns to rest") << "Ctrl+F rcl Esc" << 8 << "Text1" << false;
        QTest::newRow("F3 finds again what was last typed")
            << "Ctrl+F sto Esc F3" << 2 << "FindText" << true;
        QTest::newRow("go to a step") << "Ctrl+G 4 Enter" << 4 << "List1" << false;
        QTest::newRow("go to takes digits only") << "Ctrl+G a3 Enter" << 3 << "List1" << false;
        QTest::newRow("go to a step the listing lacks")
            << "list:1 Ctrl+G 9 Enter" << 1 << "FindText" << true;
        QTest::newRow("go to, then Escape") << "Ctrl+G 4 Esc" << 8 << "Text1" << false;
        QTest::newRow("the key finder takes the place")
            << "Ctrl+F sto Ctrl+K" << 2 << "KeyName" << false;
        QTest::newRow("under the About panel, nothing")
            << "about Ctrl+F Ctrl+G F3" << 8 << "Text1" << false;
    }
    void findAndGoTo() {
        QFETCH(QString, script);
        QFETCH(int, selected);
        QFETCH(QString, focus);
        QFETCH(bool, barShown);
        type("Text1", QStringLiteral("761142014301420291"));
        const QRect listPlace = list()->geometry();
        for (const QString& word : script.split(u' ')) {
            QWidget* to = focused();
            if (word == "Ctrl+F" || word == "Ctrl+G" || word == "Ctrl+K")
                QTest::keyClick(to, word.back().toLatin1(), Qt::ControlModifier);
            else if (word == "F3" || word == "Shift+F3")
                QTest::keyClick(to, Qt::Key_F3, word == "F3" ? Qt::NoModifier : Qt::ShiftModifier);
            else if (word == "Enter")
                QTest::keyClick(to, Qt::Key_Return);
            else if (word == "Esc")
                QTest::keyClick(to, Qt::Key_Escape);
            else if (word.startsWith(QStringLiteral("list:"))) {
                list()->setFocus();
                list()->setCurrentIndex(window->listingModel()->index(word.mid(5).toInt()));
            } else if (word == "about")
                click("Image1");
            else
                QTest::keyClicks(to, word);
        }
        QCOMPARE(selectedRow(), selected);
        QCOMPARE(focused()->objectName(), focus);
        auto* bar = window->findChild<QWidget*>(QStringLiteral("LineFinder"));
        QCOMPARE(bar && bar->isVisible(), barShown);
        if (barShown) { // the listing makes room, and shows the line
            QVERIFY(list()->geometry().bottom() < bar->geometry().top());
            const QRect line = list()->visualRect(window->listingModel()->index(selectedRow()));
            QVERIFY(list()->viewport()->rect().contains(line));
        } else {
            QCOMPARE(list()->geometry(), listPlace);
        }
    }

    // A line is found by its characters, whatever the encoding it was read
    // in.
    void findComparesCharacters() {
        scratch::Write(folder->path() + "/notes.lst",
                       "000 85 +  \r\ncaf\xC3\xA9 noir\r\nth\xE9 vert\r\n001 91 R/S\r\n");
        QVERIFY(window->files().openFile(local(QStringLiteral("notes.lst"))));
        QTest::keyClick(focused(), Qt::Key_F, Qt::ControlModifier);
        QInputMethodEvent typed; // as a keyboard's input method gives "é"
        typed.setCommitString(QStringLiteral("é"));
        QApplication::sendEvent(focused(), &typed);
        QCOMPARE(selectedRow(), 1);
        QTest::keyClick(focused(), Qt::Key_F3);
        QCOMPARE(selectedRow(), 2);
    }

    // No paste and no undo ever numbers a step past 999.
    void pastingStopsAt999() {
        click("Picture2");
        type("Text3", QStringLiteral("997"));
        type("Text1", QStringLiteral("8585"));
        QApplication::clipboard()->setText(QStringLiteral("42\n43\n44\n"));
        DialogAnswers dialogs({Answer::press(QMessageBox::Ok)});
        selectRows(1, 1);
        keysInListing(QKeySequence::Paste);
        QCOMPARE(shownLines(), (QStringList{"997 85 +  ", "998 42 STO", "999 85 +  "}));
        QVERIFY(dialogs.allAnswered());
        QVERIFY(dialogs.seen[0].text.contains(QStringLiteral("2 ligne(s)")));
        undo();
        QCOMPARE(shownLines(), (QStringList{"997 85 +  ", "998 85 +  "}));
        // Names left out are said as names, where they stand.
        QApplication::clipboard()->setText(QStringLiteral("RCL 01 RCL\n"));
        dialogs.expect({Answer::press(QMessageBox::Ok)});
        selectRows(1, 1);
        keysInListing(QKeySequence::Paste);
        QCOMPARE(shownLines(), (QStringList{"997 85 +  ", "998 43 RCL", "999 85 +  "}));
        QVERIFY(dialogs.allAnswered());
        QVERIFY2(dialogs.seen[1].text.contains(QStringLiteral(
                     "Laissé(s) de côté : 2 nom(s).\nligne 1, colonne 5 : 01 (pas au-delà de 999)")),
                 qPrintable(dialogs.seen[1].text));
    }
};

QTEST_MAIN(HistoryTest)
#include "history_window_test.moc"
