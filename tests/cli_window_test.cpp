// The program from a script, run as a separate process with no display at
// all, against the window's own Open and Save of the same files; and files
// dropped on the window.

#include "windowdriver.h"

#include "dialogs.h"
#include "scratch.h"

#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace {

struct Run {
    int status;
    QByteArray out, err;
};

// The program with these arguments, no display in its environment; its
// standard output read, or sent to `outputFile`.
Run Program(const QStringList& arguments, const QString& outputFile = QString()) {
    QProcess process;
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VARNIC_EXECUTABLE), arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        return {-1, {}, "did not finish"};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray Read(const QString& path) {
    return QByteArray::fromStdString(scratch::Read(path.toStdString()));
}

} // namespace

class CommandLineTest : public FileWindowDriver {
    Q_OBJECT

    void write(const QString& name, const QByteArray& bytes) {
        scratch::Write(path(name).toStdString(), bytes.toStdString());
    }

private slots:
    void init() { openWindowInFolder(); }
    void cleanup() { closeWindowAndFolder(); }

    // Converting a file gives, byte for byte, what the window saves after
    // opening it into an empty listing.
    void convertingIsOpenThenSave_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("firstStep");
        QTest::addColumn<int>("status");
        QTest::newRow("code file") << QByteArray("85\r\n42\r\n05\r\n91\r\n") << "" << 0;
        QTest::newRow("code file from step 100")
            << QByteArray("76\r\n11\r\n42\r\n01\r\n") << "100" << 0;
        QTest::newRow("listing file")
            << QByteArray("010 42 STO\r\n011 05 05 \r\n012 00 0\r\n") << "" << 0;
        QTest::newRow("comments, blank lines, text, Latin-1")
            << QByteArray("// prog\n\n  42 \nnotes caf\xE9\n05\n") << "" << 0;
        QTest::newRow("codes past step 999") << QByteArray("85\r\n").repeated(1003) << "" << 3;
    }
    void convertingIsOpenThenSave() {
        QFETCH(QByteArray, input);
        QFETCH(QString, firstStep);
        QFETCH(int, status);
        write(QStringLiteral("in.txt"), input);
        if (!firstStep.isEmpty()) {
            click("Picture2");
            type("Text3", firstStep);
        }
        DialogAnswers dialogs;
        if (status == 3)
            dialogs.expect({Answer::press(QMessageBox::Ok)}); // lines left out, said
        QVERIFY(window->files().openFile(path(QStringLiteral("in.txt"))));
        QVERIFY(window->files().saveTo(path(QStringLiteral("window.lst"))));
        QVERIFY(window->files().saveTo(path(QStringLiteral("window.txt"))));
        QVERIFY(dialogs.allAnswered());

        QStringList first;
        if (!firstStep.isEmpty())
            first << QStringLiteral("--first-step") << firstStep;
        const Run toListing =
            Program(QStringList{"--to-listing", path("in.txt"), "-o", path("cli.lst")} + first);
        QCOMPARE(toListing.status, status);
        QCOMPARE(Read(path("cli.lst")), Read(path("window.lst")));
        const Run toCodes = Program({"--to-codes", path("in.txt"), "-o", path("cli.txt")});
        QCOMPARE(toCodes.status, status);
        QCOMPARE(Read(path("cli.txt")), Read(path("window.txt")));
        // Without -o, on the standard output.
        const Run toStandardOutput = Program(QStringList{"--to-listing", path("in.txt")} + first);
        QCOMPARE(toStandardOutput.out, Read(path("window.lst")));
        if (status == 3)
            QVERIFY2(toListing.err.contains("in.txt: line 1001: 85 (past step 999)"),
                     toListing.err.constData());
    }

    void checkListsWhatOpenWouldLeaveOut() {
        write(QStringLiteral("codes.txt"),
              QByteArray("ab\r\n") + QByteArray("85\r\n").repeated(1001));
        const Run run = Program({"--check", path("codes.txt")});
        QCOMPARE(run.status, 3);
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].endsWith("codes.txt: line 1: ab (not a code)"), lines[0].constData());
        QVERIFY2(lines[1].endsWith("codes.txt: line 1002: 85 (past step 999)"),
                 lines[1].constData());
        write(QStringLiteral("fine.txt"), "85\r\n42\r\n");
        const Run fine = Program({"--check", path("fine.txt")});
        QCOMPARE(fine.status, 0);
        QCOMPARE(fine.out, QByteArray());
    }

    void mistakesAreSaid_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::newRow("missing file") << QStringList{"--to-codes", "@/none.lst"} << 1
                                      << "cannot read @/none.lst: There is no such file or folder.";
        QTest::newRow("output in a missing folder")
            << QStringList{"--to-codes", "@/in.lst", "-o", "@/none/out.txt"} << 1
            << "cannot write @/none/out.txt: There is no such file or folder.";
        QTest::newRow("a folder to read")
            << QStringList{"--check", "@"} << 1 << "It is not a regular file.";
        QTest::newRow("no command")
            << QStringList{"-o", "@/out.txt"} << 2 << "give one of --to-listing";
        QTest::newRow("two commands")
            << QStringList{"--to-codes", "@/in.lst", "--check", "@/in.lst"} << 2
            << "give one of --to-listing";
        QTest::newRow("no value") << QStringList{"--to-listing"} << 2 << "Missing value";
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << "Unknown option";
        QTest::newRow("PDF without -o")
            << QStringList{"--pdf", "@/in.lst"} << 2 << "--pdf needs -o OUT";
        QTest::newRow("first step of letters")
            << QStringList{"--to-listing", "@/in.lst", "--first-step", "1a"} << 2
            << "--first-step takes one to three digits";
        QTest::newRow("first step without --to-listing")
            << QStringList{"--to-codes", "@/in.lst", "--first-step", "100"} << 2
            << "--first-step goes with --to-listing";
    }
    void mistakesAreSaid() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, said);
        write(QStringLiteral("in.lst"), "000 42 STO\r\n");
        const QString here = QString::fromStdString(folder->path());
        for (QString& argument : arguments)
            argument.replace(u'@', here);
        const Run run = Program(arguments);
        QCOMPARE(run.status, status);
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(said.replace(u'@', here)),
                 run.err.constData());
        QCOMPARE(run.out, QByteArray());
    }

    // Output that cannot be written is said, wherever it was to go.
    void aFullStandardOutputIsSaid_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("a listing converted") << "--to-codes";
        QTest::newRow("the lines left out") << "--check";
    }
    void aFullStandardOutputIsSaid() {
        QFETCH(QString, command);
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("this system has no /dev/full");
        write(QStringLiteral("in.txt"), "42\r\nab\r\n");
        const Run run = Program({command, path("in.txt")}, QStringLiteral("/dev/full"));
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("cannot write the standard output: The disk is full."),
                 run.err.constData());
    }

    void helpAndVersion() {
        const Run help = Program({"--help"});
        QCOMPARE(help.status, 0);
        for (const char* option :
             {"--to-listing", "--to-codes", "--check", "--pdf", "-o", "--first-step", "--version"})
            QVERIFY2(help.out.contains(option), option);
        const Run version = Program({"--version"});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, QByteArray("VarnicCodes 2019.10.08\n"));
    }

    // The PDF holds every line, the file's name, the date, and its pages
    // numbered "page N / M"; the options may be written either way.
    void printsToAPdf_data() {
        QTest::addColumn<bool>("joined"); // --pdf=IN --output=OUT
        QTest::newRow("--pdf IN -o OUT") << false;
        QTest::newRow("--pdf=IN --output=OUT") << true;
    }
    void printsToAPdf() {
        QFETCH(bool, joined);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QByteArray listing;
        QStringList lines;
        for (int n = 0; n < 1000; ++n) {
            const QString line = QString::number(n).rightJustified(3, u'0') + " 85 +  ";
            lines << line;
            listing += line.toLatin1() + "\r\n";
        }
        write(QStringLiteral("prog.lst"), listing);
        const Run run = Program(
            joined ? QStringList{"--pdf=" + path("prog.lst"), "--output=" + path("prog.pdf")}
                   : QStringList{"--pdf", path("prog.lst"), "-o", path("prog.pdf")});
        QCOMPARE(run.status, 0);
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), path("prog.pdf"), QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString shown = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& line : lines)
            QVERIFY2(shown.contains(line.trimmed()), qPrintable(line));
        QVERIFY(shown.contains(QStringLiteral("prog.lst")));
        const int pages = shown.count(QStringLiteral("page "));
        QVERIFY(pages >= 2);
        QVERIFY(shown.contains(QStringLiteral("page 1 / %1").arg(pages)));
        QVERIFY(shown.contains(QStringLiteral("page %1 / %1").arg(pages)));
    }

    // A file dropped on the window opens as the Open button would; anything
    // else is refused.
    void aDroppedFileOpens() {
        write(QStringLiteral("dropped.lst"), "000 42 STO\r\n001 05 05 \r\n");
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(path(QStringLiteral("dropped.lst")))});
        QDragEnterEvent enter(QPoint(50, 100), Qt::CopyAction, &files, Qt::LeftButton, {});
        QApplication::sendEvent(window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 100), Qt::CopyAction, &files, Qt::LeftButton, {});
        QApplication::sendEvent(window, &drop);
        QCOMPARE(shownLines(), (QStringList{"000 42 STO", "001 05 05 "}));
        QVERIFY(!modified());

        QMimeData words;
        words.setText(QStringLiteral("42"));
        QDragEnterEvent refused(QPoint(50, 100), Qt::CopyAction, &words, Qt::LeftButton, {});
        QApplication::sendEvent(window, &refused);
        QVERIFY(!refused.isAccepted());
    }
};

QTEST_MAIN(CommandLineTest)
#include "cli_window_test.moc"
