// Nothing lost when the editor dies, or when its file changes under it: the
// listing kept while it changes, offered back after the window died, the
// file changed on disk behind the editor, the same file in two windows.
// Where a window must die, it is a real process: this test program started
// again as a child, and killed with SIGKILL.

#include "windowdriver.h"

#include "dialogs.h"
#include "core/state/recoveryfolder.h"
#include "editing/stepeditor.h"
#include "filecommands/recoverykeeper.h"
#include "scratch.h"
#include "watchdog.h"

#include <QClipboard>
#include <QLabel>
#include <QProcess>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

using Clock = std::chrono::steady_clock;

// ---- The child: a window in a process of its own ---------------------------

// --child STATE CODES [FILE]: opens FILE if given, types CODES, waits until
// they are kept, says "ready", then runs until it is killed.
int RunChild(char** argv, bool withFile) {
    Orbcodes window;
    window.show();
    if (withFile)
        window.files().openFile(files::FilePath(argv[4]));
    QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("Text1")),
                     QString::fromLatin1(argv[3]));
    window.files().recovery().flush();
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}

// --typing STATE FILE: types a step every few milliseconds, pastes a few
// lines now and then and saves to FILE now and then, and after each of these
// tells the time and how many lines the listing holds, until it is killed.
int RunTypist(char** argv) {
    Orbcodes window;
    window.show();
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
    const files::FilePath file(argv[3]);
    int action = 0;
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        ++action;
        if (action % 29 == 0) {
            QApplication::clipboard()->setText(QStringLiteral("// pasted\n85\n95\nnotes\n"));
            window.steps().pasteLines();
        } else if (action % 41 == 0) {
            if (window.files().saveTo(file))
                window.steps().history().markSaved();
        } else {
            QTest::keyClicks(box, QStringLiteral("42"));
        }
        const auto now = Clock::now().time_since_epoch();
        std::printf("%lld %d\n", static_cast<long long>(std::chrono::nanoseconds(now).count()),
                    window.program().count());
        std::fflush(stdout);
    });
    typist.start(15);
    return QApplication::exec();
}

// A window of its own process, in the given state folder.
class ChildWindow {
public:
    explicit ChildWindow(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), arguments);
    }
    ~ChildWindow() { kill(); }

    // Until it says it is ready, within a bound.
    bool ready() {
        while (!process.canReadLine())
            if (!process.waitForReadyRead(20000))
                return false;
        return process.readLine().trimmed() == "ready";
    }
    QProcess& child() { return process; }
    // SIGKILL: no handler runs, nothing is cleaned up.
    void kill() {
        if (process.state() == QProcess::NotRunning)
            return;
        process.kill();
        process.waitForFinished(20000);
    }

private:
    QProcess process;
};

files::RecoveryRead ReadKept(const files::FilePath& path) {
    const files::ReadResult file =
        files::ReadRegularFile(path, files::MaxRecoveryBytes, files::Oversize::Refuse);
    return file.error ? files::RecoveryRead{{}, files::RecoveryDamage::Empty}
                      : files::ReadRecovery(file.bytes);
}

std::vector<std::string> WithSuffix(const std::string& folder, std::string_view suffix) {
    std::vector<std::string> found;
    for (const std::string& name : scratch::Names(folder))
        if (name.ends_with(suffix))
            found.push_back(name);
    return found;
}

// How many lines a listing file holds.
std::size_t LinesIn(const std::string& path) {
    const std::string bytes = scratch::Read(path);
    return bytes == "<unreadable>" ? 0 : std::size_t(std::count(bytes.begin(), bytes.end(), '\n'));
}

} // namespace

class RecoveryTest : public FileWindowDriver {
    Q_OBJECT

    std::unique_ptr<scratch::Folder> state; // this test's state folder

    std::string statePath() const { return state->path() + "/varnic-codes"; }
    QStringList child(const QString& codes, const QString& file = QString()) const {
        QStringList arguments{QStringLiteral("--child"), QString::fromStdString(state->path()),
                              codes};
        if (!file.isEmpty())
            arguments << file;
        return arguments;
    }
    // A window that typed `codes` (after opening `file`) and died.
    void deadWindow(const QString& codes, const QString& file = QString()) {
        ChildWindow dying(child(codes, file));
        QVERIFY(dying.ready());
        dying.kill();
    }
    std::vector<std::string> recoveryFiles() const { return WithSuffix(statePath(), ".recovery"); }

private slots:
    void init() {
        state = std::make_unique<scratch::Folder>();
        qputenv("XDG_STATE_HOME", QByteArray::fromStdString(state->path()));
        openWindowInFolder();
    }
    void cleanup() {
        closeWindowAndFolder();
        state.reset();
    }

    // Within about a second of a change the listing is in the recovery file;
    // it goes once nothing is unsaved, and when the window closes.
    void theListingIsKeptWhileItChanges() {
        RecoveryKeeper& keeper = window->files().recovery();
        const auto kept = [&] { return ReadKept(keeper.path()); };
        type("Text1", QStringLiteral("4205"));
        QTRY_VERIFY_WITH_TIMEOUT(kept() && kept().state.lines == window->program().lines, 2000);
        QCOMPARE(kept().state.firstStep, std::string("000"));
        QVERIFY(kept().state.modified);
        QCOMPARE(kept().state.fileName, std::string());

        DialogAnswers dialogs({Answer::choose(path(QStringLiteral("prog.lst")))});
        click("Cde_Valid");
        QVERIFY(dialogs.allAnswered());
        // Gone as Save is done: a kill from now on offers nothing back.
        QVERIFY(recoveryFiles().empty());

        type("Text1", QStringLiteral("85"));
        QTRY_VERIFY_WITH_TIMEOUT(kept() && kept().state.lines.size() == 3, 2000);
        QCOMPARE(QString::fromStdString(kept().state.fileName), path(QStringLiteral("prog.lst")));
        window->activateWindow(); // as it is again once the dialog has gone
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(text("Text1"), Qt::Key_Z, Qt::ControlModifier); // back to what was saved
        QVERIFY(!modified());
        QTRY_VERIFY_WITH_TIMEOUT(recoveryFiles().empty(), 2000);

        type("Text1", QStringLiteral("91"));
        QTRY_VERIFY_WITH_TIMEOUT(!recoveryFiles().empty(), 2000);
        closeWindow();
        // Nothing is left to recover; the list of recent files stays.
        QCOMPARE(scratch::Names(statePath()), std::vector<std::string>{"recent"});
        openWindow(); // for cleanup
    }

    // The listing of a window that was killed is offered back, with its file
    // and unsaved; Discard asks once more; closing the question keeps it.
    void aDeadWindowsListingIsOfferedBack_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Recover") << "Recover";
        QTest::newRow("Discard, confirmed") << "Discard Yes";
        QTest::newRow("Discard, not confirmed") << "Discard No";
        QTest::newRow("closed: kept for next time") << "Close";
    }
    void aDeadWindowsListingIsOfferedBack() {
        QFETCH(QString, answer);
        scratch::Write(folder->path() + "/prog.lst", "000 85 +  \r\n");
        deadWindow(QStringLiteral("4205"), path(QStringLiteral("prog.lst")));
        QCOMPARE(recoveryFiles().size(), 1u);

        DialogAnswers dialogs;
        if (answer == "Recover")
            dialogs.expect({Answer::press(QStringLiteral("Récupérer"))});
        else if (answer == "Close")
            dialogs.expect({Answer::close()});
        else
            dialogs.expect(
                {Answer::press(QStringLiteral("Abandonner")),
                 Answer::press(answer.endsWith("Yes") ? QMessageBox::Yes : QMessageBox::No)});
        window->files().offerRecoveries();
        QVERIFY(dialogs.allAnswered());
        const Seen& question = dialogs.seen[0];
        QCOMPARE(question.name, QStringLiteral("Recovery"));
        QVERIFY2(question.text.contains(path(QStringLiteral("prog.lst"))),
                 qPrintable(question.text));
        QVERIFY2(question.text.contains(QStringLiteral("3 pas")), qPrintable(question.text));
        QCOMPARE(question.defaultText, QStringLiteral("Récupérer"));
        QCOMPARE(question.textFormat, Qt::PlainText);

        if (answer == "Recover") {
            QCOMPARE(shownLines(), (QStringList{"000 85 +  ", "001 42 STO", "002 05 05 "}));
            QVERIFY(modified());
            // Undo cannot make it look saved; Save proposes its file.
            type("Text1", QStringLiteral("85"));
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(text("Text1"), Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(shownLines().size(), 3);
            QVERIFY(modified());
            DialogAnswers save({Answer::cancel()});
            click("Cde_Valid");
            QCOMPARE(save.seen[0].proposed, QStringLiteral("prog.lst"));
            // This window keeps it from now on: no one else is offered it.
            QCOMPARE(recoveryFiles().size(), 1u);
            QCOMPARE(files::UnclaimedRecoveries(files::FilePath(statePath())).size(), 0u);
            return;
        }
        QCOMPARE(shownLines(), QStringList());
        QVERIFY(!modified());
        const bool gone = answer == "Discard Yes";
        QCOMPARE(recoveryFiles().size(), gone ? 0u : 1u);
        if (gone) // the file the dead window opened stays among the recent ones
            QCOMPARE(scratch::Names(statePath()), std::vector<std::string>{"recent"});
        else // offered again, the next time
            QCOMPARE(files::UnclaimedRecoveries(files::FilePath(statePath())).size(), 1u);
    }

    // Several windows died: newest first.
    void severalAreOfferedNewestFirst() {
        const files::FilePath folder(statePath());
        for (const auto& [name, when] : {std::pair{"older", 1000}, std::pair{"newer", 2000}}) {
            files::RecoverySlot slot = files::RecoverySlot::Claim(folder);
            QVERIFY(static_cast<bool>(slot));
            QVERIFY(!slot.write(files::WriteRecovery(
                {{"000 42 STO"}, "000", std::string("/tmp/") + name + ".lst", true, when})));
            slot = files::RecoverySlot(); // its window went without a word
        }
        DialogAnswers dialogs({Answer::close(), Answer::close()});
        window->files().offerRecoveries();
        QVERIFY(dialogs.allAnswered());
        QVERIFY(dialogs.seen[0].text.contains(QStringLiteral("newer.lst")));
        QVERIFY(dialogs.seen[1].text.contains(QStringLiteral("older.lst")));
    }

    // A recovery file that cannot be trusted is set aside with a message,
    // never loaded, never followed; start-up goes on.
    void aDamagedRecoveryFileIsSetAside_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("said");
        QTest::newRow("cut short") << "cut"
                                   << "Il est tronqué.";
        QTest::newRow("garbage") << "garbage"
                                 << "Son contenu est abîmé.";
        QTest::newRow("another version") << "version"
                                         << "Une autre version du programme";
        QTest::newRow("over the size limit") << "huge"
                                             << "Il dépasse 16 Mio";
        QTest::newRow("a pipe") << "pipe"
                                << "Ce n'est pas un fichier ordinaire.";
        QTest::newRow("a link") << "link"
                                << "Ce n'est pas un fichier ordinaire.";
    }
    void aDamagedRecoveryFileIsSetAside() {
        QFETCH(QString, damage);
        QFETCH(QString, said);
        const files::FilePath stateFolder(statePath());
        files::RecoverySlot slot = files::RecoverySlot::Claim(stateFolder);
        const std::string good = files::WriteRecovery({{"000 42 STO"}, "000", "", true, 1});
        const std::string& at = slot.path().local();
        if (damage == "cut") {
            scratch::Write(at, good.substr(0, good.size() / 2));
        } else if (damage == "garbage") {
            scratch::Write(at, "\x7F"
                               "ELF garbage");
        } else if (damage == "version") {
            std::string other = good;
            other.replace(other.find(" 1\n"), 3, " 9\n");
            scratch::Write(at, other);
        } else if (damage == "huge") {
            scratch::Write(at, good);
            QVERIFY(::truncate(at.c_str(), off_t(files::MaxRecoveryBytes) + 1) == 0);
        } else if (damage == "pipe") {
            QVERIFY(::mkfifo(at.c_str(), 0600) == 0);
        } else {
            scratch::Write(folder->path() + "/elsewhere", good);
            QVERIFY(::symlink((folder->path() + "/elsewhere").c_str(), at.c_str()) == 0);
        }
        slot = files::RecoverySlot();

        DialogAnswers dialogs({Answer::press(QMessageBox::Ok)});
        {
            const Watchdog watch("offering a damaged recovery file");
            window->files().offerRecoveries();
        }
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(dialogs.count(), 1); // no question: nothing to recover
        QCOMPARE(dialogs.seen[0].icon, QMessageBox::Warning);
        QVERIFY2(dialogs.seen[0].text.contains(said), qPrintable(dialogs.seen[0].text));
        QCOMPARE(shownLines(), QStringList());
        QCOMPARE(recoveryFiles().size(), 0u);
        QCOMPARE(WithSuffix(statePath(), ".damaged").size(), 1u);
        type("Text1", QStringLiteral("42")); // the window works on
        QCOMPARE(shownLines(), QStringList{"000 42 STO"});
    }

    // When the listing cannot be kept (a full disk, no folder for it), a line
    // at the foot of the window says so, and goes once it is kept again.
    // A Save that leaves nothing unsaved leaves nothing to keep either.
    void aListingThatCannotBeKeptIsSaid_data() {
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("saved"); // the listing is saved, rather than kept again
        QTest::newRow("full disk") << "full disk"
                                   << "Le disque est plein." << false;
        QTest::newRow("a file where the folder goes")
            << "file" << "Ce fichier ou ce dossier n'existe pas." << false;
        QTest::newRow("a full disk, then Save") << "full disk"
                                                << "Le disque est plein." << true;
        QTest::newRow("a file where the folder goes, then Save")
            << "file" << "Ce fichier ou ce dossier n'existe pas." << true;
    }
    void aListingThatCannotBeKeptIsSaid() {
        QFETCH(QString, trouble);
        QFETCH(QString, said);
        QFETCH(bool, saved);
        closeWindow();
        std::unique_ptr<scratch::FullDisk> disk;
        const std::string place = state->path() + "/place";
        if (trouble == "full disk") {
            disk = std::make_unique<scratch::FullDisk>(place);
            if (!disk->mounted()) {
                openWindow();
                QSKIP("a full disk is a small tmpfs, which only root may mount");
            }
            disk->fill();
        } else {
            scratch::Write(place, "not a folder");
        }
        qputenv("XDG_STATE_HOME", QByteArray::fromStdString(place));
        openWindow();
        type("Text1", QStringLiteral("42"));
        QTRY_VERIFY_WITH_TIMEOUT(window->findChild<QLabel*>(QStringLiteral("DiskNotice")), 2000);
        auto* notice = window->findChild<QLabel*>(QStringLiteral("DiskNotice"));
        QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 2000);
        QVERIFY2(notice->text().contains(said), qPrintable(notice->text()));
        QVERIFY(notice->text().contains(QStringLiteral("récupération")));
        if (saved) {
            DialogAnswers dialogs({Answer::choose(path(QStringLiteral("prog.lst")))});
            click("Cde_Valid");
            QVERIFY(dialogs.allAnswered());
            QVERIFY(!modified());
            QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 1000);
            return;
        }
        // Room again: the next change is kept, and the line goes.
        if (disk)
            QVERIFY(::unlink((place + "/filler").c_str()) == 0);
        else
            QVERIFY(::unlink(place.c_str()) == 0);
        type("Text1", QStringLiteral("05"));
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(ReadKept(window->files().recovery().path()), 2000);
    }

    // What a window killed while it wrote a file left in the state folder
    // goes at the next start.
    void temporariesOfADeadWindowAreRemoved() {
        QVERIFY(files::MakeFolders(files::FilePath(statePath())));
        scratch::Write(statePath() + "/.varnic-Xy12Zw", "half of a recovery file");
        DialogAnswers none;
        window->files().offerRecoveries();
        QCOMPARE(none.count(), 0);
        QCOMPARE(scratch::Names(statePath()), std::vector<std::string>());
    }

    // A running window's listing is its own: not offered until it dies.
    void aRunningWindowsListingIsLeftAlone() {
        ChildWindow running(child(QStringLiteral("42")));
        QVERIFY(running.ready());
        DialogAnswers none;
        window->files().offerRecoveries();
        QCOMPARE(none.count(), 0);
        running.kill();
        DialogAnswers offered({Answer::close()});
        window->files().offerRecoveries();
        QVERIFY(offered.allAnswered());
    }

    // Save over the listing's file when another program changed it asks
    // first; a file deleted since is written again; one touched but holding
    // the same bytes asks nothing.
    void aFileChangedOnDiskAsksBeforeSave_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("progAfter");
        QTest::addColumn<bool>("isModified");
        const QByteArray mine = "000 42 STO\r\n001 05 05 \r\n";
        const QByteArray theirs = "000 85 +  \r\n";
        QTest::newRow("changed: Overwrite") << "changed"
                                            << "Écraser" << mine << false;
        QTest::newRow("changed: Save elsewhere") << "changed"
                                                 << "Enregistrer ailleurs..." << theirs << false;
        QTest::newRow("changed: Cancel") << "changed"
                                         << "Annuler" << theirs << true;
        QTest::newRow("deleted: written again") << "deleted"
                                                << "" << mine << false;
        QTest::newRow("touched, same bytes") << "touched"
                                             << "" << mine << false;
    }
    void aFileChangedOnDiskAsksBeforeSave() {
        QFETCH(QString, change);
        QFETCH(QString, answer);
        QFETCH(QByteArray, progAfter);
        QFETCH(bool, isModified);
        const std::string prog = folder->path() + "/prog.lst";
        scratch::Write(prog, "000 42 STO\r\n");
        QVERIFY(window->files().openFile(local(QStringLiteral("prog.lst"))));
        type("Text1", QStringLiteral("05"));
        if (change == "changed") {
            scratch::Write(prog, "000 85 +  \r\n"); // another program saves
        } else if (change == "deleted") {
            QVERIFY(::unlink(prog.c_str()) == 0);
        } else {
            scratch::Write(prog, "000 42 STO\r\n");
            QVERIFY(::utime(prog.c_str(), nullptr) == 0);
        }

        DialogAnswers dialogs({Answer::choose(path(QStringLiteral("prog.lst")))});
        if (change != "deleted")
            dialogs.expect({Answer::press(QMessageBox::Yes)}); // replace it?
        if (!answer.isEmpty())
            dialogs.expect({Answer::press(answer)});
        if (answer.startsWith("Enregistrer"))
            dialogs.expect({Answer::choose(path(QStringLiteral("other.lst")))});
        click("Cde_Valid");
        QVERIFY(dialogs.allAnswered());
        if (!answer.isEmpty()) {
            const Seen& question = dialogs.seen[2];
            QCOMPARE(question.name, QStringLiteral("ChangedOnDisk"));
            QVERIFY2(question.text.contains(QStringLiteral("a changé sur le disque")),
                     qPrintable(question.text));
            QCOMPARE(question.defaultText, QStringLiteral("Annuler"));
        }
        QCOMPARE(QByteArray::fromStdString(scratch::Read(prog)), progAfter);
        QCOMPARE(modified(), isModified);
        if (answer.startsWith("Enregistrer"))
            QCOMPARE(scratch::Read(folder->path() + "/other.lst"), "000 42 STO\r\n001 05 05 \r\n");
    }

    // Back in the window after another program changed its file: a line in
    // the window says so, once, and goes with the next save.
    void aChangeOnDiskIsSaidWhenTheWindowComesBack() {
        const std::string prog = folder->path() + "/prog.lst";
        scratch::Write(prog, "000 42 STO\r\n");
        QVERIFY(window->files().openFile(local(QStringLiteral("prog.lst"))));
        leaveAndComeBack();
        QVERIFY(!window->findChild<QLabel*>(QStringLiteral("DiskNotice")));
        scratch::Write(prog, "000 85 +  \r\n");
        QLabel* notice = nullptr;
        {
            DialogAnswers none;
            leaveAndComeBack();
            notice = window->findChild<QLabel*>(QStringLiteral("DiskNotice"));
            QVERIFY(notice && notice->isVisible());
            QCOMPARE(notice->text(), QStringLiteral("prog.lst a changé sur le disque."));
            QCOMPARE(shownLines(), QStringList{"000 42 STO"}); // never reloaded by itself
            notice->hide();
            leaveAndComeBack();
            QVERIFY(!notice->isVisible()); // said once
            QCOMPARE(none.count(), 0);     // and never in a box
        }
        DialogAnswers save({Answer::choose(path(QStringLiteral("prog.lst"))),
                            Answer::press(QMessageBox::Yes),
                            Answer::press(QStringLiteral("Écraser"))});
        click("Cde_Valid");
        QVERIFY(save.allAnswered());
        leaveAndComeBack();
        QVERIFY(!notice->isVisible());
    }

    // Opening a file that another running window has open and changed says
    // so, and opens it all the same.
    void theSameFileChangedInAnotherWindowIsSaid() {
        scratch::Write(folder->path() + "/prog.lst", "000 42 STO\r\n");
        ChildWindow other(child(QStringLiteral("05"), path(QStringLiteral("prog.lst"))));
        QVERIFY(other.ready());
        DialogAnswers dialogs({Answer::press(QMessageBox::Ok)});
        QVERIFY(window->files().openFile(local(QStringLiteral("prog.lst"))));
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(dialogs.seen[0].icon, QMessageBox::Information);
        QVERIFY2(dialogs.seen[0].text.contains(QStringLiteral("autre fenêtre")),
                 qPrintable(dialogs.seen[0].text));
        QCOMPARE(shownLines(), QStringList{"000 42 STO"});
    }

    // Killed at random moments while typing, pasting and saving, the editor
    // never loses a line it had two seconds before: it is in the saved file
    // or in the recovery file offered back. VARNIC_KILLS sets how many kills
    // (a few by default; 100 to try it hard, with QTEST_FUNCTION_TIMEOUT
    // raised past the 5 minutes that takes).
    void killedAtAnyMomentNothingOlderThanTwoSecondsIsLost() {
        const int kills = qEnvironmentVariableIntValue("VARNIC_KILLS");
        const unsigned seed = std::random_device{}();
        std::mt19937 random(seed);
        qInfo("%d kills, seed %u", kills > 0 ? kills : 4, seed);
        for (int kill = 0; kill < (kills > 0 ? kills : 4); ++kill) {
            const std::string saved = folder->path() + "/saved.lst";
            ::unlink(saved.c_str());
            ChildWindow typist({QStringLiteral("--typing"), QString::fromStdString(state->path()),
                                QString::fromStdString(saved)});
            // Each line it prints: its time, and the lines it holds then.
            std::vector<std::pair<long long, std::size_t>> told;
            const auto until =
                Clock::now() +
                std::chrono::milliseconds(std::uniform_int_distribution(2500, 6000)(random));
            while (Clock::now() < until) {
                typist.child().waitForReadyRead(50);
                while (typist.child().canReadLine()) {
                    const QList<QByteArray> fields = typist.child().readLine().trimmed().split(' ');
                    if (fields.size() == 2)
                        told.emplace_back(fields[0].toLongLong(), fields[1].toULongLong());
                }
            }
            const long long killedAt =
                std::chrono::nanoseconds(Clock::now().time_since_epoch()).count();
            typist.kill();
            // What it held two seconds before it died.
            std::size_t held = 0;
            for (const auto& [when, lines] : told)
                if (when <= killedAt - 2'000'000'000LL)
                    held = lines;
            std::size_t kept = LinesIn(saved);
            for (files::FoundRecovery& found :
                 files::UnclaimedRecoveries(files::FilePath(statePath()))) {
                QVERIFY(found.trusted());
                kept = std::max(kept, found.read.state.lines.size());
                found.slot.release();
            }
            QVERIFY2(kept >= held, qPrintable(QStringLiteral("kill %1 (seed %2): %3 lines two "
                                                             "seconds before, %4 kept")
                                                  .arg(kill)
                                                  .arg(seed)
                                                  .arg(held)
                                                  .arg(kept)));
        }
    }
};

int main(int argc, char** argv) {
    const bool child = argc >= 4 && std::string_view(argv[1]) == "--child";
    const bool typist = argc >= 4 && std::string_view(argv[1]) == "--typing";
    if (child || typist)
        qputenv("XDG_STATE_HOME", argv[2]);
    QApplication app(argc, argv);
    if (child)
        return RunChild(argv, argc >= 5);
    if (typist)
        return RunTypist(argv);
    RecoveryTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "recovery_window_test.moc"
