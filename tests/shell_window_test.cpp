// The shell of the window: the language switch, the About panel and the
// hover frame of the three big buttons.

#include "windowdriver.h"

#include "shared/picturebutton.h"
#include "dialogs.h"

#include <QGroupBox>
#include <QLabel>

using layout::px;

namespace {

// Counts the pointer moves that reach a control or any control inside it.
class MovesSeen : public QObject {
public:
    // The filter goes on the whole application, not just on `over`, so moves delivered to any
    // child of the control are counted too. The destructor removes it again, so the counting lasts
    // exactly as long as this object lives on the stack.
    explicit MovesSeen(QWidget* over)
        : over(over) {
        qApp->installEventFilter(this);
    }
    ~MovesSeen() override { qApp->removeEventFilter(this); }
    // Read by QTRY_VERIFY in pointerOver while the event loop runs; only ever counts up.
    int moves = 0;

protected:
    // Application-wide filters also see events for objects that are not widgets, and qobject_cast
    // gives null for those, so the widget check comes before isAncestorOf. Returning false lets
    // every event go on to its target unchanged; the filter only watches.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseMove && widget &&
            (widget == over || over->isAncestorOf(widget)))
            ++moves;
        return false;
    }

private:
    // Not owned; the watched control must outlive this filter.
    QWidget* over;
};

} // namespace

// QtTest calls init before and cleanup after every private slot, so each check starts on a freshly
// opened window and never sees what an earlier one left.
class ShellTest : public WindowDriver {
    Q_OBJECT

    QString caption(const char* name) const { return control<QGroupBox>(name)->title(); }
    // The label text goes through the same control lookup, typed as QLabel.
    QString label(const char* name) const { return control<QLabel>(name)->text(); }
    // The picture currently drawn on a PictureButton, turned into a QImage so it can be compared
    // pixel by pixel with a stored one.
    QImage face(const char* name) const {
        return control<PictureButton>(name)->picture().toImage();
    }
    // Reads the pixmap held by one of the hidden picture labels such as "btEN(1)" or "btFR(3)",
    // the stored faces of each language, as an image.
    QImage stored(const char* name) const { return control<QLabel>(name)->pixmap().toImage(); }
    // Shape1's current geometry in pixels, to compare with frameAt.
    QRect hoverFrame() const { return control("Shape1")->geometry(); }
    // Builds the expected hover frame by keeping Shape1's layout left, width and height and
    // replacing only its top, then converting from twips. frameAt(4975) and frameAt(5575) differ
    // by 600 twips, which is 40 pixels at 15 twips a pixel.
    static QRect frameAt(int topTwips) {
        return layout::Twips{layout::Shape1.left, topTwips, layout::Shape1.width,
                             layout::Shape1.height}
            .pixels();
    }
    // The pointer moves over a control, and the move has reached it (on a
    // real X server the pointer really moves, and its events come later).
    void pointerOver(QWidget* widget, QPoint at = QPoint(5, 5)) {
        // The counter exists before the move is sent, so a move delivered at once is not missed.
        MovesSeen seen(widget);
        // QTest::mouseMove sends the move at the point given in the control's own coordinates.
        QTest::mouseMove(widget, at);
        // QTRY_VERIFY keeps the event loop running until a move has arrived or the timeout runs
        // out, so a move that arrives late still counts.
        QTRY_VERIFY(seen.moves > 0);
    }

private slots:
    // Every check opens its own window.
    void init() { openWindow(); }
    // Closes the window opened by init, whatever the check left open.
    void cleanup() { closeWindow(); }

    // Opening and closing the About panel first makes sure its labels have their text. The
    // mnemonic of code 42 is read now so it can be compared after all the switching.
    void theFlagSwitchesEveryTextAndPictureTogether() {
        // The About panel's lines are there once it has shown.
        click("Image1");
        click("Picture5");
        // Read before any switch of language.
        const std::string mnemonics = window->keys().mnemonicOf("42");
        // English comes first because the window opens in French, so the first click on ChxLang
        // gives English and the second gives French again.
        const struct {
            const char *step, *modif, *title, *emulator, *insert, *change, *del, *question;
            const char* faces[3];
        } languages[] = {
            {"First step",
             "Modify",
             "About Varnic Codes",
             "Delvo / Varnic / Tessor Emulator",
             "Insert",
             "Change",
             "Delete",
             "Do you want to save the program ?",
             {"btEN(1)", "btEN(2)", "btEN(3)"}},
            {"Pas départ",
             "Modifier",
             "A propos de...",
             "Emulateur Delvo / Varnic / Tessor",
             "Insérer",
             "Modifier",
             "Supprimer",
             "Voulez-vous enregistrer ?",
             {"btFR(1)", "btFR(2)", "btFR(3)"}},
        };
        // Two rounds over two languages make four clicks, so the switch has to toggle both ways
        // twice, not just once each way.
        for (int round = 0; round < 2; ++round) {
            for (const auto& expected : languages) {
                // Each click on ChxLang changes every text and picture checked below at once.
                click("ChxLang");
                QCOMPARE(caption("Step"), QString::fromUtf8(expected.step));
                QCOMPARE(caption("Modif"), QString::fromUtf8(expected.modif));
                QCOMPARE(label("Lang(12)"), QString::fromUtf8(expected.title));
                QCOMPARE(label("Lang(14)"), QString::fromUtf8(expected.emulator));
                QCOMPARE(item("m1ins")->text(), QString::fromUtf8(expected.insert));
                QCOMPARE(item("m1mod")->text(), QString::fromUtf8(expected.change));
                QCOMPARE(item("m1sup")->text(), QString::fromUtf8(expected.del));
                // The save question asked on quitting follows the language as well.
                QCOMPARE(window->files().MsgEnreg, QString::fromUtf8(expected.question));
                // Each of the three big buttons must show the stored face of the language now in
                // force.
                QCOMPARE(face("Picture1"), stored(expected.faces[0]));
                QCOMPARE(face("Cde_Valid"), stored(expected.faces[1]));
                QCOMPARE(face("Cde_Annul"), stored(expected.faces[2]));
                // After each click on the flag the focus is back in the code box.
                QCOMPARE(focused(), text("Text1"));
            }
        }
        // If the two stored faces were the same, the face comparisons above would pass whatever
        // the language.
        QVERIFY(stored("btEN(1)") != stored("btFR(1)"));
        // Switching the language leaves the mnemonics of the codes unchanged.
        QCOMPARE(window->keys().mnemonicOf("42"), mnemonics);
        // These two labels read the same in every language.
        QCOMPARE(label("Label2"), QStringLiteral("Varnic Codes"));
        QCOMPARE(label("Label18"), QStringLiteral("2019.10.08"));
    }

    // Opening the Modify panel widens the window; the About panel must narrow it again, hide the
    // side panels and the flag, and drop the pending change.
    void theAboutPanelCoversTheColumn() {
        typeFiveSteps();
        clickLine(1);
        choose("m1mod");
        QCOMPARE(window->width(), px(layout::WideWidth));
        click("Image1");
        QVERIFY(control("Frame1")->isVisible());
        QCOMPARE(window->width(), px(layout::NarrowWidth));
        // Each control named here must be hidden while the panel is up; its name is the failure
        // message.
        for (const char* hidden : {"ChxLang", "Modif", "Step", "Picture2", "Picture3"})
            QVERIFY2(!control(hidden)->isVisible(), hidden);
        QCOMPARE(shownLines()[1], QStringLiteral("001 42 STO")); // the change was dropped
        // Drawn above the column it covers, which no key reaches but for
        // the code box.
        QCOMPARE(window->childAt(control("List1")->geometry().center()),
                 static_cast<QWidget*>(control("Frame1")));
        // Starting from the code box, eight Tabs walk the focus chain one step at a time.
        text("Text1")->setFocus();
        for (int press = 0; press < 8; ++press) {
            // The Tab goes to whatever has the focus now, so each press moves on from where the
            // last one left it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QWidget* now = QApplication::focusWidget();
            for (const char* covered : {"List1", "Picture1", "Cde_Valid", "Cde_Annul"})
                QVERIFY2(now != control(covered), covered);
        }

        // Closing the panel brings back the flag and the two small buttons, but not the Modify
        // panel, whose change was dropped.
        click("Picture5");
        QVERIFY(!control("Frame1")->isVisible());
        for (const char* shown : {"ChxLang", "Picture2", "Picture3"})
            QVERIFY2(control(shown)->isVisible(), shown);
        QVERIFY(!control("Modif")->isVisible());
        QCOMPARE(focused(), text("Text1"));
    }

    // The About panel leaves the code box working, so a step typed under it still reaches the
    // listing.
    void typingGoesOnUnderTheAboutPanel() {
        click("Image1");
        QCOMPARE(focused(), text("Text1"));
        type("Text1", QStringLiteral("42"));
        QCOMPARE(shownLines(), QStringList{QStringLiteral("000 42 STO")});
    }

    // Shape1 starts hidden; the pointer over one of the big buttons shows it around that button,
    // at top 4975 twips for Cde_Valid, 5575 for Cde_Annul and 835 for Picture1.
    void theHoverFrameFollowsThePointerAndTheFocus() {
        QVERIFY(!control("Shape1")->isVisible());
        pointerOver(control("Cde_Valid"));
        QVERIFY(control("Shape1")->isVisible());
        QCOMPARE(hoverFrame(), frameAt(4975));
        pointerOver(control("Cde_Annul"));
        QCOMPARE(hoverFrame(), frameAt(5575));

        // Other controls leave it be; the bare background hides it.
        pointerOver(control("List1"));
        pointerOver(control("Label1"));
        pointerOver(control("Picture3"));
        QVERIFY(control("Shape1")->isVisible());
        // The point (5, 300) on the window itself falls on the bare background, which hides the
        // frame.
        pointerOver(window, QPoint(5, 300));
        QVERIFY(!control("Shape1")->isVisible());
        // Hiding leaves the geometry where it was, so it still frames Cde_Annul.
        QCOMPARE(hoverFrame(), frameAt(5575)); // hidden where it was

        // The focus shows it too, and losing the focus hides it.
        control("Picture1")->setFocus();
        // Focus on Picture1 shows the frame without any pointer move.
        QVERIFY(control("Shape1")->isVisible());
        QCOMPARE(hoverFrame(), frameAt(835));
        pointerOver(control("Cde_Valid"));
        QCOMPARE(hoverFrame(), frameAt(4975));
        // Focus moving to the code box hides the frame even though the pointer was last over
        // Cde_Valid.
        text("Text1")->setFocus();
        QVERIFY(!control("Shape1")->isVisible());
        // A point other than the earlier (5, 5) makes this a real move rather than one to where
        // the pointer already is.
        pointerOver(control("Cde_Valid"), QPoint(6, 6));
        QVERIFY(control("Shape1")->isVisible());
    }

    // Each button's key, pressed where the focus is, with the About panel
    // shown or not. What it started: a dialog (answered by closing it), the
    // save question (answered Cancel), a cleared listing, the About panel.
    void keysStartTheirActions_data() {
        // The key and its modifiers are stored as int and turned back into Qt::Key and
        // Qt::KeyboardModifiers when the key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The name of the control that gets the focus before the key; under the About panel the
        // focus is left where the panel put it.
        QTest::addColumn<QString>("focus");
        // True when the About panel is open before the key is pressed.
        QTest::addColumn<bool>("covered");
        // The words the key is expected to produce, in order and separated by spaces; empty when
        // it starts nothing.
        QTest::addColumn<QString>("started");
        // Held as an int so it can go straight into the int column.
        const int ctrl = Qt::ControlModifier;
        // Ctrl+O shows the open dialog, whether the focus is in the code box or in the listing.
        QTest::newRow("Ctrl+O") << int(Qt::Key_O) << ctrl << "Text1" << false << "open";
        QTest::newRow("Ctrl+O in the listing") << int(Qt::Key_O) << ctrl << "List1" << false
                                               << "open";
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << ctrl << "Text1" << false << "save";
        // Both Ctrl+Q and Ctrl+W ask the save question, since five steps were typed.
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << ctrl << "Text1" << false << "question";
        QTest::newRow("Ctrl+W in the listing") << int(Qt::Key_W) << ctrl << "List1" << false
                                               << "question";
        QTest::newRow("Ctrl+L") << int(Qt::Key_L) << ctrl << "Text1" << false << "cleared";
        // F1 and Help show the About panel.
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << "Text1" << false << "about";
        QTest::newRow("Help in the listing") << int(Qt::Key_Help) << 0 << "List1" << false
                                             << "about";
        // With no panel open, Escape starts nothing.
        QTest::newRow("Escape, no panel") << int(Qt::Key_Escape) << 0 << "Text1" << false << "";
        // Under the About panel the buttons' keys rest with the buttons.
        QTest::newRow("covered: Ctrl+O") << int(Qt::Key_O) << ctrl << "Text1" << true << "about";
        QTest::newRow("covered: Ctrl+S") << int(Qt::Key_S) << ctrl << "Text1" << true << "about";
        QTest::newRow("covered: Ctrl+Q") << int(Qt::Key_Q) << ctrl << "Text1" << true << "about";
        QTest::newRow("covered: Ctrl+L") << int(Qt::Key_L) << ctrl << "Text1" << true << "about";
        QTest::newRow("covered: Ctrl+Z") << int(Qt::Key_Z) << ctrl << "Text1" << true << "about";
        // F1 and Escape close the panel, so nothing is seen at all.
        QTest::newRow("covered: F1 closes") << int(Qt::Key_F1) << 0 << "Text1" << true << "";
        QTest::newRow("covered: Escape closes") << int(Qt::Key_Escape) << 0 << "Text1" << true
                                                << "";
    }
    void keysStartTheirActions() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QFETCH(bool, covered);
        QFETCH(QString, started);
        // Five steps make the listing something to save and something Ctrl+L can visibly clear.
        typeFiveSteps();
        if (covered)
            click("Image1");
        // Control names are plain ASCII, so toLatin1 gives the name the lookup expects.
        QWidget* target = control(focus.toLatin1().constData());
        // Under the panel the focus is not moved; the check below makes sure the panel left it in
        // the code box.
        if (!covered)
            target->setFocus();
        QVERIFY(!covered || focused() == text("Text1"));
        // The prepared answers close a file dialog and press Cancel on a question box, so no key
        // can leave a dialog open or close the window.
        DialogAnswers dialogs({Answer::cancel(), Answer::press(QMessageBox::Cancel)});
        // The key goes to whatever has the focus, as a user's key would.
        QTest::keyClick(focused(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QStringList seen;
        // Each dialog seen becomes one word: a question box gives "question", a file dialog "open"
        // or "save" by its accept mode.
        for (const Seen& dialog : dialogs.seen) {
            if (!dialog.fileDialog)
                seen << "question";
            else
                seen << (dialog.mode == QFileDialog::AcceptOpen ? "open" : "save");
        }
        // An empty listing means it was cleared; any other result must still hold all five steps.
        if (shownLines().isEmpty())
            seen << "cleared";
        else
            QCOMPARE(shownLines().size(), 5);
        // A visible Frame1 adds "about" last. For example, Ctrl+Q gives only "question": the
        // listing keeps its five lines and no panel shows.
        if (control("Frame1")->isVisible())
            seen << "about";
        // Joining an empty list gives an empty string, which matches the rows where nothing is
        // expected.
        QCOMPARE(seen.join(u' '), started);
        QVERIFY(window->isVisible()); // the question was cancelled
    }

    // The window's keys answer again once a dialog has closed, also with no
    // window manager to make the window active again (the real-window run).
    void keysAnswerAfterADialog() {
        // Five steps give Ctrl+Z a step to take back.
        typeFiveSteps();
        DialogAnswers dialogs({Answer::cancel()});
        // Ctrl+O opens the file dialog, and the prepared answer cancels it.
        QTest::keyClick(focused(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(dialogs.allAnswered());
        // Waits until the window is active again before sending the next key.
        QTRY_VERIFY(QApplication::activeWindow() == window);
        // Ctrl+Z taking back the last step shows that keys reach the window after the dialog: five
        // lines become four.
        QTest::keyClick(focused(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shownLines().size(), 4);
    }

    // Each button names its key, in the language of the window.
    void tooltipsNameTheKeys() {
        // Read while the window is still in its opening language, French.
        const QString save = control("Cde_Valid")->toolTip();
        const QString about = control("Image1")->toolTip();
        // One click switches to English before the English tooltips are read.
        click("ChxLang");
        QCOMPARE(QStringList({save, about}),
                 QStringList({QStringLiteral("Enregistrer (Ctrl+S)"), QStringLiteral("A propos (F1)")}));
        QCOMPARE(control("Cde_Valid")->toolTip(), QStringLiteral("Save (Ctrl+S)"));
        QCOMPARE(control("Picture3")->toolTip(), QStringLiteral("Clear the listing (Ctrl+L)"));
        QCOMPARE(control("Cde_Annul")->toolTip(), QStringLiteral("Quit (Ctrl+Q, Ctrl+W)"));
    }

    // On a freshly opened window, with nothing typed, the quit button closes it with no question.
    void theQuitButtonClosesTheWindow() {
        click("Cde_Annul");
        QVERIFY(!window->isVisible());
    }
};

// QTEST_MAIN supplies main, which creates the application and runs every private slot.
QTEST_MAIN(ShellTest)
#include "shell_window_test.moc"
