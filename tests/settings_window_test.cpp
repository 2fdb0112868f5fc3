// The settings file as start-up finds and reads it: next to the program
// first, then in the user's and the system's settings folders. This suite
// runs from a folder of its own, since it writes the file next to it.

#include "windowdriver.h"

#include "watchdog.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <sys/stat.h>

// Each test clears the place beside the program before and after itself, since every test in the
// suite shares it; the two XDG folders are new for each test.
class SettingsTest : public WindowDriver {
    Q_OBJECT

    QString settingsPath() const {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/OrbConv.ini");
    }
    void removeSettings() {
        // Both calls are made because a test may leave a file, a pipe or a folder there; each call
        // fails quietly on the kinds it does not handle.
        QFile::remove(settingsPath());
        QDir().rmdir(settingsPath());
    }

    // The user's and the system's settings folders, in scratch places.
    std::unique_ptr<scratch::Folder> config;

private slots:
    void init() {
        config = std::make_unique<scratch::Folder>();
        // XDG_CONFIG_DIRS lists first and then second, colon-separated, so every place except the
        // program's own lies inside the scratch folder.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(*config / "home"));
        qputenv("XDG_CONFIG_DIRS",
                QByteArray::fromStdString(*config / "first" + ':' + *config / "second"));
    }
    void cleanup() {
        closeWindow();
        removeSettings();
        // Deletes the scratch folders that the environment still names; init points it at new ones
        // before the next test.
        config.reset();
    }

    // Each place holds a file that names code 24 after it; the first place
    // in the order that holds one is read, and the About panel names it.
    void theFirstSettingsFileFoundIsRead_data() {
        QTest::addColumn<QStringList>("holding"); // the places that hold a file
        QTest::addColumn<QString>("read");        // "" for none
        QTest::newRow("none anywhere") << QStringList() << "";
        QTest::newRow("beside the program before all")
            << QStringList{"program", "home", "first", "second"} << "program";
        QTest::newRow("the user's before the system's")
            << QStringList{"home", "first", "second"} << "home";
        QTest::newRow("the system's in their order") << QStringList{"first", "second"} << "first";
        QTest::newRow("the last system folder") << QStringList{"second"} << "second";
        // The ':folder' suffix puts a folder where home's file would be.
        QTest::newRow("a folder in a file's place is passed over")
            << QStringList{"home:folder", "second"} << "second";
    }
    void theFirstSettingsFileFoundIsRead() {
        QFETCH(QStringList, holding);
        QFETCH(QString, read);
        removeSettings();
        // program maps to the file beside the executable; every other place maps to
        // <scratch>/<place>/varnic-codes/OrbConv.ini.
        const auto placeOf = [this](const QString& place) {
            return place == "program" ? settingsPath()
                                      : QString::fromStdString(*config / place.toStdString()) +
                                            QStringLiteral("/varnic-codes/OrbConv.ini");
        };
        for (const QString& held : holding) {
            const QString place = held.section(u':', 0, 0);
            const QString file = placeOf(place);
            QVERIFY(QDir().mkpath(QFileInfo(file).path()));
            if (held.endsWith(QStringLiteral(":folder"))) {
                QVERIFY(QDir().mkdir(file));
                continue;
            }
            QFile settings(file);
            QVERIFY(settings.open(QIODevice::WriteOnly));
            // Code 24 gets the first three letters of the place in upper case, such as PRO or SEC,
            // so the line shown tells which file was read.
            settings.write("[Language]\nV24=" + place.left(3).toUpper().toLatin1() + "\n");
        }
        openWindow();
        type("Text1", QStringLiteral("24"));
        QCOMPARE(shownLines(),
                 QStringList{"000 24 " + (read.isEmpty() ? QStringLiteral("CE ") : read.left(3).toUpper())});
        click("Image1");
        // Zero-width spaces (U+200B) are removed so the label compares against a plain path.
        const QString line = control<QLabel>("SettingsLine")->text().remove(QChar(0x200B));
        QCOMPARE(line, read.isEmpty() ? QStringLiteral("Réglages : aucun fichier OrbConv.ini")
                                      : QStringLiteral("Réglages : ") + placeOf(read));
    }

    void startUpReadsTheSettingsFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("shown"); // codes 24, 42, 05 typed
        QTest::newRow("no file") << QByteArray()
                                 << QStringList{"000 24 CE ", "001 42 STO", "002 05 05 "};
        // CLEAR is cut to CLE and ST is padded; the lower-case key and the quotes are still
        // accepted.
        QTest::newRow("renamed keys") << QByteArray("[Language]\r\nV24=CLEAR\r\nv42 = \"ST\"\r\n")
                                      << QStringList{"000 24 CLE", "001 42 ST ", "002 05 05 "};
        // The notation's CLX wins over V24=XXX.
        QTest::newRow("RPN notation") << QByteArray("[language]\nNotation=rpn\nV24=XXX\n")
                                      << QStringList{"000 24 CLX", "001 42 STO", "002 05 05 "};
        // The explicit length of 16 keeps the NUL bytes, which would otherwise end the literal.
        QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe[Lang\x00uage]\x01=\x02\r\n", 16)
                                        << QStringList{"000 24 CE ", "001 42 STO", "002 05 05 "};
    }
    void startUpReadsTheSettingsFile() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, shown);
        removeSettings();
        if (!file.isEmpty()) {
            QFile settings(settingsPath());
            QVERIFY(settings.open(QIODevice::WriteOnly));
            settings.write(file);
        }
        openWindow();
        type("Text1", QStringLiteral("244205"));
        QCOMPARE(shownLines(), shown);
    }

    // Only the first 4 MiB of the file are read: a key that ends there is
    // seen, one that starts there is not.
    void onlyTheFirstFourMebibytesAreRead_data() {
        QTest::addColumn<qsizetype>("keyAt"); // where "V24=XYZ" starts
        QTest::addColumn<QString>("shown");   // code 24 typed
        const qsizetype limit = 4 * 1024 * 1024;
        // Starting at limit - 7 puts the 7 bytes of V24=XYZ right before the limit, with the CRLF
        // after it.
        QTest::newRow("ending at the limit") << limit - 7 << "000 24 XYZ";
        QTest::newRow("starting at the limit") << limit << "000 24 CE ";
    }
    void onlyTheFirstFourMebibytesAreRead() {
        QFETCH(qsizetype, keyAt);
        QFETCH(QString, shown);
        removeSettings();
        QByteArray file = "[Language]\r\n";
        const QByteArray line = "; filler\r\n";
        // Filler lines go in while they fit before keyAt, then spaces pad to it exactly; the
        // reader skips blanks before a key.
        while (file.size() + line.size() <= keyAt)
            file += line;
        file += QByteArray(keyAt - file.size(), ' ') + "V24=XYZ\r\n";
        QFile settings(settingsPath());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(file);
        settings.close();
        openWindow();
        type("Text1", QStringLiteral("24"));
        QCOMPARE(shownLines(), QStringList{shown});
    }

    void somethingElseInPlaceOfTheFileIsIgnored_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        // Opening a FIFO that has no writer blocks under POSIX, so this case checks that start-up
        // does not wait on it.
        QTest::newRow("pipe with no writer") << "pipe";
    }
    void somethingElseInPlaceOfTheFileIsIgnored() {
        QFETCH(QString, kind);
        removeSettings();
        if (kind == "folder")
            QVERIFY(QDir().mkdir(settingsPath()));
        else
            QVERIFY(::mkfifo(QFile::encodeName(settingsPath()).constData(), 0644) == 0);
        {
            // The watchdog covers only openWindow, and its name carries the case.
            const Watchdog watch("start-up beside a settings " + kind.toStdString());
            openWindow();
        }
        // Code 24 keeps its built-in text, so nothing was read from the folder or pipe.
        QCOMPARE(window->keys().mnemonicOf("24"), std::string("CE "));
    }
};

QTEST_MAIN(SettingsTest)
#include "settings_window_test.moc"
