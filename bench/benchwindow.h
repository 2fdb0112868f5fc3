#pragma once
// What the benchmarks share: one editor window shown on Qt's offscreen
// platform, a way to let it catch up with its events, a guard against
// question boxes, the time per step, and the sample listing.

#include <QString>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

class Orbcodes;
class QListView;
class QListWidget;

namespace bench {

// The editor window, made and shown on first use. main() closes it while the
// application still exists.
Orbcodes& Window();
void CloseWindow();
// The window's own listing view.
QListView& ListView();

// Sets up a list widget like the window's listing view (its font, its size,
// rows of one height) and shows it: the toolkit's floor for the same rows.
void DressLikeListing(QListWidget& list);

// Runs the event loop until nothing is left pending: every view has laid out
// its rows and painted what changed.
void Settle();

// The object name of a modal box that came up and was dismissed since the
// last call, or an empty text. A benchmark that finds one has measured a
// path the user would have had to answer, so it reports an error instead.
QString TakeDismissedModal();

// Time per step, beside the whole figure, for a run of `steps` steps.
void PerStep(benchmark::State& state, int steps);

// The codes typed, in turn, to make a listing: labels, stores, recalls, a
// test and arithmetic, as a real program mixes them.
const std::vector<std::string>& TypingCodes();

// A 2005-line listing as the program holds it: 1000 steps typed through the
// core (000 to 999, the last step number there is), then those lines again,
// taken whole as Open takes listing lines, until there are 2005: the numbers
// wrap round to 000 twice, the last line is numbered 004.
std::vector<std::string> LongListing();

} // namespace bench
