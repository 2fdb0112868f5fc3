// Save, Open and the question that guards unsaved changes, through the
// window's own buttons and the real dialogs, answered as they show.

#include "windowdriver.h"

#include "dialogs.h"
#include "scratch.h"
#include "watchdog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The texts the user reads, as the French interface shows them.
const QString SaveQuestion = QStringLiteral("Voulez-vous enregistrer ?");
// Part of a save warning only when the file already at the chosen name was left intact.
// saveToAHostileTarget checks both its presence and its absence.
const QString PreviousKept =
    QStringLiteral("Le fichier qui portait ce nom est resté tel qu'il était.");
const QString DiskFull = QStringLiteral("Le disque est plein.");
const QString Denied = QStringLiteral("L'accès en est refusé.");
const QString NotRegular = QStringLiteral("Ce n'est pas un fichier ordinaire.");
const QString NotFound = QStringLiteral("Ce fichier ou ce dossier n'existe pas.");
// The open limit's message. openAHostileSource makes a 17 MiB sparse file to get it.
const QString TooLarge = QStringLiteral("Il dépasse 16 Mio, bien plus qu'aucun programme.");

// The QString path is turned into local file-name bytes with QFile::encodeName, the same mapping
// the program's file calls use.
QByteArray Read(const QString& path) {
    return QByteArray::fromStdString(scratch::Read(QFile::encodeName(path).toStdString()));
}

void Write(const QString& path, const QByteArray& bytes) {
    scratch::Write(QFile::encodeName(path).toStdString(), bytes.toStdString());
}

// Uses lstat, so only a name that is itself a FIFO counts, not a link to one.
bool IsPipe(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

} // namespace

// init and cleanup run around every test slot, so each test starts with a new scratch folder and a
// freshly opened window.
class FilesTest : public FileWindowDriver {
    Q_OBJECT

    std::unique_ptr<scratch::FullDisk> disk; // mounted in the folder by the tests that need it
    // Replaced on each answer() call, so Seen indices start again at 0 for each new list. expect()
    // appends to the current list instead.
    std::unique_ptr<DialogAnswers> dialogs;

    // The dialogs that come next are answered in this order.
    void answer(std::initializer_list<Answer> answers) {
        dialogs = std::make_unique<DialogAnswers>(answers);
    }
    const Seen& dialog(int i) const { return dialogs->seen.at(i); }
    // Zero before any answer list has been set.
    int dialogCount() const { return dialogs ? dialogs->count() : 0; }

    // The button Cde_Valid brings up the Save dialog, whose one expected answer picks chosen.
    void saveAs(const QString& chosen) {
        answer({Answer::choose(chosen)});
        click("Cde_Valid");
    }
    // The button Picture1 brings up the Open dialog.
    void open(const QString& chosen) {
        answer({Answer::choose(chosen)});
        click("Picture1");
    }
    // Steps 000 to 009.
    void typeTenSteps() { type("Text1", QStringLiteral("85858585858585858585")); }
    // Pads each number to three digits, so n = 7 gives "007 85 +  \r\n" and the ten lines run 000
    // to 009.
    QByteArray tenStepsListing() const {
        QByteArray bytes;
        for (int n = 0; n < 10; ++n)
            bytes += QByteArray::number(n).rightJustified(3, '0') + " 85 +  \r\n";
        return bytes;
    }

private slots:
    // The scratch folder becomes the current directory, and the Save dialog's starting directory
    // is checked against it.
    void init() {
        folder = std::make_unique<scratch::Folder>();
        QDir::setCurrent(path(QString()));
        openWindow();
    }
    // The window is closed while the answer list still exists, so a question raised on close is
    // answered or recorded rather than waited on.
    void cleanup() {
        closeWindow();
        dialogs.reset();
        // The dialogs made the chosen file's folder the current one.
        QDir::setCurrent(QStringLiteral("/"));
        // The disk is mounted inside the folder, so it goes first.
        disk.reset();
        folder.reset();
    }

    // Row 0 gets an inserted line that Escape leaves as "000 00 0". The five typed steps therefore
    // move to 001 through 005, as the expected bytes show.
    void saveWritesTheListingAndOpenBringsItBack() {
        typeFiveSteps();
        clickLine(0);
        choose("m1ins");
        QTest::keyClick(text("Text2"), Qt::Key_Escape);
        saveAs(path("prog.lst"));
        QVERIFY(dialogs->allAnswered());
        QCOMPARE(dialog(0).mode, QFileDialog::AcceptSave);
        // A bare Save dialog built only to read Qt's own title in the current language. Our Save
        // dialog must have the same title.
        QFileDialog qtOwn;
        qtOwn.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(dialog(0).title, qtOwn.windowTitle()); // no title of our own
        QCOMPARE(dialog(0).filters, (QStringList{"Listes (*.lst)", "Texte (*.txt)"}));
        QCOMPARE(dialog(0).defaultSuffix, QStringLiteral("lst"));
        // The dialog starts in the current directory, set to the scratch folder in init.
        QCOMPARE(dialog(0).directory, QDir(path(QString())).absolutePath());
        const QByteArray expected = "000 00 0\r\n001 85 +  \r\n002 42 STO\r\n003 05 05 \r\n"
                                    "004 85 +  \r\n005 91 R/S\r\n";
        QCOMPARE(Read(path("prog.lst")), expected);
        QVERIFY(!modified());
        // After saving, focus returns to the code box with the last row (5) selected.
        QCOMPARE(focused(), text("Text1"));
        QCOMPARE(selectedRow(), 5);

        // Clearing first leaves nothing unsaved, so the Open that follows asks no question.
        // allAnswered with a single answer confirms this.
        click("Picture3");
        open(path("prog.lst"));
        QVERIFY(dialogs->allAnswered());
        QCOMPARE(dialog(0).mode, QFileDialog::AcceptOpen);
        QCOMPARE(dialog(0).title, QStringLiteral("Orb Codes"));
        QCOMPARE(dialog(0).filters, (QStringList{"Listes (*.lst)", "Texte (*.txt)"}));
        QCOMPARE(dialog(0).fileMode, QFileDialog::ExistingFile);
        QCOMPARE(dialog(0).proposed, QString()); // Open proposes no name
        // Joining the shown lines with CRLF and adding the last CRLF must rebuild the file
        // exactly.
        QCOMPARE(shownLines().join("\r\n").toLatin1() + "\r\n", expected);
        QVERIFY(!modified());

        // Save proposes the file last chosen, asks before replacing it, and
        // writes it again unchanged.
        answer({Answer::choose(path("prog.lst")), Answer::press(QMessageBox::Yes)});
        // The first answer picks the same file again. The second answers Yes to the replace
        // question that follows.
        click("Cde_Valid");
        QVERIFY(dialogs->allAnswered());
        QCOMPARE(dialog(0).proposed, QStringLiteral("prog.lst"));
        QVERIFY(!dialog(1).fileDialog); // the replace question
        QCOMPARE(Read(path("prog.lst")), expected);
    }

    // Any case of .txt gives bare codes, one per line. Any other extension gives the numbered
    // listing. A name with no extension gets the default suffix lst.
    void theNameDecidesTheFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // The three codes typed as "859591".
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
        saveAs(path(name));
        QVERIFY(dialogs->allAnswered());
        // Only the bare "prog" gains a suffix from the dialog.
        const QString written = name == "prog" ? path("prog.lst") : path(name);
        QCOMPARE(Read(written), bytes);
    }

    // A name typed into the dialog's own field and Enter, as a user does.
    void aNameTypedIntoTheDialog() {
        // Answer::type fills the dialog's fileNameEdit and presses Return. The default suffix
        // turns "typed" into typed.lst, which holds five CRLF-ended lines.
        typeFiveSteps();
        answer({Answer::type(QStringLiteral("typed"))});
        click("Cde_Valid");
        QVERIFY(dialogs->allAnswered());
        QCOMPARE(Read(path("typed.lst")).count("\r\n"), 5);
        QVERIFY(!modified());
    }

    // The comment line yields no step. The file's three codes follow the typed step and are
    // numbered 001 to 003.
    void aCodeFileIsAppendedAndNumberedFromFirstStep() {
        Write(path("codes.txt"), "85\r\n95\r\n// a comment\r\n91\r\n");
        // "424" makes step 000 from 42 and leaves a single 4 in the code box. That 4 is gone
        // afterwards, since the box ends up empty.
        type("Text1", QStringLiteral("424")); // a half-typed digit
        open(path("codes.txt"));
        QCOMPARE(shownLines(),
                 (QStringList{"000 42 STO", "001 85 85 ", "002 95 =  ", "003 91 R/S"}));
        QVERIFY(modified()); // appended to a line already there
        // Each code went through the code box, which it left empty.
        QCOMPARE(text("Text1")->text(), QString());
    }

    // ten.lst holds steps 000 to 009. A file starting at 010 continues it, giving 11 lines. One
    // starting at 000 or 011 replaces it, giving 1 line. The last two rows add nothing and say why
    // in an information box.
    void aListingFileContinuesOrReplaces_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::newRow("starts at 010: appended") << QByteArray("010 42 STO\r\n") << 11 << "000";
        QTest::newRow("starts at 000: replaces") << QByteArray("000 42 STO\r\n") << 1 << "000";
        QTest::newRow("starts at 011: replaces") << QByteArray("011 42 STO\r\n") << 1 << "011";
        QTest::newRow("comment first: nothing, said")
            << QByteArray("// prog\r\n010 42 STO\r\n") << 10 << "000";
        // ten.lst gains a line "notes" here, so it shows 11 lines before and after, and the same
        // file is refused.
        QTest::newRow("the listing ends with a text line: nothing, said")
            << QByteArray("010 42 STO\r\n") << 11 << "000";
    }
    void aListingFileContinuesOrReplaces() {
        QFETCH(QByteArray, file);
        QFETCH(int, count);
        QFETCH(QString, first);
        // Rows whose tag ends in "said" expect an Ok box after the file dialog.
        const bool said = QString(QTest::currentDataTag()).endsWith("said");
        Write(path("more.lst"), file);
        QByteArray ten = tenStepsListing();
        if (QString(QTest::currentDataTag()).contains("text line"))
            ten += "notes\r\n";
        Write(path("ten.lst"), ten);
        // Opened over an unchanged listing, so Open shows only its file dialog.
        open(path("ten.lst")); // ten steps, saved: no question
        // The count includes the "notes" line when the row adds it.
        QCOMPARE(shownLines().size(), ten.count("\r\n"));
        answer({Answer::choose(path("more.lst"))});
        if (said)
            dialogs->expect({Answer::press(QMessageBox::Ok)});
        click("Picture1");
        QVERIFY(dialogs->allAnswered());
        // One file dialog, plus the information box when one is expected.
        QCOMPARE(dialogCount(), said ? 2 : 1);
        QCOMPARE(shownLines().size(), count);
        QCOMPARE(shownLines().front().left(3), first);
        if (said) {
            // Why nothing was added, and how to open the file on its own.
            QCOMPARE(dialog(1).icon, QMessageBox::Information);
            // The box names the refused file and mentions CLR.
            QVERIFY2(dialog(1).text.contains(QStringLiteral("more.lst")),
                     qPrintable(dialog(1).text));
            QVERIFY2(dialog(1).text.contains(QStringLiteral("CLR")), qPrintable(dialog(1).text));
        }
    }

    // The second Open of the same unmodified file leaves one copy of its two lines rather than
    // appending them again.
    void openingTheSameFileTwiceGivesOneCopy() {
        Write(path("prog.lst"), "000 42 STO\r\n001 05 05 \r\n");
        open(path("prog.lst"));
        open(path("prog.lst"));
        QCOMPARE(shownLines(), (QStringList{"000 42 STO", "001 05 05 "}));
        QVERIFY(!modified());
    }

    // The first cancel answers the Save dialog and the second the Open dialog. Open shows its file
    // dialog before any save question, so cancelling it raises no question.
    void cancelledDialogsChangeNothing() {
        typeFiveSteps();
        answer({Answer::cancel(), Answer::cancel()});
        click("Cde_Valid");
        QVERIFY(modified()); // nothing was saved
        click("Picture1");
        QVERIFY(modified());
        QCOMPARE(shownLines().size(), 5);
        QVERIFY(dialogs->allAnswered());
        QCOMPARE(dialogCount(), 2);
        // Nothing was written, not even a temporary file.
        QCOMPARE(scratch::Names(folder->path()), std::vector<std::string>{});
    }

    // mine.lst has one line and four typed steps bring it to 5. other.lst has one line, so
    // replacing gives 1.
    void openOverUnsavedChangesAsksFirst_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("saveAs"); // the Save dialog's answer after Yes
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("isModified");
        QTest::addColumn<QString>("warning"); // after the question, if any
        QTest::newRow("No: replaced") << int(QMessageBox::No) << "" << 1 << false << "";
        QTest::newRow("Cancel: kept") << int(QMessageBox::Cancel) << "" << 5 << true << "";
        QTest::newRow("Yes, save cancelled: kept")
            << int(QMessageBox::Yes) << "" << 5 << true << "";
        QTest::newRow("Yes, saved: replaced")
            << int(QMessageBox::Yes) << "saved.lst" << 1 << false << "";
        // Save is pointed at other.lst, the file being opened. The replace question gets Yes, then
        // the save is refused with a warning, and the listing stays as it was.
        QTest::newRow("Yes, Save chooses the file being opened: refused")
            << int(QMessageBox::Yes) << "other.lst" << 5 << true
            << "est celui que vous ouvrez : l'enregistrer dessus l'effacerait";
    }
    void openOverUnsavedChangesAsksFirst() {
        QFETCH(int, button);
        QFETCH(QString, saveAs);
        QFETCH(int, count);
        QFETCH(bool, isModified);
        QFETCH(QString, warning);
        const QByteArray other = "100 42 STO\r\n";
        Write(path("other.lst"), other);
        // The listing came from its own file, then changed.
        Write(path("mine.lst"), "000 85 +  \r\n");
        open(path("mine.lst"));
        type("Text1", QStringLiteral("42058591"));

        // The order is the Open dialog first, then the question. With Yes, a Save dialog follows.
        answer({Answer::choose(path("other.lst")),
                Answer::press(QMessageBox::StandardButton(button))});
        if (button == QMessageBox::Yes) {
            dialogs->expect({saveAs.isEmpty() ? Answer::cancel() : Answer::choose(path(saveAs))});
            if (saveAs == "other.lst")
                dialogs->expect({Answer::press(QMessageBox::Yes), // replace it? yes
                                 Answer::press(QMessageBox::Ok)});
        }
        click("Picture1");
        QVERIFY(dialogs->allAnswered());
        // Index 1, because the Open dialog came first.
        const Seen& question = dialog(1);
        QCOMPARE(question.text, SaveQuestion);
        QCOMPARE(question.title, QStringLiteral("Varnic Codes"));
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(question.defaultButton, QMessageBox::Yes);
        // The order Yes, No, Cancel is the fixed order DialogAnswers reads the buttons in, not
        // their on-screen order.
        QCOMPARE(question.buttons, QStringList({"&Oui", "&Non", "Annuler"}));
        // The third dialog is Save, proposing mine.lst, the file the listing came from.
        if (button == QMessageBox::Yes) // Save proposes the listing's own file
            QCOMPARE(dialog(2).proposed, QStringLiteral("mine.lst"));
        if (!warning.isEmpty()) {
            // The warning, when there is one, is the last dialog seen.
            QCOMPARE(dialog(dialogCount() - 1).icon, QMessageBox::Warning);
            QVERIFY2(dialog(dialogCount() - 1).text.contains(warning),
                     qPrintable(dialog(dialogCount() - 1).text));
        }
        QCOMPARE(shownLines().size(), count);
        QCOMPARE(modified(), isModified);
        // Holds in every row, including the one where the replace question got Yes.
        QCOMPARE(Read(path("other.lst")), other); // never written over
        if (saveAs == "saved.lst")
            QCOMPARE(Read(path("saved.lst")).count("\r\n"), 5);
    }

    // ---- What a hostile file system does to Save ---------------------------

    void saveToAHostileTarget_data() {
        QTest::addColumn<QString>("target"); // what is prepared in the folder
        QTest::addColumn<bool>("saved");     // the new listing is there afterwards
        QTest::addColumn<QString>("reason"); // in the warning; none when saved
        QTest::addColumn<bool>("kept");      // the warning says the old file is intact
        // Zero bytes free and 8192 bytes free. The listing is over 8192 bytes, so both must fail
        // with DiskFull and the old file kept.
        QTest::newRow("full disk") << "full disk" << false << DiskFull << true;
        QTest::newRow("disk with 8 KiB free") << "8 KiB free" << false << DiskFull << true;
        // No file exists inside the locked folder, so the warning does not claim an old file was
        // kept.
        QTest::newRow("read-only folder") << "read-only folder" << false << Denied << false;
        QTest::newRow("read-only file") << "read-only file" << false << Denied << true;
        QTest::newRow("another user's file") << "another user's file" << true << "" << false;
        QTest::newRow("pipe") << "pipe" << false << NotRegular << true;
        QTest::newRow("link to a device") << "link to a device" << false << NotRegular << true;
        // 250 'n's plus ".lst" is 254 bytes, just under the usual 255-byte limit, so the save
        // succeeds.
        QTest::newRow("name of 254 bytes") << "long name" << true << "" << false;
        QTest::newRow("file with a second name") << "hard link" << true << "" << false;
    }
    void saveToAHostileTarget() {
        QFETCH(QString, target);
        QFETCH(bool, saved);
        QFETCH(QString, reason);
        QFETCH(bool, kept);
        const QByteArray old = "000 42 STO\r\n";
        QString chosen = path("old.lst");
        // The disk is mounted under the scratch folder. old.lst is written before filling, so it
        // exists when the save starts.
        if (target == "full disk" || target == "8 KiB free") {
            disk = std::make_unique<scratch::FullDisk>(folder->path() + "/disk");
            if (!disk->mounted())
                QSKIP("a full disk is a small tmpfs, which only root may mount");
            chosen = path("disk/old.lst");
            Write(chosen, old);
            disk->fill(target == "full disk" ? 0 : 8192);
        } else if (target == "read-only folder") {
            QVERIFY(QDir(path(QString())).mkdir(QStringLiteral("locked")));
            if (!scratch::MakeReadOnly(folder->path() + "/locked"))
                QSKIP("this file system cannot make a folder read-only");
            chosen = path("locked/old.lst");
        } else if (target == "read-only file") {
            Write(chosen, old);
            if (!scratch::MakeReadOnly(folder->path() + "/old.lst"))
                QSKIP("this file system cannot make a file read-only");
        } else if (target == "another user's file") {
            if (!scratch::IsRoot())
                QSKIP("only root may give a file to another user");
            Write(chosen, old);
            // Giving the file away needs root. The mode 0640 is checked again after the save.
            QVERIFY(::chown(QFile::encodeName(chosen).constData(), 65534, 65534) == 0);
            QVERIFY(::chmod(QFile::encodeName(chosen).constData(), 0640) == 0);
        } else if (target == "pipe") {
            QVERIFY(::mkfifo(QFile::encodeName(chosen).constData(), 0644) == 0);
        } else if (target == "link to a device") {
            QVERIFY(::symlink("/dev/null", QFile::encodeName(chosen).constData()) == 0);
        } else if (target == "long name") {
            chosen = path(QString(250, u'n') + ".lst");
        } else if (target == "hard link") {
            Write(chosen, old);
            QVERIFY(::link(QFile::encodeName(chosen), QFile::encodeName(path("twin.lst"))) == 0);
        }
        // Decides whether a replace question is expected, and is taken before the save. IsPipe
        // adds the name that is itself a FIFO.
        const bool existed = QFileInfo::exists(chosen) || IsPipe(chosen);

        // More than 8 KiB, unsaved.
        Write(path("codes.txt"), QByteArray("85\r\n").repeated(900));
        // Opened directly, with no dialog. Nine hundred lines plus the two typed steps make a
        // listing of over 900 lines at 12 bytes each, over 10800 bytes.
        QVERIFY(window->files().openFile(local("codes.txt")));
        type("Text1", QStringLiteral("4205"));
        const QByteArray listing = shownLines().join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
        QVERIFY(listing.size() > 8192);

        // The file dialog comes first, then the replace question if the name existed, then the
        // warning's Ok if a failure is expected.
        answer({Answer::choose(chosen)});
        if (existed)
            dialogs->expect({Answer::press(QMessageBox::Yes)}); // replace it?
        if (!reason.isEmpty())
            dialogs->expect({Answer::press(QMessageBox::Ok)});
        {
            // Scoped to the click alone, which runs the whole dialog sequence.
            const Watchdog watch("Save to " + target.toStdString());
            click("Cde_Valid");
        }
        QVERIFY(dialogs->allAnswered());
        // Each target must be unchanged: the pipe still a pipe, and the link still pointing at
        // /dev/null.
        if (target == "pipe")
            QVERIFY(IsPipe(chosen));
        else if (target == "link to a device")
            QCOMPARE(QFileInfo(chosen).symLinkTarget(), QStringLiteral("/dev/null"));
        else
            QCOMPARE(Read(chosen), saved ? listing : existed ? old : QByteArray("<unreadable>"));
        QCOMPARE(modified(), !saved);
        if (saved) {
            // Only the Save dialog, plus the replace question when the name already existed.
            QCOMPARE(dialogCount(), existed ? 2 : 1);
        } else {
            const Seen& warning = dialog(dialogCount() - 1);
            QCOMPARE(warning.icon, QMessageBox::Warning);
            QCOMPARE(warning.title, QStringLiteral("Varnic Codes"));
            // The warning names the file and the reason, and includes PreviousKept exactly in the
            // rows marked kept.
            QVERIFY2(warning.text.contains(QFileInfo(chosen).fileName()), qPrintable(warning.text));
            QVERIFY2(warning.text.contains(reason), qPrintable(warning.text));
            QCOMPARE(warning.text.contains(PreviousKept), kept);
        }
        // Rewriting another user's file keeps its owner, group and mode.
        if (target == "another user's file") {
            struct stat info {};
            QVERIFY(::stat(QFile::encodeName(chosen).constData(), &info) == 0);
            QCOMPARE(info.st_uid, uid_t(65534));
            QCOMPARE(info.st_gid, gid_t(65534));
            QCOMPARE(info.st_mode & 07777, mode_t(0640));
        }
        // The second name shows the new listing, so the shared file was rewritten in place.
        if (target == "hard link")
            QCOMPARE(Read(path("twin.lst")), listing);
    }

    // ---- What a hostile file system offers to Open -------------------------

    void openAHostileSource_data() {
        // reason is the text expected in the warning. It is empty when everything was taken.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("reason"); // in the warning; none when all was taken
        QTest::addColumn<int>("count");      // lines afterwards; 5 were there
        QTest::addColumn<bool>("isModified");
        QTest::newRow("pipe") << "pipe" << NotRegular << 5 << true;
        QTest::newRow("link to /dev/zero") << "link to /dev/zero" << NotRegular << 5 << true;
        QTest::newRow("folder") << "folder" << NotRegular << 5 << true;
        QTest::newRow("missing file") << "missing file" << NotFound << 5 << true;
        QTest::newRow("file over the limit") << "over the limit" << TooLarge << 5 << true;
        QTest::newRow("1500 codes")
            << "1500 codes"
            << "505 ligne(s) laissée(s) de côté.\nligne 996 : 85 (pas au-delà de 999)\n"
               "ligne 997 : 85 (pas au-delà de 999)"
            << 1000 << true;
        // No such file exists, so it gives NotFound. The row checks that the name is shown as
        // plain text.
        QTest::newRow("a name that reads as HTML") << "HTML name" << NotFound << 5 << true;
    }
    void openAHostileSource() {
        QFETCH(QString, source);
        QFETCH(QString, reason);
        QFETCH(int, count);
        QFETCH(bool, isModified);
        QString chosen = path("source.txt");
        const std::string local = QFile::encodeName(chosen).toStdString();
        if (source == "pipe") {
            QVERIFY(::mkfifo(local.c_str(), 0644) == 0);
        } else if (source == "link to /dev/zero") {
            QVERIFY(::symlink("/dev/zero", local.c_str()) == 0);
        } else if (source == "folder") {
            QVERIFY(QDir(path(QString())).mkdir(QStringLiteral("source.txt")));
        } else if (source == "over the limit") {
            Write(chosen, "85\r\n");
            // Extended to 17 MiB, sparse, one MiB past the 16 MiB limit the TooLarge message
            // states.
            QVERIFY(::truncate(local.c_str(), 17L * 1024 * 1024) == 0);
        } else if (source == "1500 codes") {
            Write(chosen, QByteArray("85\r\n").repeated(1500));
        } else if (source == "HTML name") {
            chosen = path(QStringLiteral("<h1>HUGE</h1><a href=\"x\">click</a>.lst"));
        }
        typeFiveSteps();
        // An empty list. Any dialog beyond the expected warning is closed and recorded, which
        // makes allAnswered fail.
        answer({});
        if (!reason.isEmpty())
            dialogs->expect({Answer::press(QMessageBox::Ok)});
        {
            // Whatever the dialog lets through, as a dropped file or a name on
            // the command line would come.
            const Watchdog watch("Open of a " + source.toStdString());
            // Bypasses the Open dialog and its existing-file mode, so a pipe, a folder or a
            // missing name reach openFile as they are.
            window->files().openFile(files::FilePath(QFile::encodeName(chosen).toStdString()));
        }
        QVERIFY(dialogs->allAnswered());
        QCOMPARE(shownLines().size(), count);
        QCOMPARE(modified(), isModified);
        if (!reason.isEmpty()) {
            QCOMPARE(dialog(0).icon, QMessageBox::Warning);
            QVERIFY2(dialog(0).text.contains(reason), qPrintable(dialog(0).text));
            // Names and reasons are shown as they are, never as markup.
            QCOMPARE(dialog(0).textFormat, Qt::PlainText);
            QVERIFY2(dialog(0).text.contains(chosen), qPrintable(dialog(0).text));
        }
    }

    // A line of a foreign file far longer than the list is wide: the view
    // shows its start, the listing keeps all of it.
    void aVeryLongLineIsShownCutAndSavedWhole() {
        // A 2 MiB line is shown as its first 200 characters plus an ellipsis, and saved whole,
        // followed by the new step 001.
        const QByteArray line = QByteArray(2 * 1024 * 1024, 'x');
        Write(path("long.lst"), line + "\r\n");
        QVERIFY(window->files().openFile(local("long.lst")));
        QCOMPARE(shownLines(), QStringList{QString(200, u'x') + QChar(0x2026)});
        type("Text1", QStringLiteral("42"));
        saveAs(path("saved.lst"));
        QCOMPARE(Read(path("saved.lst")), line + "\r\n001 42 STO\r\n");
    }

    // A file named on an older system, not in UTF-8, dropped on the window
    // as a file manager drops it: opened, then saved over itself after the
    // replace question, never under the name its shown text would make.
    void aNameNotInUtf8IsSavedUnderItsOwnBytes() {
        // Two files whose names differ only in how é is encoded. The UTF-8 one must stay untouched
        // throughout.
        const std::string latin1 = folder->path() + "/prog\xE9.lst";
        const std::string utf8 = folder->path() + "/prog\xC3\xA9.lst";
        scratch::Write(latin1, "000 42 STO\r\n");
        scratch::Write(utf8, "UNRELATED\r\n");
        QMimeData dropped;
        // Percent-encoding everything but '/' carries the raw name bytes into the URL, as a file
        // manager sends them.
        dropped.setUrls({QUrl::fromEncoded(
            "file://" + QByteArray::fromStdString(latin1).toPercentEncoding("/"))});
        QDragEnterEvent enter(QPoint(50, 100), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(window, &enter);
        // The drop is sent only after the window accepts the drag.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 100), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(window, &drop);
        QCOMPARE(shownLines(), QStringList{"000 42 STO"});
        // The Save dialog lists the name as it shows it.
        const QString listed = QFile::decodeName(QByteArray::fromStdString(latin1));
        type("Text1", QStringLiteral("05"));

        answer({Answer::choose(listed), Answer::press(QMessageBox::Yes)});
        click("Cde_Valid");
        QVERIFY(dialogs->allAnswered());
        QCOMPARE(dialog(0).proposed, QFileInfo(listed).fileName());
        QVERIFY(!dialog(1).fileDialog); // the replace question
        QVERIFY2(dialog(1).text.contains(QFileInfo(listed).fileName()), qPrintable(dialog(1).text));
        // The Latin-1 file gains the new step 001.
        QCOMPARE(scratch::Read(latin1), "000 42 STO\r\n001 05 05 \r\n");
        QCOMPARE(scratch::Read(utf8), "UNRELATED\r\n");
        // Exactly these two names, so no third file was created under a re-encoded name.
        QCOMPARE(scratch::Names(folder->path()),
                 (std::vector<std::string>{"prog\xC3\xA9.lst", "prog\xE9.lst"}));
        QVERIFY(!modified());
    }

    // A line in UTF-8 is shown as its characters, and saved as its bytes.
    void aUtf8LineIsShownAsItsCharacters() {
        // One UTF-8 line and one Latin-1 line. Both show as café, and saving writes each back with
        // its own bytes.
        const QByteArray bytes = "notes caf\xC3\xA9 \xE2\x86\x92\r\nold caf\xE9\r\n";
        Write(path("notes.lst"), bytes);
        QVERIFY(window->files().openFile(local("notes.lst")));
        QCOMPARE(shownLines(), (QStringList{QStringLiteral("notes café →"), "old café"}));
        saveAs(path("saved.lst"));
        QCOMPARE(Read(path("saved.lst")), bytes);
    }

    // Back from a dialog to a window that is not active yet (no window
    // manager, or one that activates windows late): the code box is at rest
    // all the same, its half-typed digit selected, the next panel's number
    // selected too.
    void restAfterADialogWhileTheWindowIsInactive_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("type 4, Save, CLR, 42") << "save" << QStringList{"000 42 STO"};
        QTest::newRow("type 4, Open, 42") << "open" << QStringList{"000 85 +  ", "001 42 STO"};
        QTest::newRow("Save, then the First-step panel, 100")
            << "first step" << QStringList{"100 42 STO", "101 05 05 "};
    }
    void restAfterADialogWhileTheWindowIsInactive() {
        QFETCH(QString, how);
        QFETCH(QStringList, shown);
        Write(path("prog.lst"), "000 85 +  \r\n");
        // "4205" makes two steps for the First-step row. The other rows type a single half-typed
        // 4.
        type("Text1", how == "first step" ? QStringLiteral("4205") : QStringLiteral("4"));
        // While the dialog is up, another window takes the front, and keeps
        // it when the dialog goes.
        QWidget other;
        other.resize(200, 100);
        // While a file dialog is up, another window is shown and activated, so the main window is
        // left inactive when the dialog closes.
        struct Front : QObject {
            QWidget* other;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() == QEvent::Show && qobject_cast<QFileDialog*>(watched)) {
                    other->show();
                    other->activateWindow();
                }
                return false;
            }
        } front;
        front.other = &other;
        qApp->installEventFilter(&front);
        if (how == "open") {
            open(path("prog.lst"));
        } else {
            saveAs(path("saved.lst"));
        }
        // Removed before checking, and before front and other go out of scope.
        qApp->removeEventFilter(&front);
        QVERIFY(dialogs->allAnswered());
        // Confirms the situation the test is about actually arose.
        QVERIFY(!window->isActiveWindow());
        // In the Save row, CLR empties the list, and typing 42 then replaces the selected 4,
        // giving only "000 42 STO".
        if (how == "save")
            click("Picture3"); // CLR
        // Picture2 opens the First-step panel. Typing 100 replaces its selected number,
        // renumbering the two steps from 100.
        if (how == "first step") {
            click("Picture2");
            QTest::keyClicks(text("Text3"), QStringLiteral("100"));
        } else {
            QTest::keyClicks(text("Text1"), QStringLiteral("42"));
        }
        QCOMPARE(shownLines(), shown);
    }

    // ---- The question on close ---------------------------------------------

    void closingAsksAboutUnsavedChanges_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << "" << false;
        QTest::newRow("No") << int(QMessageBox::No) << "" << true;
        QTest::newRow("Yes, saved") << int(QMessageBox::Yes) << "prog.lst" << true;
        QTest::newRow("Yes, save cancelled") << int(QMessageBox::Yes) << "" << false;
    }
    void closingAsksAboutUnsavedChanges() {
        QFETCH(int, button);
        QFETCH(QString, saveAs);
        QFETCH(bool, closed);
        typeFiveSteps();
        // The close question comes first. On Yes, a Save dialog follows, either cancelled or
        // choosing prog.lst.
        answer({Answer::press(QMessageBox::StandardButton(button))});
        if (button == QMessageBox::Yes)
            dialogs->expect({saveAs.isEmpty() ? Answer::cancel() : Answer::choose(path(saveAs))});
        // Cde_Annul closes the window, which asks first since there are unsaved changes.
        click("Cde_Annul");
        QVERIFY(dialogs->allAnswered());
        QCOMPARE(dialog(0).text, window->files().MsgEnreg);
        QCOMPARE(window->isVisible(), !closed);
        if (!closed)
            QVERIFY(modified());
        // prog.lst exists only in the row that saved.
        QCOMPARE(QFile::exists(path("prog.lst")), !saveAs.isEmpty());
        if (!closed) {
            // QTRY_COMPARE keeps processing events until focus reaches the code box or the check
            // times out.
            window->activateWindow(); // as the window manager does when the box goes
            QTRY_COMPARE(focused(), text("Text1"));
        }
    }

    // Yes, the chosen file, Yes to replacing it, then Ok to the DiskFull warning. The failed save
    // keeps the window open and the listing modified.
    void closingWithYesOnAFullDiskStaysOpen() {
        disk = std::make_unique<scratch::FullDisk>(folder->path() + "/disk");
        if (!disk->mounted())
            QSKIP("a full disk is a small tmpfs, which only root may mount");
        const QByteArray old = "000 42 STO\r\n";
        Write(path("disk/old.lst"), old);
        disk->fill();
        typeFiveSteps();
        // Four answers in order. The DiskFull warning is the fourth dialog, index 3.
        answer({Answer::press(QMessageBox::Yes), Answer::choose(path("disk/old.lst")),
                Answer::press(QMessageBox::Yes), Answer::press(QMessageBox::Ok)});
        click("Cde_Annul");
        QVERIFY(dialogs->allAnswered());
        QVERIFY(dialog(3).text.contains(DiskFull));
        QVERIFY(window->isVisible());
        QVERIFY(modified());
        QCOMPARE(Read(path("disk/old.lst")), old);
    }

    // Save and Open leave nothing unsaved: closing right after asks nothing.
    void closingAfterSaveOrOpenAsksNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("after Save") << "save";
        QTest::newRow("after Open replacing the listing") << "open over";
        QTest::newRow("after Open into an emptied listing") << "open into empty";
    }
    void closingAfterSaveOrOpenAsksNothing() {
        QFETCH(QString, how);
        Write(path("prog.lst"), tenStepsListing());
        typeFiveSteps();
        if (how == "save") {
            clickLine(0);
            // Deleting a line also counts as a change, so Save must clear that state too.
            choose("m1sup"); // a deletion is a change too
            QVERIFY(modified());
            saveAs(path("saved.lst"));
        } else if (how == "open over") {
            // No to the save question discards the typed steps and opens prog.lst.
            answer({Answer::choose(path("prog.lst")), Answer::press(QMessageBox::No)});
            click("Picture1");
            QCOMPARE(shownLines().size(), 10);
        } else {
            // Deletes the five lines one by one. The listing ends empty but still modified.
            for (int left = 5; left > 0; --left) {
                clickLine(0);
                choose("m1sup");
            }
            QVERIFY(modified());
            // The one answer covers only the file dialog. allAnswered below holds only if no save
            // question came.
            open(path("prog.lst"));
            QCOMPARE(shownLines().size(), 10);
        }
        QVERIFY(dialogs->allAnswered());
        // A fresh empty list, so any question on close is recorded and the count is no longer 0.
        answer({});
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(dialogCount(), 0);
    }
};

QTEST_MAIN(FilesTest)
#include "files_window_test.moc"
