// The program from a script, run as a separate process with no display at
// all, against the window's own Open and Save of the same files; and files
// dropped on the window.

#include "windowdriver.h"

#include "app/commandline.h"

#include "dialogs.h"
#include "scratch.h"
#include "watchdog.h"

#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The process's environment, declared for POSIX. ProgramWithBytes copies it for the child, leaving
// out the display variables.
extern char** environ;

namespace {

// What a finished run gave: the exit code, or -1 when the program was killed, ended by a signal,
// or could not start. It also holds both outputs as bytes.
struct Run {
    int status;
    QByteArray out, err;
};

// The program with these arguments, no display in its environment, started
// in `workingFolder` when one is given; its standard output read, or sent to
// `outputFile`.
Run Program(const QStringList& arguments, const QString& outputFile = QString(),
            const QString& workingFolder = QString()) {
    QProcess process;
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Every way Qt could find a display is removed, so a run that succeeds shows that the command
    // works with nothing to show a window on.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VARNIC_EXECUTABLE), arguments);
    // A run that takes longer than 30 seconds is killed and reported with status -1 and "did not
    // finish" as its error. A hung program thus fails the test rather than stalling it.
    if (!process.waitForFinished(30000)) {
        process.kill();
        return {-1, {}, "did not finish"};
    }
    // A crash is reported as -1, never as an exit code that could match the status a row expects.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray Read(const QString& path) {
    return QByteArray::fromStdString(scratch::Read(path.toStdString()));
}

// The program run with arguments given as bytes, as a shell passes them:
// names that are not UTF-8 reach it untouched. Its standard output and error
// go to files in `folder`, so that megabytes of them never fill a pipe.
Run ProgramWithBytes(const std::vector<std::string>& arguments, const std::string& folder,
                     const std::vector<std::string>& environment = {}) {
    // Both output files have fixed names inside the case's own folder. They are removed after the
    // run, so RunCases's check of the folder's files never sees them.
    const std::string out = folder + "/.out", err = folder + "/.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are opened in the child before the program starts, and O_TRUNC clears
    // any earlier run's output.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv[0] is also the file posix_spawn runs, and posix_spawn does not search PATH, so this
    // must be a path.
    std::vector<std::string> strings{VARNIC_EXECUTABLE};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    // These pointers point into `strings`, which is not changed afterwards, so they stay valid
    // until the spawn.
    std::vector<char*> argv;
    for (std::string& argument : strings)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // No display: the command line needs none.
    std::vector<std::string> kept;
    // environ ends with a null pointer, which ends the loop.
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text(*variable);
        if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=") &&
            !text.starts_with("QT_QPA_PLATFORM="))
            kept.emplace_back(text);
    }
    // The caller's variables, such as XDG_CONFIG_HOME, go after the filtered copy of the test's
    // own environment.
    kept.insert(kept.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& variable : kept)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns an error number rather than setting errno. A nonzero value means no
    // child exists to wait for.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {-1, {}, "could not start"};
    int status = 0;
    {
        // The watchdog covers only the wait, and its label uses the first argument, so `arguments`
        // must not be empty.
        const Watchdog watch("the program with " + arguments.front(), std::chrono::seconds(60));
        ::waitpid(pid, &status, 0);
    }
    // WIFEXITED is false for a child ended by a signal, and that child is reported as -1. Both
    // outputs are read before their files are unlinked.
    Run run{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            QByteArray::fromStdString(scratch::Read(out)),
            QByteArray::fromStdString(scratch::Read(err))};
    ::unlink(out.c_str());
    ::unlink(err.c_str());
    return run;
}

// Each UTF-16 unit of the text after a byte-order mark, as a Windows editor
// saves "Unicode" text.
QByteArray Utf16(const QString& text, bool bigEndian) {
    // The byte-order mark comes first: FE FF for big-endian, FF FE for little-endian.
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    // Each UTF-16 unit becomes two bytes in the chosen order. U+2192, for example, is written 92
    // 21 little-endian. A character beyond the BMP is already two units in a QString, so it comes
    // out as four bytes.
    for (const QChar unit : text) {
        const char high = char(unit.unicode() >> 8), low = char(unit.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1}
                           : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

// Bytes to show in a message: control bytes and NULs written out.
QByteArray Printable(const QByteArray& bytes) {
    QByteArray shown;
    // Only the first 300 bytes are shown. A control byte is written in lowercase hex without
    // padding: a CR, 0x0D, becomes \xd. A newline, and any byte from 0x20 up, stays as it is.
    for (const char ch : bytes.left(300))
        shown += (uchar(ch) < 0x20 && ch != '\n') ? "\\x" + QByteArray::number(uchar(ch), 16)
                                                  : QByteArray(1, ch);
    return shown;
}

// A file of the test's folder: its name as bytes, and its content; "<none>"
// for a file that must not be there. Before a run, "-> NAME" makes a
// symbolic link to NAME.
struct FileBytes {
    std::string name;
    QByteArray bytes;
};

// One run of the program: the files of its folder before, its arguments
// ("@" the folder), and all it gives.
struct CommandCase {
    // The row's name, which begins each difference reported for it.
    const char* name;
    std::vector<FileBytes> before;
    std::vector<std::string> arguments; // "@" stands for the test's folder
    int status;
    QByteArray out;               // the standard output, exactly
    std::vector<QByteArray> err;  // lines the standard error holds (none: it is empty)
    std::vector<FileBytes> after; // every file of the folder afterwards
};

// 167,772 lines of 99 characters and LF: just under 16 MiB, as Open takes
// it. Written with CR LF it would pass 16 MiB; only the lines that fit are
// written.
QByteArray NearlySixteenMebibytes(const char* lineEnd, int lines) {
    // A line is 100 bytes with LF, and 167,772 lines make 16,777,200 bytes, 16 under 16 MiB
    // (16,777,216). With CR LF a line is 101 bytes. 166,111 lines make 16,777,211 bytes, while one
    // more line would reach 16,777,312.
    QByteArray line = QByteArray(99, 'x') + lineEnd;
    return line.repeated(lines);
}

// Runs each case in a folder of its own, with its settings looked for only
// there (XDG_CONFIG_HOME is "@/config"); gives every difference found.
QByteArrayList RunCases(const std::vector<CommandCase>& cases) {
    QByteArrayList wrong; // every row is run, and all that differs said
    for (const CommandCase& c : cases) {
        // Each case gets a folder of its own, so the check of the folder's files sees only what
        // that case made.
        const scratch::Folder here;
        const QByteArray at = QByteArray::fromStdString(here.path());
        for (const FileBytes& file : c.before) {
            // Each parent folder of a name such as config/varnic-codes/OrbConv.ini is made,
            // outermost first. A mkdir that fails because the folder is already there is ignored.
            for (auto slash = file.name.find('/'); slash != std::string::npos;
                 slash = file.name.find('/', slash + 1))
                ::mkdir((here / file.name.substr(0, slash)).c_str(), 0755);
            // Content that starts with "-> " makes a symbolic link whose target is the rest of
            // that content, as link.names pointing to p.names. A relative target resolves against
            // the link's own folder.
            if (file.bytes.startsWith("-> "))
                ::symlink(file.bytes.mid(3).constData(), (here / file.name).c_str());
            else
                scratch::Write(here / file.name, file.bytes.toStdString());
        }
        std::vector<std::string> arguments;
        // Each argument is a copy, and only a leading "@" is replaced. "@/codes.txt" becomes the
        // folder's path followed by "/codes.txt".
        for (std::string argument : c.arguments) {
            if (argument.starts_with('@'))
                argument.replace(0, 1, here.path());
            arguments.push_back(argument);
        }
        // Settings are looked for under "@/config" and "@/none" only, and no case makes "none". No
        // settings file of the machine running the test can therefore change the output.
        const Run run = ProgramWithBytes(arguments, here.path(),
                                         {"XDG_CONFIG_HOME=" + here.path() + "/config",
                                          "XDG_CONFIG_DIRS=" + here.path() + "/none"});
        // A failed check adds a line rather than stopping, so every difference of every row is
        // reported in one run. Each message is cut to 160 bytes.
        const auto expect = [&](bool holds, const QByteArray& what) {
            if (!holds)
                wrong << QByteArray(c.name) + ": " + what.left(160);
        };
        expect(run.status == c.status,
               "status " + QByteArray::number(run.status) + ", said " + Printable(run.err));
        // In the expected output, "@" stands for the folder's path, as in the lines of --check
        // that name the file.
        expect(run.out == QByteArray(c.out).replace('@', at),
               "the standard output is " + Printable(run.out));
        // An empty `err` list means the standard error must be empty. Otherwise each listed piece
        // must appear somewhere in it, in any order.
        expect(!c.err.empty() || run.err.isEmpty(), "the standard error is " + Printable(run.err));
        for (QByteArray said : c.err)
            expect(run.err.contains(said.replace('@', at)),
                   "the standard error lacks '" + Printable(said) + "': " + Printable(run.err));
        // The top-level names the row expects are gathered once each:
        // config/varnic-codes/OrbConv.ini adds only "config".
        std::vector<std::string> expected;
        for (const FileBytes& file : c.after) {
            // When the name has no slash, find returns npos and substr takes the whole name.
            const std::string top = file.name.substr(0, file.name.find('/'));
            if (std::find(expected.begin(), expected.end(), top) == expected.end())
                expected.push_back(top);
            expect(QByteArray::fromStdString(scratch::Read(here / file.name)) == file.bytes,
                   QByteArray::fromStdString(file.name) + " differs");
        }
        // The list is sorted and compared as a whole with scratch::Names, so that listing must
        // come in the same sorted order. Any extra file fails the case, such as an output written
        // despite a refused option.
        std::sort(expected.begin(), expected.end());
        expect(scratch::Names(here.path()) == expected, "the folder holds other files");
    }
    return wrong;
}

} // namespace

// Each slot runs with a window opened in a fresh folder, made by init and closed by cleanup.
// path() gives a file of that folder as text. The slots that run the program compare what it gives
// with what the window does with the same files.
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
        // Each row: the input bytes, the first step ("" for none), the exit status expected, and
        // whether text lines make the window warn.
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("firstStep");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("textLines"); // which a code file leaves out, and says
        QTest::newRow("code file") << QByteArray("85\r\n42\r\n05\r\n91\r\n") << "" << 0 << false;
        QTest::newRow("code file from step 100")
            << QByteArray("76\r\n11\r\n42\r\n01\r\n") << "100" << 0 << false;
        QTest::newRow("listing file")
            << QByteArray("010 42 STO\r\n011 05 05 \r\n012 00 0\r\n") << "" << 0 << false;
        QTest::newRow("comments, blank lines, text, Latin-1")
            << QByteArray("// prog\n\n  42 \nnotes caf\xE9\n05\n") << "" << 0 << true;
        // 1003 codes number steps 000 to 1002, so the last three are past 999 and the status is 3.
        QTest::newRow("codes past step 999")
            << QByteArray("85\r\n").repeated(1003) << "" << 3 << false;
    }
    void convertingIsOpenThenSave() {
        QFETCH(QByteArray, input);
        QFETCH(QString, firstStep);
        QFETCH(int, status);
        QFETCH(bool, textLines);
        write(QStringLiteral("in.txt"), input);
        // The first step is set through the window's First-step panel before opening, matching the
        // --first-step given below.
        if (!firstStep.isEmpty()) {
            click("Picture2");
            type("Text3", firstStep);
        }
        DialogAnswers dialogs;
        // Status 3 or text lines make the window show one message, and it is answered with OK.
        if (status == 3 || textLines)
            dialogs.expect({Answer::press(QMessageBox::Ok)}); // lines left out, said
        QVERIFY(window->files().openFile(local(QStringLiteral("in.txt"))));
        QVERIFY(window->files().saveTo(local(QStringLiteral("window.lst"))));
        // A code file that cannot hold all the listing leaves it unsaved.
        QCOMPARE(window->files().saveTo(local(QStringLiteral("window.txt"))), !textLines);
        QVERIFY(dialogs.allAnswered());

        QStringList first;
        if (!firstStep.isEmpty())
            first << QStringLiteral("--first-step") << firstStep;
        // The same input goes through the command line, with the same first step.
        const Run toListing =
            Program(QStringList{"--to-listing", path("in.txt"), "-o", path("cli.lst")} + first);
        QCOMPARE(toListing.status, status);
        QCOMPARE(Read(path("cli.lst")), Read(path("window.lst")));
        const Run toCodes = Program({"--to-codes", path("in.txt"), "-o", path("cli.txt")});
        // Text lines give --to-codes status 3 even when the listing's status is 0, because a code
        // file leaves them out.
        QCOMPARE(toCodes.status, textLines ? 3 : status);
        QCOMPARE(Read(path("cli.txt")), Read(path("window.txt")));
        // Without -o, on the standard output.
        const Run toStandardOutput = Program(QStringList{"--to-listing", path("in.txt")} + first);
        QCOMPARE(toStandardOutput.out, Read(path("window.lst")));
        if (status == 3)
            QVERIFY2(toListing.err.contains("in.txt: line 1001: 85 (past step 999)"),
                     toListing.err.constData());
    }

    // Names that are not UTF-8, UTF-16 files, text lines, inputs at the size
    // limit, options that do not go together: the exit status, every byte
    // of both outputs and of every file of the folder.
    void hostileNamesAndContents() {
        const QByteArray twoSteps = "000 42 STO\r\n001 05 05 \r\n";
        const QByteArray mixed = "hello world\r\n0001 12\r\n000 42 STO\r\n";
        const QByteArray big = NearlySixteenMebibytes("\n", 167772);
        // Both strings name "café.lst" as two different byte strings: é as the single Latin-1 byte
        // E9, and as the UTF-8 pair C3 A9. The rows below check that neither is ever taken for the
        // other.
        const std::string latin1 = "caf\xE9.lst", utf8 = "caf\xC3\xA9.lst";
        const std::vector<CommandCase> cases = {
            {"output named in Latin-1 beside its UTF-8 namesake",
             {{"codes.txt", "42\r\n05\r\n"}, {utf8, "UNRELATED\r\n"}},
             {"--to-listing", "@/codes.txt", "-o", "@/" + latin1},
             0,
             "",
             {},
             {{"codes.txt", "42\r\n05\r\n"}, {utf8, "UNRELATED\r\n"}, {latin1, twoSteps}}},
            {"input named in Latin-1 beside its UTF-8 namesake",
             {{latin1, "000 42 STO\r\n"}, {utf8, "000 85 +  \r\n"}},
             {"--to-codes", "@/" + latin1},
             0,
             "42\r\n",
             {},
             {{latin1, "000 42 STO\r\n"}, {utf8, "000 85 +  \r\n"}}},
            {"a missing Latin-1 name is not its UTF-8 namesake",
             {{utf8, "000 85 +  \r\n"}},
             {"--to-codes", "@/" + latin1},
             1,
             "",
             {"cannot read @/" + QByteArray::fromStdString(latin1) +
              ": There is no such file or folder."},
             {{utf8, "000 85 +  \r\n"}}},
            {"UTF-16LE listing",
             {{"u16.lst", Utf16("000 42 STO\r\n001 05 05 \r\nnotes café\r\n", false)}},
             {"--to-listing", "@/u16.lst"},
             0,
             twoSteps + "notes caf\xE9\r\n",
             {},
             {{"u16.lst", Utf16("000 42 STO\r\n001 05 05 \r\nnotes café\r\n", false)}}},
            {"UTF-16BE code file",
             {{"u16.txt", Utf16("42\n05\n", true)}},
             {"--to-codes", "@/u16.txt"},
             0,
             "42\r\n05\r\n",
             {},
             {{"u16.txt", Utf16("42\n05\n", true)}}},
            {"UTF-16 text beyond Latin-1 kept in UTF-8",
             {{"arrow.lst", Utf16(QStringLiteral("\u2192 42\r\n42\r\n"), false)}},
             {"--to-listing", "@/arrow.lst"},
             0,
             "\xE2\x86\x92 42\r\n001 42 STO\r\n",
             {},
             {{"arrow.lst", Utf16(QStringLiteral("\u2192 42\r\n42\r\n"), false)}}},
            {"text lines are left out of a code file, and said",
             {{"mixed.lst", mixed}},
             {"--to-codes", "@/mixed.lst"},
             3,
             "42\r\n",
             {"mixed.lst: line 1: hello world (not a step)",
              "mixed.lst: line 2: 0001 12 (not a step)"},
             {{"mixed.lst", mixed}}},
            {"--check lists the text lines",
             {{"mixed.lst", mixed}},
             {"--check", "@/mixed.lst"},
             3,
             "@/mixed.lst: line 1: hello world (not a step)\n"
             "@/mixed.lst: line 2: 0001 12 (not a step)\n",
             {},
             {{"mixed.lst", mixed}}},
            {"a listing of 16 MiB with LF gives no file over 16 MiB",
             {{"big.lst", big}},
             {"--to-listing", "@/big.lst", "-o", "@/out.lst"},
             3,
             "",
             {"big.lst: line 166112: " + QByteArray(60, 'x') +
              "... (the listing would pass 16 MiB)"},
             {{"big.lst", big}, {"out.lst", NearlySixteenMebibytes("\r\n", 166111)}}},
            {"a file one byte over 16 MiB",
             {{"over.lst", QByteArray(16 * 1024 * 1024 + 1, '\n')}},
             {"--check", "@/over.lst"},
             1,
             "",
             {"It is larger than 16 MiB"},
             {{"over.lst", QByteArray(16 * 1024 * 1024 + 1, '\n')}}},
            {"--first-step renumbers a listing",
             {{"a.lst", twoSteps}},
             {"--to-listing", "@/a.lst", "--first-step", "100"},
             0,
             "100 42 STO\r\n101 05 05 \r\n",
             {},
             {{"a.lst", twoSteps}}},
            {"--first-step that would pass 999",
             {{"a.lst", twoSteps}},
             {"--to-listing", "@/a.lst", "-o", "@/out.lst", "--first-step", "999"},
             2,
             "",
             {"--first-step 999 would number the steps past 999"},
             {{"a.lst", twoSteps}}},
            {"-o given twice",
             {{"a.lst", twoSteps}},
             {"--to-listing", "@/a.lst", "-o", "@/x.lst", "-o", "@/y.lst"},
             2,
             "",
             {"-o is given twice"},
             {{"a.lst", twoSteps}}},
            {"--first-step given twice",
             {{"a.lst", twoSteps}},
             {"--to-listing", "@/a.lst", "--first-step", "100", "--first-step=200"},
             2,
             "",
             {"--first-step is given twice"},
             {{"a.lst", twoSteps}}},
            {"the command given twice",
             {{"a.lst", twoSteps}},
             {"--to-codes", "@/a.lst", "--to-codes", "@/a.lst"},
             2,
             "",
             {"--to-codes is given twice"},
             {{"a.lst", twoSteps}}},
            {"--pdf onto its own input",
             {{"a.lst", twoSteps}},
             {"--pdf", "@/a.lst", "-o", "@/./a.lst"},
             2,
             "",
             {"the output is the input"},
             {{"a.lst", twoSteps}}},
            {"--to-names onto its own input",
             {{"a.lst", twoSteps}},
             {"--to-names", "@/a.lst", "-o", "@/a.lst"},
             2,
             "",
             {"the output is the input: --to-names would write over it"},
             {{"a.lst", twoSteps}}},
            {"--from-names onto its own input, by another name",
             {{"p.names", "STO 01\n"}, {"link.names", "-> p.names"}},
             {"--from-names", "@/p.names", "-o", "@/link.names"},
             2,
             "",
             {"the output is the input: --from-names would write over it"},
             {{"p.names", "STO 01\n"}, {"link.names", "STO 01\n"}}},
            {"--to-listing onto its own input",
             {{"a.lst", twoSteps}},
             {"--to-listing", "@/a.lst", "-o", "@/a.lst"},
             2,
             "",
             {"the output is the input"},
             {{"a.lst", twoSteps}}},
            {"--to-codes onto its own input",
             {{"a.txt", "42\r\n"}},
             {"--to-codes", "@/a.txt", "-o", "@/a.txt"},
             2,
             "",
             {"the output is the input"},
             {{"a.txt", "42\r\n"}}},
            {"a window option beside a command",
             {{"a.lst", twoSteps}},
             {"--to-codes", "@/a.lst", "-platform", "offscreen"},
             2,
             "",
             {"-platform is an option of the window"},
             {{"a.lst", twoSteps}}},
        };
        // Every row runs before the test fails, and each difference is printed as a warning of its
        // own.
        const QByteArrayList wrong = RunCases(cases);
        for (const QByteArray& difference : wrong)
            qWarning("%s", difference.constData());
        QVERIFY2(wrong.isEmpty(), "the rows above differ");
    }

    // Programs written by their key names, to a listing or a code file and
    // back; a name no key has, or two share, writes nothing.
    void namesBothWays() {
        // Several names go on one line, and a // comment is dropped. Each name becomes one step:
        // STO 01 gives steps 002 42 STO and 003 01 01 after LBL A.
        const QByteArray names = "LBL A STO 01 // store\nRCL 01 R/S\n";
        const QByteArray listing = "000 76 LBL\r\n001 11 A  \r\n002 42 STO\r\n003 01 01 \r\n"
                                   "004 43 RCL\r\n005 01 01 \r\n006 91 R/S\r\n";
        const QByteArray refused = "LBL A\nSTO foo 01 bar\n";
        // These settings give code 11 the name STO, the name code 42 already has, so STO names two
        // keys.
        const QByteArray shared = "[Language]\nV11=STO\n";
        // 1001 STO names make steps 000 to 1000. The last one starts at column 4 × 1000 + 1 = 4001
        // and is past 999, so only 1000 codes are written.
        const QByteArray tooMany = QByteArray("STO ").repeated(1001);
        // 4,190,000 names of 4 bytes make 16,760,000 bytes. The 1001st name starts at column 4001
        // and the 40th past 999 at 4001 + 39 × 4 = 4157, the last one said. The rest are counted
        // as 4,190,000 − 1000 − 40 more.
        const QByteArray millions = QByteArray("STO ").repeated(4'190'000); // under 16 MiB
        // "LBL A STO " is 10 characters, so the long word starts at column 11. It is quoted by its
        // first 60 characters and "...".
        const QByteArray word = "LBL A STO " + QByteArray(1'000'000, 'x');
        // Lines that names cannot carry: a line that is not a step, and steps that hold text after
        // the name or a name that would read back as another code.
        const QByteArray textLines = "000 42 STO\r\nmy routine // note\r\n"
                                     "001 76 LBL  start here\r\n002 00 0\r\n";
        const std::vector<CommandCase> cases = {
            {"to a listing",
             {{"names.txt", names}},
             {"--from-names", "@/names.txt"},
             0,
             listing,
             {},
             {{"names.txt", names}}},
            {"to a code file",
             {{"names.txt", names}},
             {"--from-names", "@/names.txt", "-o", "@/prog.txt"},
             0,
             "",
             {},
             {{"names.txt", names}, {"prog.txt", "76\r\n11\r\n42\r\n01\r\n43\r\n01\r\n91\r\n"}}},
            {"from step 100",
             {{"names.txt", "STO 01\n"}},
             {"--from-names", "@/names.txt", "--first-step", "100"},
             0,
             "100 42 STO\r\n101 01 01 \r\n",
             {},
             {{"names.txt", "STO 01\n"}}},
            {"names no key has",
             {{"names.txt", refused}},
             {"--from-names", "@/names.txt", "-o", "@/out.lst"},
             3,
             "",
             {"names.txt: line 2, column 5: foo (no key has this name)",
              "names.txt: line 2, column 12: bar (no key has this name)"},
             {{"names.txt", refused}}},
            {"a name two keys share",
             {{"names.txt", "LBL STO\n"}, {"config/varnic-codes/OrbConv.ini", shared}},
             {"--from-names", "@/names.txt"},
             3,
             "",
             {"names.txt: line 1, column 5: STO (codes 11, 42 share this name)"},
             {{"names.txt", "LBL STO\n"}, {"config/varnic-codes/OrbConv.ini", shared}}},
            {"steps past 999",
             {{"names.txt", tooMany}},
             {"--from-names", "@/names.txt", "-o", "@/out.txt"},
             3,
             "",
             {"names.txt: line 1, column 4001: STO (past step 999)"},
             {{"names.txt", tooMany}, {"out.txt", QByteArray("42\r\n").repeated(1000)}}},
            {"millions of steps past 999: a few dozen said, and how many more",
             {{"names.txt", millions}},
             {"--from-names", "@/names.txt", "-o", "@/out.txt"},
             3,
             "",
             {"names.txt: line 1, column 4157: STO (past step 999)",
              "\n... and " + QByteArray::number(millions.size() / 4 - 1000 - 40) + " more\n"},
             {{"names.txt", millions}, {"out.txt", QByteArray("42\r\n").repeated(1000)}}},
            {"a word of a megabyte is quoted short",
             {{"names.txt", word}},
             {"--from-names", "@/names.txt"},
             3,
             "",
             {"names.txt: line 1, column 11: " + QByteArray(60, 'x') + "... (no key has this name)"},
             {{"names.txt", word}}},
            {"a byte-order mark is dropped",
             {{"names.txt", "\xEF\xBB\xBF" + names}},
             {"--from-names", "@/names.txt"},
             0,
             listing,
             {},
             {{"names.txt", "\xEF\xBB\xBF" + names}}},
            {"the first step of a listing line",
             {{"names.txt", "100 76 LBL\nA\n"}},
             {"--from-names", "@/names.txt"},
             0,
             "100 76 LBL\r\n101 11 A  \r\n",
             {},
             {{"names.txt", "100 76 LBL\nA\n"}}},
            {"the names of a listing",
             {{"a.lst", "100 42 STO\r\n101 05 05 \r\n102 85 +  \r\n"}},
             {"--to-names", "@/a.lst"},
             0,
             "100 42 STO\r\n05\r\n+\r\n",
             {},
             {{"a.lst", "100 42 STO\r\n101 05 05 \r\n102 85 +  \r\n"}}},
            {"what names cannot carry is said",
             {{"a.lst", textLines}},
             {"--to-names", "@/a.lst", "-o", "@/a.names"},
             3,
             "",
             {"a.lst: line 2: my routine // note (not a step)",
              "a.lst: line 3: 001 76 LBL  start here (would come back otherwise from names)",
              "a.lst: line 4: 002 00 0 (would come back otherwise from names)"},
             {{"a.lst", textLines},
              {"a.names", "STO\r\n// my routine // note\r\nLBL // start here\r\n0\r\n"}}},
            {"a name that reads as another code is written as its code",
             {{"a.lst", "000 24 05 \r\n001 85 +  \r\n"},
              {"config/varnic-codes/OrbConv.ini", "[Language]\nV24=05\n"}},
             {"--to-names", "@/a.lst"},
             0,
             "24\r\n+\r\n",
             {},
             {{"a.lst", "000 24 05 \r\n001 85 +  \r\n"},
              {"config/varnic-codes/OrbConv.ini", "[Language]\nV24=05\n"}}},
        };
        // As with the rows above: all run first, and each difference is printed.
        const QByteArrayList wrong = RunCases(cases);
        for (const QByteArray& difference : wrong)
            qWarning("%s", difference.constData());
        QVERIFY2(wrong.isEmpty(), "the rows above differ");
    }

    // Qt's own window options go to the window; any option of the program's
    // makes it work without one.
    void windowOptionsStartTheWindow_data() {
        // Each row: the arguments after the program's name, whether they start the window, and the
        // name of the file it would open ("" for none).
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<bool>("window");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("a file") << QByteArrayList{"prog.lst"} << true << QByteArray("prog.lst");
        QTest::newRow("-platform offscreen FILE")
            << QByteArrayList{"-platform", "offscreen", "prog.lst"} << true
            << QByteArray("prog.lst");
        QTest::newRow("-style=fusion --reverse")
            << QByteArrayList{"-style=fusion", "--reverse"} << true << QByteArray();
        QTest::newRow("a Latin-1 name") << QByteArrayList{"-style", "fusion", "caf\xE9.lst"} << true
                                        << QByteArray("caf\xE9.lst");
        QTest::newRow("a command")
            << QByteArrayList{"--to-codes", "a.lst"} << false << QByteArray();
        QTest::newRow("an unknown option")
            << QByteArrayList{"--frobnicate"} << false << QByteArray();
        QTest::newRow("two files") << QByteArrayList{"a.lst", "b.lst"} << false << QByteArray();
    }
    void windowOptionsStartTheWindow() {
        QFETCH(QByteArrayList, arguments);
        QFETCH(bool, window);
        QFETCH(QByteArray, file);
        // The program's name comes first, as a real main receives it, so argc counts it.
        arguments.prepend("VarnicCodes");
        std::vector<char*> argv;
        // The pointers point into the QByteArrays of `arguments`, which stay unchanged for the
        // rest of the test.
        for (QByteArray& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int argc = int(arguments.size());
        QCOMPARE(commandline::WantsNoWindow(argc, argv.data()), !window);
        if (!window)
            return;
        const files::FilePath opened = commandline::FileToOpen(argc, argv.data());
        // Only the last part of the path is compared, as bytes, so a Latin-1 name must come back
        // byte for byte.
        QCOMPARE(QByteArray(opened.fileName().data(), qsizetype(opened.fileName().size())), file);
        // A file given must come back as an absolute path.
        QVERIFY(file.isEmpty() || opened.local().starts_with('/'));
    }

    void checkListsWhatOpenWouldLeaveOut() {
        write(QStringLiteral("codes.txt"),
              QByteArray("ab\r\n") + QByteArray("85\r\n").repeated(1001));
        const Run run = Program({"--check", path("codes.txt")});
        QCOMPARE(run.status, 3);
        // --check writes what Open would leave out on the standard output, one finding per line.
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
        // In both the arguments and the expected message, "@" stands for the window's folder.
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
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("a listing converted") << QStringList{"--to-codes", "@/in.txt"};
        QTest::newRow("the lines left out") << QStringList{"--check", "@/in.txt"};
        QTest::newRow("the help") << QStringList{"--help"};
        QTest::newRow("the version") << QStringList{"--version"};
    }
    void aFullStandardOutputIsSaid() {
        QFETCH(QStringList, arguments);
        // On Linux, /dev/full opens for writing, but every write fails with ENOSPC.
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("this system has no /dev/full");
        write(QStringLiteral("in.txt"), "42\r\nab\r\n");
        arguments.replaceInStrings(QStringLiteral("@"), QString::fromStdString(folder->path()));
        // QProcess sends only the standard output to /dev/full. The standard error still comes
        // back to be read.
        const Run run = Program(arguments, QStringLiteral("/dev/full"));
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("cannot write the standard output: The disk is full."),
                 run.err.constData());
    }

    void helpAndVersion() {
        const Run help = Program({"--help"});
        QCOMPARE(help.status, 0);
        for (const char* option : {"--to-listing", "--to-codes", "--from-names", "--to-names",
                                   "--check", "--pdf", "-o", "--first-step", "--version"})
            QVERIFY2(help.out.contains(option), option);
        const Run all = Program({"--help-all"});
        QCOMPARE(all.status, 0);
        for (const char* option : {"--to-listing", "-platform", "-style"})
            QVERIFY2(all.out.contains(option), option);
        const Run version = Program({"--version"});
        QCOMPARE(version.status, 0);
        // The version is compared exactly, with the program's name and the trailing newline.
        QCOMPARE(version.out, QByteArray("VarnicCodes 2019.10.08\n"));
    }

    // The help ends with the settings file that was read, or with every
    // place one was looked for, in order.
    void helpSaysWhichSettingsFileIsRead() {
        const scratch::Folder here;
        // XDG_CONFIG_DIRS lists two folders separated by ":", and they are looked in after
        // XDG_CONFIG_HOME. None of the three exists yet.
        const std::vector<std::string> places{"XDG_CONFIG_HOME=" + here / "home",
                                              "XDG_CONFIG_DIRS=" + here / "a" + ':' + here / "b"};
        const Run none = ProgramWithBytes({"--help"}, here.path(), places);
        QCOMPARE(none.status, 0);
        const QByteArray searched = QByteArray::fromStdString(
            "  " + here / "home/varnic-codes/OrbConv.ini\n" + "  " +
            here / "a/varnic-codes/OrbConv.ini\n" + "  " + here / "b/varnic-codes/OrbConv.ini\n");
        QVERIFY2(none.out.contains("Settings file: none; looked for, in this order, as\n"),
                 none.out.constData());
        QVERIFY2(none.out.contains(searched), none.out.constData());

        ::mkdir((here / "b").c_str(), 0755);
        ::mkdir((here / "b/varnic-codes").c_str(), 0755);
        // The settings file is placed only in the last folder looked in, so finding it there shows
        // that the whole order was followed.
        scratch::Write(here / "b/varnic-codes/OrbConv.ini", "[Language]\n");
        const Run found = ProgramWithBytes({"--help"}, here.path(), places);
        QVERIFY2(found.out.contains(QByteArray::fromStdString(
                     "Settings file read: " + here / "b/varnic-codes/OrbConv.ini\n")),
                 found.out.constData());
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
        // 1000 lines, numbered 000 to 999, are enough for at least two pages.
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
        // The trailing blanks of a line such as "000 85 +  " may be lost when the text is taken
        // from the PDF, so the trimmed line is looked for.
        for (const QString& line : lines)
            QVERIFY2(shown.contains(line.trimmed()), qPrintable(line));
        QVERIFY(shown.contains(QStringLiteral("prog.lst")));
        // Each "page " found is taken as one page's footer. With 20 pages, both "page 1 / 20" and
        // "page 20 / 20" must be there.
        const int pages = shown.count(QStringLiteral("page "));
        QVERIFY(pages >= 2);
        QVERIFY(shown.contains(QStringLiteral("page 1 / %1").arg(pages)));
        QVERIFY(shown.contains(QStringLiteral("page %1 / %1").arg(pages)));
    }

    // The program, and the window's module it loads, take their libraries
    // from the system's folders only: started in a folder that holds files
    // named as those libraries (a download folder, a shared folder), it
    // loads none of them.
    void librariesAreNeverTakenFromTheCurrentFolder_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("made"); // the file the command writes, or none
        QTest::newRow("the program's own") << QStringList{"--to-codes", "@/prog.lst"} << "";
        QTest::newRow("the window module's")
            << QStringList{"--pdf", "@/prog.lst", "-o", "@/prog.pdf"} << "prog.pdf";
    }
    void librariesAreNeverTakenFromTheCurrentFolder() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, made);
        write(QStringLiteral("prog.lst"), "000 42 STO\r\n");
        const QString planted = path(QStringLiteral("planted"));
        QVERIFY(QDir().mkpath(planted));
        // These are empty files named after the C++ runtime, C, maths and Qt libraries. A loader
        // that took one of them from the working folder would fail to load it, and the program
        // would not run.
        for (const char* library : {"libstdc++.so.6", "libgcc_s.so.1", "libc.so.6", "libm.so.6",
                                    "libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6"}) {
            QFile file(planted + u'/' + QLatin1String(library));
            QVERIFY(file.open(QIODevice::WriteOnly)); // empty: a loader that takes it fails
        }
        arguments.replaceInStrings(QStringLiteral("@"), QString::fromStdString(folder->path()));
        // The program starts with the planted folder as its working folder.
        const Run run = Program(arguments, QString(), planted);
        QVERIFY2(run.status == 0, run.err.constData());
        // --pdf loads the window's module, and a PDF file begins with "%PDF".
        if (!made.isEmpty())
            QVERIFY(Read(path(made)).startsWith("%PDF"));
        else
            QCOMPARE(run.out, QByteArray("42\r\n"));
    }

    // A file dropped on the window opens as the Open button would; anything
    // else is refused.
    void aDroppedFileOpens() {
        write(QStringLiteral("dropped.lst"), "000 42 STO\r\n001 05 05 \r\n");
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(path(QStringLiteral("dropped.lst")))});
        // A drag must be accepted on entering before Qt lets a drop follow. Here both events are
        // sent straight to the window.
        QDragEnterEvent enter(QPoint(50, 100), Qt::CopyAction, &files, Qt::LeftButton, {});
        QApplication::sendEvent(window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 100), Qt::CopyAction, &files, Qt::LeftButton, {});
        QApplication::sendEvent(window, &drop);
        QCOMPARE(shownLines(), (QStringList{"000 42 STO", "001 05 05 "}));
        // A file opened by a drop leaves the listing unmodified, as Open does.
        QVERIFY(!modified());

        QMimeData words;
        // Plain text carries no URL of a file, so the drag is refused.
        words.setText(QStringLiteral("42"));
        QDragEnterEvent refused(QPoint(50, 100), Qt::CopyAction, &words, Qt::LeftButton, {});
        QApplication::sendEvent(window, &refused);
        QVERIFY(!refused.isAccepted());
    }
};

// QTEST_MAIN supplies the main that makes the QApplication the window needs and runs every private
// slot in turn.
QTEST_MAIN(CommandLineTest)
#include "cli_window_test.moc"
