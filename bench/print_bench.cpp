// The 2005-line listing drawn into a PDF document, as Export as PDF and the
// command line's --pdf draw it.

#include "benchwindow.h"
#include "filecommands/printout.h"
#include "shared/language.h"

#include <benchmark/benchmark.h>

namespace {

void Print_ListingToPdf(benchmark::State& state) {
    const std::vector<std::string> lines = bench::LongListing();
    const Printout printout{QStringLiteral("long.lst"), QDate(2026, 12, 12),
                            QString::fromUtf8(language::PageNumber)};
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = ListingPdf(lines, printout).size();
    state.counters["bytes"] = double(bytes);
    if (bytes == 0)
        state.SkipWithError("no PDF came out");
}
BENCHMARK(Print_ListingToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
