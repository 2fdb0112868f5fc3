// The files last opened or saved, from one run of the program to the next:
// a first run is this test program started again as a child, which opens
// and saves files through its buttons and dialogs and closes its window;
// the next run, this one, offers them again in the Open dialog's places and
// in the Open button's right-click menu.

#include "windowdriver.h"

#include "dialogs.h"
#include "core/state/recentfiles.h"
#include "core/state/recoveryfolder.h"
#include "scratch.h"
#include "watchdog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QProcess>
#include <QTextDocumentFragment>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString NoRecentFiles = QStringLiteral("Aucun fichier récent");

// Qt's dialogs keep their places for the next dialog, in the user's
// configuration: each process of the test keeps them in a folder of its own.
const scratch::Folder configFolder;

// --run STATE open:FILE save:FILE ...: a run of the program that opens and
// saves the files in turn through its buttons and dialogs, then closes its
// window. Fails when a dialog came that it did not expect.
int RunBefore(int argc, char** argv) {
    Orbcodes window;
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return 2;
    for (int i = 3; i < argc; ++i) {
        const QString action = QString::fromLocal8Bit(argv[i]);
        const bool open = action.startsWith(QStringLiteral("open:"));
        DialogAnswers dialogs({Answer::choose(action.mid(5))});
        QTest::mouseClick(window.findChild<QWidget*>(open ? QStringLiteral("Picture1")
                                                          : QStringLiteral("Cde_Valid")),
                          Qt::LeftButton);
        if (!dialogs.allAnswered() || dialogs.count() != 1)
            return 1;
    }
    return window.close() ? 0 : 1;
}

// What an Open dialog offers as places, taken once it shows, before it is
// answered: its recent places as its "look in" list shows them, and its
// side bar.
class PlacesSeen : public QObject {
public:
    // Made after the answers to the dialogs, it looks before they answer:
    // the filter installed last runs first.
    PlacesSeen() { qApp->installEventFilter(this); }

    bool seen = false;
    QStringList recentPlaces;
    QList<QUrl> sidebar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show || seen)
            return false;
        seen = true;
        sidebar = dialog->sidebarUrls();
        QTimer::singleShot(0, dialog, [this, dialog] { recentPlaces = RecentPlaces(dialog); });
        return false;
    }

private:
    // The list shows the folders of the current one, then a heading that
    // cannot be chosen, then the recent places.
    static QStringList RecentPlaces(QFileDialog* dialog) {
        auto* lookIn = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo"));
        if (!lookIn)
            return {QStringLiteral("<no look-in list>")};
        lookIn->showPopup();
        QStringList places;
        bool heading = false;
        for (int row = 0; row < lookIn->count(); ++row) {
            if (heading)
                places << lookIn->itemText(row);
            else
                heading =
                    !(lookIn->model()->flags(lookIn->model()->index(row, 0)) & Qt::ItemIsEnabled);
        }
        lookIn->hidePopup();
        return places;
    }
};

// The side bar and the recent places of a new dialog of Qt's, as Qt keeps
// them for the user.
QList<QUrl> QtsOwnSidebar() {
    QFileDialog plain;
    plain.setOption(QFileDialog::DontUseNativeDialog);
    return plain.sidebarUrls();
}
QStringList QtsOwnHistory() {
    QFileDialog plain;
    plain.setOption(QFileDialog::DontUseNativeDialog);
    return plain.history();
}

} // namespace

class RecentFilesTest : public WindowDriver {
    Q_OBJECT

    std::unique_ptr<scratch::Folder> folder; // the user's files
    std::unique_ptr<scratch::Folder> state;  // this run's state folder

    QString path(const QString& name) const {
        return QFile::decodeName(QByteArray::fromStdString(folder->path())) + u'/' + name;
    }
    files::FilePath local(const QString& name) const { return TypedPath(path(name)); }
    std::vector<files::FilePath> recent() const { return files::RecentFiles(files::StateFolder()); }
    void useStateFolder(const std::string& where) {
        qputenv("XDG_STATE_HOME", QByteArray::fromStdString(where));
    }
    // A right click on Open, as the system gives it to the window: the menu
    // it shows, if any.
    QMenu* rightClickOpen() {
        QWidget* open = control("Picture1");
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                          open->mapTo(window, open->rect().center()));
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000))
            return nullptr;
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return shown && shown->objectName() == QStringLiteral("RecentFiles") ? shown : nullptr;
    }
    // An item's tooltip, as it shows.
    static QString shownTip(const QAction* item) {
        return QTextDocumentFragment::fromHtml(item->toolTip()).toPlainText();
    }
    static QStringList texts(const QMenu* menu) {
        QStringList shown;
        for (const QAction* item : menu->actions())
            shown << item->text();
        return shown;
    }

private slots:
    void init() {
        folder = std::make_unique<scratch::Folder>();
        state = std::make_unique<scratch::Folder>();
        useStateFolder(state->path());
        QDir::setCurrent(path(QString()));
        for (const char* sub : {"a", "b", "c", "d"})
            QVERIFY(QDir(path(QString())).mkdir(QString::fromLatin1(sub)));
        scratch::Write(folder->path() + "/a/one.lst", "000 42 STO\r\n");
        scratch::Write(folder->path() + "/c/three.lst", "000 85 +  \r\n001 42 STO\r\n");
    }
    void cleanup() {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (window)
            closeWindow();
        QDir::setCurrent(QStringLiteral("/"));
        folder.reset();
        state.reset();
    }

    // Opened and saved in one run, offered in the next: newest first, once
    // each, without the file deleted in between; the dialog's own places
    // are as Qt keeps them, before and after.
    void theFilesOfARunAreOfferedInTheNext() {
        QProcess before;
        before.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--run"), QString::fromStdString(state->path()),
                      QStringLiteral("open:") + path("a/one.lst"),
                      QStringLiteral("save:") + path("b/saved.lst"),
                      QStringLiteral("open:") + path("c/three.lst"),
                      QStringLiteral("save:") + path("d/gone.lst")});
        QVERIFY(before.waitForFinished(60000));
        QCOMPARE(before.exitStatus(), QProcess::NormalExit);
        QCOMPARE(before.exitCode(), 0);
        QVERIFY(QFile::remove(path("d/gone.lst")));

        openWindow();
        const QList<QUrl> ownSidebar = QtsOwnSidebar();
        DialogAnswers dialogs({Answer::choose(path("a/one.lst"))});
        PlacesSeen places;
        click("Picture1");
        QVERIFY(dialogs.allAnswered());
        QVERIFY(places.seen);
        const QStringList newestFirst = {path("c"), path("b"), path("a")};
        QCOMPARE(places.recentPlaces.mid(0, 3), newestFirst);
        QVERIFY2(!places.recentPlaces.contains(path("d")),
                 qPrintable(places.recentPlaces.join(' ')));
        QList<QUrl> sidebar = ownSidebar;
        for (const QString& place : newestFirst)
            sidebar << QUrl::fromLocalFile(place);
        QCOMPARE(places.sidebar, sidebar);
        // Qt keeps for its next dialogs only what it would have kept.
        QCOMPARE(QtsOwnSidebar(), ownSidebar);
        QVERIFY(!QtsOwnHistory().contains(path("b")));
        QVERIFY(!QtsOwnHistory().contains(path("c")));
        QCOMPARE(shownLines(), QStringList{"000 42 STO"});

        // Opened again just now: first.
        QMenu* menu = rightClickOpen();
        QVERIFY(menu);
        QCOMPARE(texts(menu), (QStringList{"one.lst\t" + path("a"), "three.lst\t" + path("c"),
                                           "saved.lst\t" + path("b")}));
        QCOMPARE(shownTip(menu->actions().at(1)), path("c/three.lst"));
        QCOMPARE(dialogs.count(), 1); // a right click opens no dialog
        menu->actions().at(1)->trigger();
        menu->close();
        QCOMPARE(shownLines(), (QStringList{"000 85 +  ", "001 42 STO"}));
        QVERIFY(!modified());
        QCOMPARE(focused(), text("Text1"));
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(recent(),
                 (std::vector{local("c/three.lst"), local("a/one.lst"), local("b/saved.lst")}));
    }

    // A name may hold what a menu or a tooltip would read as marks: it shows
    // as it is, and opens the file it names.
    void aNameShowsAsItIs() {
        const QString name = QStringLiteral("<b>R&D<br>\tv2.lst");
        scratch::Write(QFile::encodeName(path(name)).toStdString(), "000 42 STO\r\n");
        files::NoteRecentFile(files::StateFolder(), local(name));
        openWindow();
        QMenu* menu = rightClickOpen();
        QVERIFY(menu);
        QCOMPARE(texts(menu), QStringList{QStringLiteral("<b>R&&D<br>\uFFFDv2.lst\t") +
                                          path(QString()).chopped(1)});
        QCOMPARE(shownTip(menu->actions().at(0)), path(name).replace(u'\t', QChar(0xFFFD)));
        DialogAnswers dialogs;
        menu->actions().at(0)->trigger();
        menu->close();
        QCOMPARE(dialogs.count(), 0);
        QCOMPARE(shownLines(), QStringList{"000 42 STO"});
    }

    // With nothing to offer, the menu says so in one item that does nothing.
    void withNoRecentFilesTheMenuSaysSo() {
        openWindow();
        DialogAnswers dialogs;
        QMenu* menu = rightClickOpen();
        QVERIFY(menu);
        QCOMPARE(texts(menu), QStringList{NoRecentFiles});
        QVERIFY(!menu->actions().at(0)->isEnabled());
        menu->close();
        QCOMPARE(dialogs.count(), 0);
    }

    // A file of the menu that went meanwhile: said as for a dropped file.
    void aFileGoneSinceTheMenuShowedIsSaid() {
        files::NoteRecentFile(files::StateFolder(), local("a/one.lst"));
        openWindow();
        QMenu* menu = rightClickOpen();
        QVERIFY(menu);
        QVERIFY(QFile::remove(path("a/one.lst")));
        DialogAnswers dialogs({Answer::press(QMessageBox::Ok)});
        menu->actions().at(0)->trigger();
        menu->close();
        QVERIFY(dialogs.allAnswered());
        QVERIFY2(dialogs.seen[0].text.contains(path("a/one.lst")),
                 qPrintable(dialogs.seen[0].text));
        QCOMPARE(shownLines(), QStringList());
    }

    // Whatever the state folder is, Save and Open complete as ever, and say
    // nothing more.
    void saveAndOpenWhateverTheStateFolder_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("kept"); // the two files are offered afterwards
        QTest::newRow("XDG_STATE_HOME names a file") << "file" << false;
        QTest::newRow("a read-only state folder") << "read-only" << false;
        QTest::newRow("a pipe named recent, replaced") << "pipe" << true;
        QTest::newRow("a huge file named recent") << "huge" << true;
    }
    void saveAndOpenWhateverTheStateFolder() {
        QFETCH(QString, how);
        QFETCH(bool, kept);
        const std::string own = state->path() + "/varnic-codes";
        if (how == "file") {
            scratch::Write(state->path() + "/file", "not a folder");
            useStateFolder(state->path() + "/file");
        } else {
            QVERIFY(::mkdir(own.c_str(), 0700) == 0);
            if (how == "read-only" && !scratch::MakeReadOnly(own))
                QSKIP("this file system cannot make a folder read-only");
            if (how == "pipe")
                QVERIFY(::mkfifo((own + "/recent").c_str(), 0600) == 0);
            if (how == "huge")
                scratch::Write(own + "/recent", std::string(1 << 20, '/'));
        }
        openWindow();
        type("Text1", QStringLiteral("4205"));
        DialogAnswers dialogs(
            {Answer::choose(path("b/saved.lst")), Answer::choose(path("c/three.lst"))});
        {
            const Watchdog watch("Save and Open beside a state folder: " + how.toStdString());
            click("Cde_Valid");
            QCOMPARE(scratch::Read(folder->path() + "/b/saved.lst"),
                     std::string("000 42 STO\r\n001 05 05 \r\n"));
            click("Picture1");
        }
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(dialogs.count(), 2); // the two file dialogs, and no message
        QCOMPARE(shownLines(), (QStringList{"000 85 +  ", "001 42 STO"}));
        QVERIFY(!modified());
        const std::vector<files::FilePath> offered =
            kept ? std::vector{local("c/three.lst"), local("b/saved.lst")}
                 : std::vector<files::FilePath>{};
        QCOMPARE(recent(), offered);
        QMenu* menu = rightClickOpen();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), kept ? 2 : 1);
        menu->close();
        if (how == "pipe") {
            struct stat info {};
            QVERIFY(::lstat((own + "/recent").c_str(), &info) == 0 && S_ISREG(info.st_mode));
        }
    }
};

int main(int argc, char** argv) {
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(configFolder.path()));
    const bool runBefore = argc >= 3 && std::string_view(argv[1]) == "--run";
    if (runBefore)
        qputenv("XDG_STATE_HOME", argv[2]);
    QApplication app(argc, argv);
    if (runBefore)
        return RunBefore(argc, argv);
    RecentFilesTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "recent_window_test.moc"
