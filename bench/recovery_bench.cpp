// What keeping the listing for recovery costs. Typing is measured with the
// recovery file on and off, the two in turn in every round, so that both
// meet the same machine; each step goes through the code box and is shown,
// as a user types it. And the writing itself, for the 2005-line listing: the
// bytes made on the window's thread, and the file written on the writer's.

#include "app/orbcodes.h"
#include "benchwindow.h"
#include "core/state/recoveryfolder.h"
#include "editing/entrybox.h"
#include "editing/stepeditor.h"
#include "filecommands/filecommands.h"
#include "filecommands/recoverykeeper.h"

#include <QTemporaryDir>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int TypedSteps = 1000; // 000 to 999: all the numbers there are

// Types the steps one by one, each shown; gives how long it took.
double TypeAndTime(Orbcodes& window) {
    window.program().clear();
    window.steps().history().stack().clear();
    window.program().Modified = false;
    bench::Settle();
    const auto& codes = bench::TypingCodes();
    const auto start = Clock::now();
    for (int n = 0; n < TypedSteps; ++n) {
        window.steps().codeBox()->setText(
            QString::fromStdString(codes[std::size_t(n) % codes.size()]));
        bench::Settle();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Recovery_TypingOnAgainstOff(benchmark::State& state) {
    Orbcodes& window = bench::Window();
    QUndoStack& edits = window.steps().history().stack();
    RecoveryKeeper& keeper = window.files().recovery();
    double on = 0, off = 0;
    for (auto _ : state) {
        on += TypeAndTime(window);
        keeper.flush();
        // Off: the keeper no longer hears of any edit.
        QObject::disconnect(&edits, nullptr, &keeper, nullptr);
        off += TypeAndTime(window);
        QObject::connect(&edits, &QUndoStack::indexChanged, &keeper, &RecoveryKeeper::changed);
        QObject::connect(&edits, &QUndoStack::cleanChanged, &keeper, &RecoveryKeeper::changed);
        state.SetIterationTime(0); // the counters below are the figures
    }
    using benchmark::Counter;
    const double steps = double(state.iterations()) * TypedSteps;
    state.counters["on_per_step_us"] = Counter(on / steps * 1e6);
    state.counters["off_per_step_us"] = Counter(off / steps * 1e6);
    state.counters["on_over_off"] = Counter(on / off);
    window.program().Modified = false;
    keeper.flush();
}
BENCHMARK(Recovery_TypingOnAgainstOff)->UseManualTime()->Iterations(20);

// The recovery file's bytes for the 2005-line listing, as the window's
// thread makes them from the listing.
void Recovery_Bytes2005(benchmark::State& state) {
    const files::RecoveryState listing{bench::LongListing(), "000", "/home/user/prog.lst", true,
                                       static_cast<std::int64_t>(std::time(nullptr))};
    std::size_t size = 0;
    for (auto _ : state) {
        const files::RecoveryState copy = listing; // what the window hands over
        size = files::WriteRecovery(copy).size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(Recovery_Bytes2005)->Unit(benchmark::kMicrosecond);

// The same bytes put on the disk whole, flushed, and put in place, as the
// writer thread does.
void Recovery_Write2005(benchmark::State& state) {
    const QTemporaryDir folder;
    const files::RecoverySlot slot =
        files::RecoverySlot::Claim(files::FilePath(folder.path().toStdString()));
    const std::string bytes =
        files::WriteRecovery({bench::LongListing(), "000", "/home/user/prog.lst", true, 0});
    bool ok = static_cast<bool>(slot);
    for (auto _ : state)
        ok = !slot.write(bytes) && ok;
    if (!ok)
        state.SkipWithError("the recovery file could not be written");
}
BENCHMARK(Recovery_Write2005)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
