#include "benchwindow.h"

#include "app/orbcodes.h"
#include "core/keycodes/keymodel.h"
#include "core/listing/listing.h"

#include <QApplication>
#include <QDialog>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

namespace bench {

namespace {

std::unique_ptr<Orbcodes> window;
QTimer* watchdog = nullptr;
QString dismissed;

// A modal box runs its own event loop, in which this timer still fires: a box
// still up at two ticks in a row is closed and its name kept, so a benchmark
// can never hang on it. (The file dialogs the benchmarks answer are gone by
// the next tick.)
void DismissModal() {
    static QPointer<QWidget> seen;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal != std::exchange(seen, modal))
        return;
    dismissed = modal->objectName().isEmpty()
                    ? QString::fromLatin1(modal->metaObject()->className())
                    : modal->objectName();
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

} // namespace

Orbcodes& Window() {
    if (!window) {
        window = std::make_unique<Orbcodes>();
        window->show();
        watchdog = new QTimer(window.get());
        watchdog->setInterval(250);
        QObject::connect(watchdog, &QTimer::timeout, DismissModal);
        watchdog->start();
        Settle();
    }
    return *window;
}

void CloseWindow() {
    if (window)
        window->program().Modified = false; // no question on the way out
    window.reset();
}

QListView& ListView() {
    return *Window().findChild<QListView*>(QStringLiteral("List1"));
}

void DressLikeListing(QListWidget& list) {
    const QListView& view = ListView();
    list.setFont(view.font());
    list.resize(view.size());
    list.setUniformItemSizes(true);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.show();
    Settle();
}

void Settle() {
    // A view lays out on a zero timer, and the layout asks for a paint: a
    // few passes leave nothing pending.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QString TakeDismissedModal() {
    return std::exchange(dismissed, QString());
}

const std::vector<std::string>& TypingCodes() {
    static const std::vector<std::string> codes = {"76", "11", "42", "01", "43", "01",
                                                   "61", "11", "87", "40", "12", "85"};
    return codes;
}

std::vector<std::string> LongListing() {
    keycodes::KeyModel keys;
    keycodes::InitMnemo(keys.Mnemo);
    listing::Listing program(keys);
    const auto& codes = TypingCodes();
    for (std::size_t n = 0; program.addStep(codes[n % codes.size()]) == listing::Outcome::Done;
         ++n) {
    }
    std::vector<std::string> lines = program.lines; // 000..999
    for (std::size_t n = 0; lines.size() < keycodes::StepCapacity; ++n)
        lines.push_back(program.lines[n % program.lines.size()]);
    return lines;
}

void PerStep(benchmark::State& state, int steps) {
    using benchmark::Counter;
    state.counters["per_step"] =
        Counter(double(steps), Counter::kIsIterationInvariantRate | Counter::kInvert);
}

} // namespace bench
