// Undo, redo and paste through the window's own step editing, each edit
// shown (the view has laid out and painted it), beside the toolkit's floor
// for the same number of rows inserted and removed in a QListWidget, each
// shown too.

#include "app/orbcodes.h"
#include "benchwindow.h"
#include "editing/entrybox.h"
#include "editing/listingmodel.h"
#include "editing/stepeditor.h"

#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QListWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int TypedSteps = 1000; // 000 to 999: all the numbers there are
// A paste into the middle: 500 steps into a listing of 500, up to step 999.
constexpr int PastedSteps = 500;

void Check(benchmark::State& state, bool ok, const char* what) {
    if (!ok)
        state.SkipWithError(what);
    else if (const QString modal = bench::TakeDismissedModal(); !modal.isEmpty())
        state.SkipWithError(("a modal box came up: " + modal.toStdString()).c_str());
}

// An empty listing with no history, and then `steps` codes typed into the
// code box one by one, as a user types them.
void TypeSteps(int steps) {
    Orbcodes& window = bench::Window();
    window.program().clear();
    window.steps().history().stack().clear();
    const auto& codes = bench::TypingCodes();
    for (int n = 0; n < steps; ++n)
        window.steps().codeBox()->setText(
            QString::fromStdString(codes[std::size_t(n) % codes.size()]));
    window.program().Modified = false;
    bench::Settle();
}

// The window's listing, as the floors' list widgets hold it.
QStringList ListingRows() {
    QStringList rows;
    for (const std::string& line : bench::Window().program().lines)
        rows << FromBytes(line);
    return rows;
}

// Every typed step undone, then redone, one by one, each shown.
void History_UndoRedoTyped(benchmark::State& state) {
    Orbcodes& window = bench::Window();
    TypeSteps(TypedSteps);
    bool ok = window.program().count() == TypedSteps;
    for (auto _ : state) {
        for (int n = 0; n < TypedSteps; ++n) {
            window.steps().undo();
            bench::Settle();
        }
        ok = window.program().count() == 0 && ok;
        for (int n = 0; n < TypedSteps; ++n) {
            window.steps().redo();
            bench::Settle();
        }
        ok = window.program().count() == TypedSteps && ok;
    }
    bench::PerStep(state, 2 * TypedSteps);
    Check(state, ok, "undo or redo lost steps");
}
BENCHMARK(History_UndoRedoTyped)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same number of rows taken from the end of a QListWidget and put back,
// each shown.
void Floor_ListWidgetTakeAndAdd(benchmark::State& state) {
    TypeSteps(TypedSteps);
    const QStringList rows = ListingRows();
    QListWidget list;
    list.addItems(rows);
    bench::DressLikeListing(list);
    for (auto _ : state) {
        for (int n = 0; n < TypedSteps; ++n) {
            delete list.takeItem(list.count() - 1);
            bench::Settle();
        }
        for (const QString& row : rows) {
            list.addItem(row);
            bench::Settle();
        }
    }
    bench::PerStep(state, 2 * TypedSteps);
    Check(state, list.count() == TypedSteps, "the widget lost rows");
}
BENCHMARK(Floor_ListWidgetTakeAndAdd)->Unit(benchmark::kMillisecond)->UseRealTime();

QString PastedText() {
    QString text;
    const auto& codes = bench::TypingCodes();
    for (int n = 0; n < PastedSteps; ++n)
        text +=
            QString::fromStdString(codes[std::size_t(n) % codes.size()]) + QStringLiteral("\r\n");
    return text;
}

// 500 steps pasted before the middle line of 500, shown; undone between runs.
void History_PasteIntoTheMiddle(benchmark::State& state) {
    Orbcodes& window = bench::Window();
    TypeSteps(PastedSteps);
    QApplication::clipboard()->setText(PastedText());
    QListView& view = bench::ListView();
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        view.setCurrentIndex(window.listingModel()->index(PastedSteps / 2));
        bench::Settle();
        state.ResumeTiming();
        window.steps().pasteLines();
        bench::Settle();
        state.PauseTiming();
        ok = window.program().count() == 2 * PastedSteps && ok;
        window.steps().undo();
        bench::Settle();
        state.ResumeTiming();
    }
    Check(state, ok, "the paste did not take every step");
}
BENCHMARK(History_PasteIntoTheMiddle)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows inserted one by one into the middle of a QListWidget of 500,
// shown once.
void Floor_ListWidgetInsertIntoTheMiddle(benchmark::State& state) {
    TypeSteps(PastedSteps);
    const QStringList rows = ListingRows();
    QListWidget list;
    list.addItems(rows);
    bench::DressLikeListing(list);
    for (auto _ : state) {
        for (int n = 0; n < PastedSteps; ++n)
            list.insertItem(PastedSteps / 2 + n, rows[n]);
        bench::Settle();
        state.PauseTiming();
        for (int n = 0; n < PastedSteps; ++n)
            delete list.takeItem(PastedSteps / 2);
        bench::Settle();
        state.ResumeTiming();
    }
    Check(state, list.count() == PastedSteps, "the widget lost rows");
}
BENCHMARK(Floor_ListWidgetInsertIntoTheMiddle)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
