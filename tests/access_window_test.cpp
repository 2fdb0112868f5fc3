// The window as a screen reader and the keyboard alone find it: a role and a
// name for every control, in the language showing; the flag as two radio
// buttons; pictures that act as buttons pressed through their interface;
// decoration left unread; the focus order of the window and what shows the
// focus; text that stays legible on a dark or high-contrast desktop.

#include "windowdriver.h"

#include "shared/picturebutton.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QStyleFactory>

namespace {

QAccessibleInterface* Interface(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// A role and a name, as a screen reader says them.
QString Said(QObject* object) {
    QAccessibleInterface* read = Interface(object);
    if (!read)
        return QStringLiteral("(none)");
    return QString::number(int(read->role()), 16) + u' ' + read->text(QAccessible::Name);
}

QString Said(QAccessible::Role role, const QString& name) {
    return QString::number(int(role), 16) + u' ' + name;
}

// The contrast of two colours, as the guidelines for the web reckon it: 1
// for the same colour, 21 for black on white.
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A desktop's palette: dark, or high contrast (white on black).
QPalette DesktopPalette(bool highContrast) {
    QPalette palette;
    const QColor back = highContrast ? Qt::black : QColor(45, 45, 48);
    const QColor text = highContrast ? Qt::white : QColor(220, 220, 220);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, back);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Highlight, highContrast ? QColor(255, 255, 0) : QColor(38, 79, 120));
    palette.setColor(QPalette::HighlightedText, highContrast ? Qt::black : Qt::white);
    return palette;
}

} // namespace

class AccessTest : public WindowDriver {
    Q_OBJECT

    void switchLanguage() { QTest::keyClick(focused(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier); }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    // Each control by its role and its name, in French, then in English
    // after the switch; the key of a button in its description.
    void everyControlHasARoleAndAName_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("french");
        QTest::addColumn<QString>("english");
        const auto row = [](const char* control, QAccessible::Role role, const char* french,
                            const char* english) {
            QTest::newRow(control) << QString::fromLatin1(control) << int(role)
                                   << QString::fromUtf8(french) << QString::fromUtf8(english);
        };
        row("ChxLang", QAccessible::Grouping, "Langue", "Language");
        row("French", QAccessible::RadioButton, "Français", "Français");
        row("English", QAccessible::RadioButton, "English", "English");
        row("Image1", QAccessible::Button, "A propos", "About");
        row("Picture1", QAccessible::Button, "Ouvrir", "Open");
        row("Picture3", QAccessible::Button, "Effacer le listing", "Clear the listing");
        row("Picture2", QAccessible::Button, "Pas départ", "First step");
        row("Cde_Valid", QAccessible::Button, "Enregistrer", "Save");
        row("Cde_Annul", QAccessible::Button, "Quitter", "Quit");
        row("Text1", QAccessible::EditableText, "Code", "Code");
        row("List1", QAccessible::List, "Listing", "Listing");
        row("Step", QAccessible::Grouping, "Pas départ", "First step");
        row("Text3", QAccessible::EditableText, "Pas départ", "First step");
        row("Modif", QAccessible::Grouping, "Modifier", "Modify");
        row("Text2", QAccessible::EditableText, "Modifier", "Modify");
        row("Frame1", QAccessible::Grouping, "A propos de...", "About Varnic Codes");
        row("Picture5", QAccessible::Button, "Fermer", "Close");
    }
    void everyControlHasARoleAndAName() {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, french);
        QFETCH(QString, english);
        QWidget* widget = window->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(Said(widget), Said(QAccessible::Role(role), french));
        switchLanguage();
        QCOMPARE(Said(widget), Said(QAccessible::Role(role), english));
        if (role == QAccessible::Button && control != "Picture5") // its key, as the tooltip says
            QVERIFY2(Interface(widget)->text(QAccessible::Description).contains(u"(Ctrl+") ||
                         Interface(widget)->text(QAccessible::Description).contains(u"(F1)"),
                     qPrintable(Interface(widget)->text(QAccessible::Description)));
    }

    // The code box is labelled by its caption; the fields over the listing
    // are named by theirs.
    void fieldsAreLabelledByTheirCaptions() {
        const auto labels = Interface(text("Text1"))->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->text(QAccessible::Name), QStringLiteral("Code :"));
        QTest::keyClick(focused(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(Said(focused()),
                 Said(QAccessible::EditableText, QStringLiteral("Chercher (F3 : suivant)")));
        QTest::keyClick(focused(), Qt::Key_Escape);
        QTest::keyClick(focused(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Said(focused()), Said(QAccessible::EditableText, QStringLiteral("Aller au pas")));
        QTest::keyClick(focused(), Qt::Key_Escape);
        QTest::keyClick(focused(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(Said(focused()), Said(QAccessible::EditableText, QStringLiteral("Touche")));
    }

    // The flag is two radio buttons, the language showing checked; choosing
    // the other through a screen reader switches, as a click does.
    void theFlagIsTwoRadioButtons() {
        QAccessibleInterface* french = Interface(window->findChild<QWidget*>("French"));
        QAccessibleInterface* english = Interface(window->findChild<QWidget*>("English"));
        QVERIFY(french->state().checked && !english->state().checked);
        QCOMPARE(Interface(control("ChxLang"))->childCount(), 2);
        french->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(control<QGroupBox>("Modif")->title(), QStringLiteral("Modifier")); // no change
        english->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(control<QGroupBox>("Modif")->title(), QStringLiteral("Modify"));
        QVERIFY(!french->state().checked && english->state().checked);
        // The halves take no click of their own: the flag takes it, anywhere.
        QTest::mouseClick(control("ChxLang"), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(control<QGroupBox>("Modif")->title(), QStringLiteral("Modifier"));
    }

    // A picture button is pressed through its interface as it is clicked.
    void aPictureButtonIsPressedAsItIsClicked() {
        typeFiveSteps();
        QAccessibleInterface* clear = Interface(control("Picture3"));
        QVERIFY(clear->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        clear->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(shownLines(), QStringList());
    }

    // Pictures only to be looked at are not read; nor are the buttons the
    // About panel lies over, while it does.
    void decorationAndWhatIsCoveredAreNotRead() {
        for (const char* name : {"Shape1", "btFR(1)", "btEN(3)"})
            QVERIFY2(Interface(control(name))->state().invisible, name);
        QVERIFY(!Interface(control("Cde_Valid"))->state().invisible);
        QTest::keyClick(focused(), Qt::Key_F1);
        QVERIFY(control("Frame1")->isVisible());
        for (const char* name : {"Picture22", "Cde_Valid", "Picture1", "Image1"})
            QVERIFY2(Interface(control(name))->state().invisible, name);
        QVERIFY(!Interface(control("Picture5"))->state().invisible);
        QTest::keyClick(focused(), Qt::Key_Escape);
        QVERIFY(!Interface(control("Cde_Valid"))->state().invisible);
    }

    // Tab and Shift+Tab follow the window's focus order among the controls
    // shown; a small picture button reached by Tab shows a focus rectangle,
    // a wide one the hover frame, and a click shows neither anew.
    void tabFollowsTheFocusOrder() {
        const QStringList order{"Text1",   "Cde_Valid", "Cde_Annul", "List1",   "Picture1",
                                "ChxLang", "Picture2",  "Picture3",  "Text1"};
        QStringList reached{focused()->objectName()};
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            reached << focused()->objectName();
        }
        QCOMPARE(reached, order);
        QStringList back{focused()->objectName()};
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(focused(), Qt::Key_Backtab);
            back << focused()->objectName();
        }
        std::reverse(back.begin(), back.end());
        QCOMPARE(back, order);

        // Picture3 by Tab: a rectangle round it; by a click, none.
        text("Text1")->setFocus();
        const QImage plain = control("Picture3")->grab().toImage();
        QTest::keyClick(focused(), Qt::Key_Backtab);
        QCOMPARE(focused()->objectName(), QStringLiteral("Picture3"));
        QVERIFY(control("Picture3")->grab().toImage() != plain);
        text("Text1")->setFocus();
        control("Picture3")->setFocus(Qt::MouseFocusReason);
        QCOMPARE(control("Picture3")->grab().toImage(), plain);
        // Save by Tab: the hover frame.
        text("Text1")->setFocus();
        QTest::keyClick(focused(), Qt::Key_Tab);
        QVERIFY(control("Shape1")->isVisible());
    }

    // Keys do what the picture buttons do: the language, the first step.
    void everyPictureButtonHasAKey() {
        switchLanguage();
        QCOMPARE(control<QGroupBox>("Modif")->title(), QStringLiteral("Modify"));
        typeFiveSteps();
        QTest::keyClick(focused(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(focused(), text("Text3"));
        QTest::keyClicks(focused(), QStringLiteral("100"));
        QCOMPARE(shownLines().front(), QStringLiteral("100 85 +  "));
        // Covered by the About panel, the buttons' keys rest with them.
        QTest::keyClick(focused(), Qt::Key_F1);
        switchLanguage();
        QCOMPARE(control<QGroupBox>("Modif")->title(), QStringLiteral("Modify"));
    }

    // On a dark or a high-contrast desktop, the text drawn on the window's
    // light blue is black, and what the desktop's colours draw (the code
    // box, the listing) keeps the desktop's contrast.
    void textStaysLegibleOnAnyDesktop_data() {
        QTest::addColumn<bool>("highContrast");
        QTest::newRow("dark") << false;
        QTest::newRow("high contrast") << true;
    }
    void textStaysLegibleOnAnyDesktop() {
        QFETCH(bool, highContrast);
        closeWindow();
        const QPalette before = QApplication::palette();
        QApplication::setPalette(DesktopPalette(highContrast));
        openWindow();
        typeFiveSteps();
        QTest::keyClick(focused(), Qt::Key_R, Qt::ControlModifier); // the First-step panel
        const QColor blue = layout::Background;
        for (const char* name : {"Label1", "Step"}) {
            const QColor textColour = control(name)->palette().color(QPalette::WindowText);
            QVERIFY2(Contrast(textColour, blue) >= 7, name);
        }
        for (const char* name : {"Text1", "Text3", "List1"}) {
            const QPalette colours = control(name)->palette();
            QVERIFY2(Contrast(colours.color(QPalette::Text), colours.color(QPalette::Base)) >= 7,
                     name);
        }
        closeWindow();
        QApplication::setPalette(before);
        openWindow();
    }
};

QTEST_MAIN(AccessTest)
#include "access_window_test.moc"
