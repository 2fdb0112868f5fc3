// Typing and formatting through the core alone, with no window: what every
// code typed into the entry box costs before the view hears of it.

#include "benchwindow.h"
#include "core/keycodes/keymodel.h"
#include "core/listing/listing.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int FullListing = listing::MaxStepNumber + 1; // steps 000 to 999

// Typing until the listing is full: 1000 steps, 000 to 999, each formatted
// and made into its line by Listing::addStep.
void Core_Type1000Steps(benchmark::State& state) {
    keycodes::KeyModel keys;
    keycodes::InitMnemo(keys.Mnemo);
    const auto& codes = bench::TypingCodes();
    for (auto _ : state) {
        listing::Listing program(keys);
        for (int n = 0; n < FullListing; ++n)
            program.addStep(codes[std::size_t(n) % codes.size()]);
        benchmark::DoNotOptimize(program.lines.data());
        if (program.count() != FullListing) {
            state.SkipWithError("the listing did not fill up");
            break;
        }
    }
    bench::PerStep(state, FullListing);
}
BENCHMARK(Core_Type1000Steps)->Unit(benchmark::kMicrosecond);

// One step formatted where the formatter works hardest: the four lines above
// show "+", which no rule looks for, so all 21 rules are tried before the
// step falls to its mnemonic.
void Core_FormatStepDeepest(benchmark::State& state) {
    keycodes::KeyModel keys;
    keycodes::InitMnemo(keys.Mnemo);
    for (int n = 0; n < 4; ++n)
        keys.enterStep("85", n);
    if (keys.FormatStep("85", 4) != keys.mnemonicOf("85")) {
        state.SkipWithError("the step above did not fall to its mnemonic");
        return;
    }
    const std::string code = "85";
    for (auto _ : state) {
        benchmark::DoNotOptimize(code.data());
        std::string text = keys.FormatStep(code, 4);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(Core_FormatStepDeepest)->Unit(benchmark::kMicrosecond);

// The formatter's whole capacity: positions 0 to 2004 through
// KeyModel::enterStep, which formats and remembers each step.
void Core_EnterStep2005(benchmark::State& state) {
    keycodes::KeyModel keys;
    keycodes::InitMnemo(keys.Mnemo);
    const auto& codes = bench::TypingCodes();
    for (auto _ : state) {
        for (int n = 0; n < keycodes::StepCapacity; ++n) {
            const std::string& text = keys.enterStep(codes[std::size_t(n) % codes.size()], n);
            benchmark::DoNotOptimize(text.data());
        }
        benchmark::ClobberMemory();
    }
    bench::PerStep(state, keycodes::StepCapacity);
}
BENCHMARK(Core_EnterStep2005)->Unit(benchmark::kMicrosecond);

} // namespace
