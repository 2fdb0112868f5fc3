// Editing a long listing through the window's own list model and list view:
// Insert and Delete at the top, where every line below moves and takes a new
// number, and a new first step, which numbers every line again.
//
// Each edit is measured twice: the call alone (the model changes and the
// view hears of it), and to the screen (the view has also laid out its rows
// again and painted them, which Qt does on the next pass of the event loop).
// A frame lasts about 16 ms; the to-screen figures are the ones to compare
// with it.

#include "app/orbcodes.h"
#include "benchwindow.h"
#include "editing/listingmodel.h"

#include <QListView>
#include <QListWidget>

#include <benchmark/benchmark.h>

namespace {

// 999 lines, 000 to 998: one more step can still be inserted at the top
// without passing 999.
constexpr int EditedLines = 999;

ListingModel& PrepareListing() {
    Orbcodes& window = bench::Window();
    ListingModel& model = *window.listingModel();
    const auto& codes = bench::TypingCodes();
    model.rebuild([&](listing::Listing& program) {
        program.clear();
        program.FirstStep = "000";
        for (int n = 0; n < EditedLines; ++n)
            program.addStep(codes[std::size_t(n) % codes.size()]);
    });
    window.program().Modified = false;
    bench::ListView().scrollToTop(); // the moved lines are the ones showing
    bench::Settle();
    return model;
}

void Check(benchmark::State& state, bool ok) {
    if (!ok)
        state.SkipWithError("the edit was refused or the listing changed length");
    else if (const QString modal = bench::TakeDismissedModal(); !modal.isEmpty())
        state.SkipWithError(("a modal box came up: " + modal.toStdString()).c_str());
}

void Gui_InsertTop(benchmark::State& state, bool toScreen) {
    ListingModel& model = PrepareListing();
    bool ok = true;
    for (auto _ : state) {
        ok = model.program().insertBefore(0) == listing::Outcome::Done && ok;
        if (toScreen)
            bench::Settle();
        state.PauseTiming();
        ok = model.program().remove(0) == listing::Outcome::Done && ok;
        bench::Settle();
        state.ResumeTiming();
    }
    Check(state, ok && model.program().count() == EditedLines);
}
BENCHMARK_CAPTURE(Gui_InsertTop, call, false)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(Gui_InsertTop, to_screen, true)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Gui_DeleteTop(benchmark::State& state, bool toScreen) {
    ListingModel& model = PrepareListing();
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        ok = model.program().insertBefore(0) == listing::Outcome::Done && ok;
        bench::Settle();
        state.ResumeTiming();
        ok = model.program().remove(0) == listing::Outcome::Done && ok;
        if (toScreen)
            bench::Settle();
    }
    Check(state, ok && model.program().count() == EditedLines);
}
BENCHMARK_CAPTURE(Gui_DeleteTop, call, false)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(Gui_DeleteTop, to_screen, true)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Insert then Delete, as the user would do them: two edits, two frames.
void Gui_InsertDeleteTop(benchmark::State& state, bool toScreen) {
    ListingModel& model = PrepareListing();
    bool ok = true;
    for (auto _ : state) {
        ok = model.program().insertBefore(0) == listing::Outcome::Done && ok;
        if (toScreen)
            bench::Settle();
        ok = model.program().remove(0) == listing::Outcome::Done && ok;
        if (toScreen)
            bench::Settle();
    }
    Check(state, ok && model.program().count() == EditedLines);
}
BENCHMARK_CAPTURE(Gui_InsertDeleteTop, call, false)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(Gui_InsertDeleteTop, to_screen, true)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// A new first step, "001" and "000" in turn, so that every edit is a real one.
void Gui_Renumber(benchmark::State& state, bool toScreen) {
    ListingModel& model = PrepareListing();
    const QString firstSteps[] = {QStringLiteral("001"), QStringLiteral("000")};
    bool ok = true;
    int turn = 0;
    for (auto _ : state) {
        ok = model.renumber(firstSteps[turn]) == listing::Outcome::Done && ok;
        turn ^= 1;
        if (toScreen)
            bench::Settle();
    }
    Check(state, ok);
}
BENCHMARK_CAPTURE(Gui_Renumber, call, false)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(Gui_Renumber, to_screen, true)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The toolkit's own cost for the same edits: a QListWidget set up like the
// window's listing view (its font, its size, rows of one height), holding
// the same 999 lines, shown beside the window.
class FloorList {
public:
    FloorList() {
        QStringList rows;
        const auto& lines = bench::Window().program().lines;
        for (const std::string& line : lines)
            rows << FromBytes(line);
        list.addItems(rows);
        bench::DressLikeListing(list);
    }
    QListWidget list;
};

void Floor_ListWidgetInsertTop(benchmark::State& state) {
    PrepareListing();
    FloorList floor;
    const QString placeholder = QStringLiteral("000 00 0");
    for (auto _ : state) {
        floor.list.insertItem(0, placeholder);
        bench::Settle();
        state.PauseTiming();
        delete floor.list.takeItem(0);
        bench::Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(Floor_ListWidgetInsertTop)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Floor_ListWidgetDeleteTop(benchmark::State& state) {
    PrepareListing();
    FloorList floor;
    const QString placeholder = QStringLiteral("000 00 0");
    for (auto _ : state) {
        state.PauseTiming();
        floor.list.insertItem(0, placeholder);
        bench::Settle();
        state.ResumeTiming();
        delete floor.list.takeItem(0);
        bench::Settle();
    }
}
BENCHMARK(Floor_ListWidgetDeleteTop)->Unit(benchmark::kMicrosecond)->UseRealTime();

// New text in every row can show no faster than one repaint of the rows in
// sight.
void Floor_ListWidgetRepaint(benchmark::State& state) {
    PrepareListing();
    FloorList floor;
    for (auto _ : state) {
        floor.list.viewport()->update();
        bench::Settle();
    }
}
BENCHMARK(Floor_ListWidgetRepaint)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
