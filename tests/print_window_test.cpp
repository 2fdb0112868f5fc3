// Printing, through the real print dialog and the printing module, which
// lies beside this test as it lies beside the program.

#include "windowdriver.h"

#include "dialogs.h"
#include "filecommands/printcommands.h"
#include "scratch.h"
#include "watchdog.h"

#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <sys/stat.h>

namespace {

// Answers the print dialog when it shows: notes what it offers, then accepts
// it, and once it has given the printer its settings, points the printer at
// `output` as a print-to-file choice would.
class PrintDialogAnswer : public QObject {
public:
    explicit PrintDialogAnswer(QString output)
        : output(std::move(output)) {
        qApp->installEventFilter(this);
    }

    bool shown = false;
    bool printToFileOffered = false;
    QStringList printers;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QPrintDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show || shown)
            return false;
        shown = true;
        printToFileOffered = dialog->testOption(QAbstractPrintDialog::PrintToFile);
        if (auto* names = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
            for (int i = 0; i < names->count(); ++i)
                printers << names->itemText(i);
        connect(dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), this,
                [this](QPrinter* printer) { printer->setOutputFileName(output); });
        QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
        return false;
    }

private:
    QString output;
};

bool IsPipe(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

} // namespace

class PrintTest : public FileWindowDriver {
    Q_OBJECT

private slots:
    void init() { openWindowInFolder(); }
    void cleanup() { closeWindowAndFolder(); }

    // The dialog offers printers only; a file given as the printer's output
    // all the same (a pipe nobody reads) is refused at once, never opened.
    void printingNeverWaitsOnAFile() {
        const std::string pipe = *folder / "print.pdf";
        QVERIFY(::mkfifo(pipe.c_str(), 0644) == 0);
        typeFiveSteps();
        PrintDialogAnswer printDialog(QString::fromStdString(pipe));
        DialogAnswers warning({Answer::press(QMessageBox::Ok)});
        {
            const Watchdog watch("printing to a pipe");
            window->files().printing().print();
        }
        QVERIFY(printDialog.shown);
        QVERIFY(!printDialog.printToFileOffered);
        for (const QString& printer : printDialog.printers)
            QVERIFY2(!printer.contains(QStringLiteral("File"), Qt::CaseInsensitive),
                     qPrintable(printer));
        QVERIFY(warning.allAnswered());
        QCOMPARE(warning.seen[0].icon, QMessageBox::Warning);
        QVERIFY2(warning.seen[0].text.contains(QStringLiteral("PDF")),
                 qPrintable(warning.seen[0].text));
        QVERIFY(IsPipe(pipe));
    }

    // Export as PDF, from the popup menu: its dialog proposes a name after
    // the listing's file, and the PDF is written as Save writes a listing; a
    // pipe chosen in its place is refused at once, never opened.
    void exportAsPdfFromThePopupMenu_data() {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("a file") << false;
        QTest::newRow("a pipe") << true;
    }
    void exportAsPdfFromThePopupMenu() {
        QFETCH(bool, pipe);
        scratch::Write(*folder / "prog.lst", "000 42 STO\r\n001 05 05 \r\n");
        QVERIFY(window->files().openFile(local(QStringLiteral("prog.lst"))));
        const std::string target = *folder / "prog.pdf";
        const Answer choose = Answer::choose(path(QStringLiteral("prog.pdf")));
        if (pipe)
            QVERIFY(::mkfifo(target.c_str(), 0644) == 0);
        // For the pipe: replace it? then the warning that it cannot be.
        DialogAnswers dialogs = pipe ? DialogAnswers({choose, Answer::press(QMessageBox::Yes),
                                                      Answer::press(QMessageBox::Ok)})
                                     : DialogAnswers({choose});
        {
            const Watchdog watch("exporting a PDF");
            item("pdf")->trigger();
        }
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(dialogs.seen[0].proposed, QStringLiteral("prog.pdf"));
        if (pipe) {
            QCOMPARE(dialogs.seen.back().icon, QMessageBox::Warning);
            QVERIFY(IsPipe(target));
        } else {
            QVERIFY(scratch::Read(target).starts_with("%PDF"));
        }
    }
};

QTEST_MAIN(PrintTest)
#include "print_window_test.moc"
