// What typing and formatting cost, through the same code the window uses.

#include "listing/listing.h"

#include <benchmark/benchmark.h>

namespace {

// Typing a whole listing: every code of the keyboard in turn, 2005 steps
// numbered from 0 would pass 999, so the numbering starts at 0 and the
// listing is cut into two halves... The editor's own limit is 1000 numbered
// steps; the formatter's is 2005 positions.
void TypeFullListing(benchmark::State& state) {
    keycodes::KeyModel keys;
    keycodes::InitMnemo(keys.Mnemo);
    const char* codes[] = {"76", "11", "42", "01", "43", "01", "61", "11", "87", "40", "12", "85"};
    for (auto _ : state) {
        listing::Listing program(keys);
        for (int n = 0; n <= listing::MaxStepNumber; ++n)
            program.addStep(codes[n % std::size(codes)]);
        benchmark::DoNotOptimize(program.lines.data());
    }
    state.SetItemsProcessed(state.iterations() * (listing::MaxStepNumber + 1));
}
BENCHMARK(TypeFullListing)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
