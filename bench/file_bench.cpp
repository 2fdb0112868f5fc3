// Files through the window's own Open and Save: the real file dialog is set
// up as always, shown, and answered as soon as it shows.
// Open is measured until the listing view has laid out and painted the new
// lines. Beside each, the toolkit's floor for the same work: reading the
// file with QFile::readAll, showing the lines in a QListWidget, writing the
// bytes with QSaveFile.

#include "app/orbcodes.h"
#include "benchwindow.h"
#include "core/listing/listingfile.h"
#include "editing/listingmodel.h"
#include "filecommands/filecommands.h"
#include "tests/dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int LongLines = keycodes::StepCapacity;     // 2005
constexpr int CodeSteps = listing::MaxStepNumber + 1; // a code file of 1000 codes: 000..999

// The files of the run, in a folder of their own.
struct Files {
    QTemporaryDir folder;
    QString listingPath = folder.filePath(QStringLiteral("long.lst"));
    QString codePath = folder.filePath(QStringLiteral("codes.txt"));
    QString savedPath = folder.filePath(QStringLiteral("saved.lst"));
    QString floorPath = folder.filePath(QStringLiteral("floor.lst"));
    std::vector<std::string> lines = bench::LongListing();
    std::string listingBytes = files::WriteListing(lines, false);
    std::string codeBytes;

    Files() {
        for (int n = 0; n < CodeSteps; ++n)
            codeBytes += "85\r\n";
        Write(listingPath, listingBytes);
        Write(codePath, codeBytes);
    }
    static void Write(const QString& path, const std::string& bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes.data(), qint64(bytes.size()));
    }
};

Files& TheFiles() {
    static const auto files = std::make_unique<Files>();
    return *files;
}

DialogAnswers& Dialogs() {
    static DialogAnswers* answers = new DialogAnswers({}, &bench::Window());
    return *answers;
}

// The next file dialog answers with this file, or is cancelled when the path
// is empty.
void AnswerWith(const QString& path) {
    Dialogs().expect({path.isEmpty() ? Answer::cancel() : Answer::choose(path)});
}

// An empty listing with nothing unsaved: Open neither asks a question nor
// checks for a continuation.
void EmptyListing() {
    Orbcodes& window = bench::Window();
    window.program().clear();
    window.program().Modified = false;
    bench::Settle();
}

void Check(benchmark::State& state, bool ok, const char* what) {
    if (!Dialogs().allAnswered())
        state.SkipWithError("a dialog came that was not expected, or one expected did not");
    else if (const QString modal = bench::TakeDismissedModal(); !modal.isEmpty())
        state.SkipWithError(("a modal box came up: " + modal.toStdString()).c_str());
    else if (!ok)
        state.SkipWithError(what);
}

void OpenFile(benchmark::State& state, const QString& path, int expectedLines) {
    Orbcodes& window = bench::Window();
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyListing();
        AnswerWith(path);
        state.ResumeTiming();
        ok = window.files().Ouvrir() && ok;
        bench::Settle();
        ok = window.program().count() == expectedLines && ok;
    }
    Check(state, ok, "Open failed or took the wrong number of lines");
}

// 2005 listing lines, all taken whole.
void File_OpenListing2005(benchmark::State& state) {
    OpenFile(state, TheFiles().listingPath, LongLines);
}
BENCHMARK(File_OpenListing2005)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1000 codes typed in one by one: steps 000 to 999, all the numbers there are.
void File_OpenCodes1000(benchmark::State& state) {
    OpenFile(state, TheFiles().codePath, CodeSteps);
}
BENCHMARK(File_OpenCodes1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Open with its dialog cancelled: what the dialog alone costs.
void File_OpenDialogCancelled(benchmark::State& state) {
    Orbcodes& window = bench::Window();
    EmptyListing();
    bool ok = true;
    for (auto _ : state) {
        AnswerWith(QString());
        ok = !window.files().Ouvrir() && ok;
    }
    Check(state, ok, "Open went ahead although its dialog was cancelled");
}
BENCHMARK(File_OpenDialogCancelled)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 2005-line listing, opened beforehand, saved to a listing file.
void File_SaveListing2005(benchmark::State& state) {
    Orbcodes& window = bench::Window();
    Files& files = TheFiles();
    EmptyListing();
    AnswerWith(files.listingPath);
    bool ok = window.files().Ouvrir() && window.program().count() == LongLines;
    window.program().Modified = false;
    bench::Settle();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(files.savedPath); // a new file each time: no replace question
        AnswerWith(files.savedPath);
        state.ResumeTiming();
        ok = window.files().Enregistrer() && ok;
    }
    ok = ok && QFile(files.savedPath).size() == qint64(files.listingBytes.size());
    Check(state, ok, "Save failed or wrote other bytes");
}
BENCHMARK(File_SaveListing2005)->Unit(benchmark::kMillisecond)->UseRealTime();

// Save with its dialog cancelled: what the dialog alone costs.
void File_SaveDialogCancelled(benchmark::State& state) {
    Orbcodes& window = bench::Window();
    bool ok = true;
    for (auto _ : state) {
        AnswerWith(QString());
        ok = !window.files().Enregistrer() && ok;
    }
    Check(state, ok, "Save went ahead although its dialog was cancelled");
}
BENCHMARK(File_SaveDialogCancelled)->Unit(benchmark::kMillisecond)->UseRealTime();

// What Open does once its dialog has answered: the window's own openFile,
// until the view has shown the new lines. The dialog is the toolkit's and
// varies by milliseconds from one run to the next; without it the program's
// own share stands against its floor.
void LoadFile(benchmark::State& state, const QString& path, int expectedLines) {
    Orbcodes& window = bench::Window();
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyListing();
        state.ResumeTiming();
        ok = window.files().openFile(TypedPath(path)) && ok;
        bench::Settle();
        ok = window.program().count() == expectedLines && ok;
    }
    Check(state, ok, "the file did not load, or took the wrong number of lines");
}

void File_LoadListing2005AfterDialog(benchmark::State& state) {
    LoadFile(state, TheFiles().listingPath, LongLines);
}
BENCHMARK(File_LoadListing2005AfterDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

void File_LoadCodes1000AfterDialog(benchmark::State& state) {
    LoadFile(state, TheFiles().codePath, CodeSteps);
}
BENCHMARK(File_LoadCodes1000AfterDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

// What Save does once its dialog has answered: the window's own saveTo, which
// makes the bytes from the listing, writes them aside, flushes them to the
// disk and puts them in place.
void File_SaveListing2005AfterDialog(benchmark::State& state) {
    Orbcodes& window = bench::Window();
    const Files& files = TheFiles();
    EmptyListing();
    AnswerWith(files.listingPath);
    bool ok = window.files().Ouvrir() && window.program().count() == LongLines;
    window.program().Modified = false;
    bench::Settle();
    for (auto _ : state)
        ok = window.files().saveTo(TypedPath(files.savedPath)) && ok;
    ok = ok && QFile(files.savedPath).size() == qint64(files.listingBytes.size());
    Check(state, ok, "the listing did not save whole");
}
BENCHMARK(File_SaveListing2005AfterDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floors.

// Qt's own file dialog, made, answered and dropped as CommonDialog does it:
// the toolkit's share of every Open and Save.
void Floor_FileDialog(benchmark::State& state, bool saving) {
    Orbcodes& window = bench::Window();
    const Files& files = TheFiles();
    const QString path = saving ? files.savedPath : files.listingPath;
    const QString folder = files.folder.path();
    bool ok = true;
    for (auto _ : state) {
        QFileDialog dialog(&window, QString(), folder);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setNameFilters({QStringLiteral("Listing (*.lst)"), QStringLiteral("Codes (*.txt)")});
        dialog.selectFile(path);
        ok = !dialog.selectedFiles().isEmpty() && ok;
    }
    Check(state, ok, "the dialog chose no file");
}
BENCHMARK_CAPTURE(Floor_FileDialog, open, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Floor_FileDialog, save, true)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadAll(benchmark::State& state, const QString& path, std::size_t expectedBytes) {
    bool ok = true;
    for (auto _ : state) {
        QFile file(path);
        ok = file.open(QIODevice::ReadOnly) && ok;
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.constData());
        ok = std::size_t(bytes.size()) == expectedBytes && ok;
    }
    Check(state, ok, "the file did not read back whole");
}

void Floor_ReadAllListing2005(benchmark::State& state) {
    ReadAll(state, TheFiles().listingPath, TheFiles().listingBytes.size());
}
BENCHMARK(Floor_ReadAllListing2005)->Unit(benchmark::kMillisecond)->UseRealTime();

void Floor_ReadAllCodes1000(benchmark::State& state) {
    ReadAll(state, TheFiles().codePath, TheFiles().codeBytes.size());
}
BENCHMARK(Floor_ReadAllCodes1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same lines Open shows, put into a QListWidget and shown.
void ListWidgetFill(benchmark::State& state, const std::vector<std::string>& lines) {
    bench::Window(); // the listing view whose look the widget copies
    QStringList rows;
    for (const std::string& line : lines)
        rows << FromBytes(line);
    QListWidget list;
    bench::DressLikeListing(list);
    for (auto _ : state) {
        state.PauseTiming();
        list.clear();
        bench::Settle();
        state.ResumeTiming();
        list.addItems(rows);
        bench::Settle();
    }
    Check(state, list.count() == qsizetype(lines.size()), "the widget lost rows");
}

void Floor_ListWidgetFill2005(benchmark::State& state) {
    ListWidgetFill(state, TheFiles().lines);
}
BENCHMARK(Floor_ListWidgetFill2005)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 1000 lines that the code file leaves in the listing.
void Floor_ListWidgetFill1000(benchmark::State& state) {
    keycodes::KeyModel keys;
    keycodes::InitMnemo(keys.Mnemo);
    listing::Listing program(keys);
    while (program.addStep("85") == listing::Outcome::Done) {
    }
    ListWidgetFill(state, program.lines);
}
BENCHMARK(Floor_ListWidgetFill1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void Floor_SaveFileListing2005(benchmark::State& state) {
    const Files& files = TheFiles();
    bool ok = true;
    for (auto _ : state) {
        QSaveFile file(files.floorPath);
        ok = file.open(QIODevice::WriteOnly) &&
             file.write(files.listingBytes.data(), qint64(files.listingBytes.size())) ==
                 qint64(files.listingBytes.size()) &&
             file.commit() && ok;
    }
    Check(state, ok, "QSaveFile failed");
}
BENCHMARK(Floor_SaveFileListing2005)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
