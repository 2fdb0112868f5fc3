// Save, Open and the question that guards unsaved changes, through the
// window's own buttons. Most dialogs are answered through the dialog
// component's hook once fully set up; some tests answer the real dialogs.

#include "windowdriver.h"

#include "files/commondialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include <unistd.h>

namespace {

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Root ignores permission bits, so a file or folder is made immutable
// instead where the test runs as root.
bool MakeReadOnly(const QString& path) {
    if (geteuid() == 0)
        return QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

void MakeWritable(const QString& path) {
    if (geteuid() == 0)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// What a modal box said, once answered.
struct Answered {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QStringList buttons; // Yes, No, Cancel
    int count = 0;
};

} // namespace

class FilesTest : public WindowDriver {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder; // a new one for each test
    QString path(const char* name) const { return folder->filePath(QString::fromLatin1(name)); }

    // The settings of the last file dialog, as the window set it up.
    struct DialogSeen {
        QString title, directory, defaultSuffix, proposed;
        QStringList filters;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
        bool confirmOverwrite = false;
        int count = 0;
    } seen;

    // The next file dialogs choose `chosen`; an empty name cancels.
    void answerDialogs(const QString& chosen) {
        CommonDialog::answer = [this, chosen](QFileDialog& dialog) {
            seen.title = dialog.windowTitle();
            seen.directory = dialog.directory().absolutePath();
            seen.defaultSuffix = dialog.defaultSuffix();
            seen.filters = dialog.nameFilters();
            seen.mode = dialog.acceptMode();
            seen.fileMode = dialog.fileMode();
            seen.confirmOverwrite = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
            const QStringList selected = dialog.selectedFiles();
            seen.proposed = selected.isEmpty() ? QString() : QFileInfo(selected[0]).fileName();
            ++seen.count;
            if (chosen.isEmpty())
                return false;
            dialog.selectFile(chosen);
            return true;
        };
    }

    // Answers the next message box (the real one) with `button`.
    Answered answered;
    void answerBoxWith(QMessageBox::StandardButton button) {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, poll, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll->deleteLater();
            poll->stop();
            answered.title = box->windowTitle();
            answered.text = box->text();
            answered.icon = box->icon();
            answered.defaultButton = box->standardButton(box->defaultButton());
            answered.buttons.clear();
            for (auto standard : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                if (box->button(standard))
                    answered.buttons << box->button(standard)->text();
            ++answered.count;
            box->button(button)->click();
        });
        poll->start(10);
    }

    void saveAs(const QString& chosen) {
        answerDialogs(chosen);
        click("Cde_Valid");
    }
    void open(const QString& chosen) {
        answerDialogs(chosen);
        click("Picture1");
    }
    // Steps 000 to 009.
    void typeTenSteps() { type("Text1", QStringLiteral("85858585858585858585")); }

private slots:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        QDir::setCurrent(folder->path());
        seen = {};
        answered = {};
        openWindow();
    }
    void cleanup() {
        CommonDialog::answer = nullptr;
        closeWindow();
        for (const QString& name :
             QDir(folder->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            MakeWritable(folder->filePath(name));
        folder.reset();
    }

    void saveWritesTheListingAndOpenBringsItBack() {
        typeFiveSteps();
        clickLine(0);
        choose("m1ins");
        QTest::keyClick(text("Text2"), Qt::Key_Escape);
        saveAs(path("prog.lst"));
        QCOMPARE(seen.mode, QFileDialog::AcceptSave);
        QFileDialog qtOwn;
        qtOwn.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(seen.title, qtOwn.windowTitle()); // no title of our own
        QCOMPARE(seen.filters, (QStringList{"Listes (*.lst)", "Texte (*.txt)"}));
        QCOMPARE(seen.defaultSuffix, QStringLiteral("lst"));
        QCOMPARE(seen.directory, QDir(folder->path()).absolutePath());
        QVERIFY(seen.confirmOverwrite);
        const QByteArray expected = "000 00 0\r\n001 85 +  \r\n002 42 STO\r\n003 05 05 \r\n"
                                    "004 85 +  \r\n005 91 R/S\r\n";
        QCOMPARE(Read(path("prog.lst")), expected);
        QVERIFY(!modified());
        QCOMPARE(focused(), text("Text1"));
        QCOMPARE(selectedRow(), 5);

        click("Picture3");
        open(path("prog.lst"));
        QCOMPARE(seen.mode, QFileDialog::AcceptOpen);
        QCOMPARE(seen.title, QStringLiteral("Orb Codes"));
        QCOMPARE(seen.filters, (QStringList{"Listes (*.lst)", "Texte (*.txt)"}));
        QCOMPARE(seen.fileMode, QFileDialog::ExistingFile);
        QCOMPARE(seen.proposed, QString()); // Open proposes no name
        QCOMPARE(lines().join("\r\n").toLatin1() + "\r\n", expected);
        QVERIFY(!modified());

        // Save proposes the file last chosen, and writes it again unchanged.
        saveAs(path("prog.lst"));
        QCOMPARE(seen.proposed, QStringLiteral("prog.lst"));
        QCOMPARE(Read(path("prog.lst")), expected);
    }

    void theNameDecidesTheFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray codes = "85\r\n95\r\n91\r\n";
        const QByteArray listing = "000 85 +  \r\n001 95 =  \r\n002 91 R/S\r\n";
        QTest::newRow("PROG.TXT") << "PROG.TXT" << codes;
        QTest::newRow("prog.Txt") << "prog.Txt" << codes;
        QTest::newRow("prog.lst") << "prog.lst" << listing;
        QTest::newRow("prog.dat") << "prog.dat" << listing;
        QTest::newRow("prog gets .lst") << "prog" << listing;
    }
    void theNameDecidesTheFormat() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        type("Text1", QStringLiteral("859591"));
        saveAs(folder->filePath(name));
        const QString written = name == "prog" ? path("prog.lst") : folder->filePath(name);
        QCOMPARE(Read(written), bytes);
    }

    void aCodeFileIsAppendedAndNumberedFromFirstStep() {
        Write(path("codes.txt"), "85\r\n95\r\n// a comment\r\n91\r\n");
        type("Text1", QStringLiteral("42"));
        open(path("codes.txt"));
        QCOMPARE(lines(), (QStringList{"000 42 STO", "001 85 85 ", "002 95 =  ", "003 91 R/S"}));
        QVERIFY(modified()); // appended to a line already there
    }

    void aListingFileContinuesOrReplaces_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::newRow("starts at 010: appended") << QByteArray("010 42 STO\r\n") << 11 << "000";
        QTest::newRow("starts at 000: replaces") << QByteArray("000 42 STO\r\n") << 1 << "000";
        QTest::newRow("starts at 011: replaces") << QByteArray("011 42 STO\r\n") << 1 << "011";
        QTest::newRow("comment first: nothing")
            << QByteArray("// prog\r\n010 42 STO\r\n") << 10 << "000";
    }
    void aListingFileContinuesOrReplaces() {
        QFETCH(QByteArray, file);
        QFETCH(int, count);
        QFETCH(QString, first);
        Write(path("more.lst"), file);
        typeTenSteps();
        window->program().Modified = false;
        open(path("more.lst"));
        QCOMPARE(lines().size(), count);
        QCOMPARE(lines().front().left(3), first);
        QCOMPARE(answered.count, 0);
    }

    void openingTheSameFileTwiceGivesOneCopy() {
        Write(path("prog.lst"), "000 42 STO\r\n001 05 05 \r\n");
        open(path("prog.lst"));
        open(path("prog.lst"));
        QCOMPARE(lines(), (QStringList{"000 42 STO", "001 05 05 "}));
        QVERIFY(!modified());
    }

    void cancelledDialogsChangeNothing() {
        typeFiveSteps();
        saveAs(QString());
        QVERIFY(modified()); // nothing was saved
        open(QString());
        QVERIFY(modified());
        QCOMPARE(lines().size(), 5);
        QCOMPARE(seen.count, 2);
        QVERIFY(QDir(folder->path()).isEmpty());
    }

    void openOverUnsavedChangesAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs"); // the Save dialog's answer after Yes
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("isModified");
        QTest::newRow("No: replaced") << int(QMessageBox::No) << "" << 1 << false;
        QTest::newRow("Cancel: kept") << int(QMessageBox::Cancel) << "" << 5 << true;
        QTest::newRow("Yes, save cancelled: kept") << int(QMessageBox::Yes) << "" << 5 << true;
        QTest::newRow("Yes, saved: replaced") << int(QMessageBox::Yes) << "saved.lst" << 1 << false;
    }
    void openOverUnsavedChangesAsksFirst() {
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(int, count);
        QFETCH(bool, isModified);
        Write(path("other.lst"), "100 42 STO\r\n");
        typeFiveSteps();
        answerBoxWith(QMessageBox::StandardButton(answer));
        // The first dialog is Open's; a second one, after Yes, is Save's.
        CommonDialog::answer = [&](QFileDialog& dialog) {
            const bool saving = dialog.acceptMode() == QFileDialog::AcceptSave;
            const QString chosen = saving ? saveAs : QStringLiteral("other.lst");
            if (chosen.isEmpty())
                return false;
            dialog.selectFile(folder->filePath(chosen));
            return true;
        };
        click("Picture1");
        QCOMPARE(answered.count, 1);
        QCOMPARE(answered.text, QStringLiteral("Voulez-vous enregistrer ?"));
        QCOMPARE(answered.title, QStringLiteral("Varnic Codes"));
        QCOMPARE(answered.icon, QMessageBox::Question);
        QCOMPARE(answered.defaultButton, QMessageBox::Yes);
        QCOMPARE(answered.buttons, QStringList({"&Oui", "&Non", "Annuler"}));
        QCOMPARE(lines().size(), count);
        QCOMPARE(modified(), isModified);
        if (!saveAs.isEmpty())
            QCOMPARE(Read(path("saved.lst")).count("\r\n"), 5);
    }

    void aFailedSaveKeepsTheOldFileAndSaysSo() {
        Write(path("prog.lst"), "000 42 STO\r\n");
        if (!MakeReadOnly(path("prog.lst")))
            QSKIP("this file system cannot make a file read-only");
        typeFiveSteps();
        answerBoxWith(QMessageBox::Ok);
        saveAs(path("prog.lst"));
        QCOMPARE(answered.count, 1);
        QCOMPARE(answered.icon, QMessageBox::Warning);
        QCOMPARE(answered.title, QStringLiteral("Varnic Codes"));
        QVERIFY(answered.text.contains(path("prog.lst")));
        QCOMPARE(Read(path("prog.lst")), QByteArray("000 42 STO\r\n"));
        QVERIFY(modified());
    }

    void aFailedSaveInAReadOnlyFolder() {
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("locked")));
        if (!MakeReadOnly(path("locked")))
            QSKIP("this file system cannot make a folder read-only");
        typeFiveSteps();
        answerBoxWith(QMessageBox::Ok);
        saveAs(path("locked/prog.lst"));
        QCOMPARE(answered.count, 1);
        QVERIFY(!QFile::exists(path("locked/prog.lst")));
        QVERIFY(modified());
    }

    void aFileThatCannotBeReadIsReported() {
        typeFiveSteps();
        answerBoxWith(QMessageBox::Ok);
        open(path("vanished.lst"));
        QCOMPARE(answered.count, 1);
        QCOMPARE(answered.icon, QMessageBox::Warning);
        QVERIFY(answered.text.contains(QStringLiteral("vanished.lst")));
        QCOMPARE(lines().size(), 5);
        QVERIFY(modified());
    }

    void closingAsksAboutUnsavedChanges_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << "" << false;
        QTest::newRow("No") << int(QMessageBox::No) << "" << true;
        QTest::newRow("Yes, saved") << int(QMessageBox::Yes) << "prog.lst" << true;
        QTest::newRow("Yes, save cancelled") << int(QMessageBox::Yes) << "" << false;
    }
    void closingAsksAboutUnsavedChanges() {
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, closed);
        typeFiveSteps();
        answerDialogs(saveAs.isEmpty() ? QString() : path("prog.lst"));
        answerBoxWith(QMessageBox::StandardButton(answer));
        click("Cde_Annul");
        QCOMPARE(answered.count, 1);
        QCOMPARE(answered.text, window->MsgEnreg);
        QCOMPARE(window->isVisible(), !closed);
        if (!closed)
            QVERIFY(modified());
        QCOMPARE(QFile::exists(path("prog.lst")), !saveAs.isEmpty());
        if (!closed) {
            window->activateWindow(); // as the window manager does when the box goes
            QTRY_COMPARE(focused(), text("Text1"));
        }
    }

    void closingWithNothingUnsavedAsksNothing() {
        typeFiveSteps();
        saveAs(path("prog.lst"));
        clickLine(0);
        choose("m1sup"); // a deletion is a change too
        window->program().Modified = false;
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(answered.count, 0);
    }

    void theRealDialogsAnswered() {
        typeFiveSteps();
        CommonDialog::answer = nullptr;
        // Types a name into the real Save dialog and presses Enter.
        QTimer::singleShot(0, this, [this] {
            QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QStringLiteral("typed"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        click("Cde_Valid");
        QCOMPARE(Read(path("typed.lst")).count("\r\n"), 5);
        QVERIFY(!modified());

        // The real question box on close, answered Cancel.
        type("Text1", QStringLiteral("42"));
        answerBoxWith(QMessageBox::Cancel);
        window->close();
        QCOMPARE(answered.count, 1);
        QVERIFY(window->isVisible());
    }
};

QTEST_MAIN(FilesTest)
#include "files_window_test.moc"
