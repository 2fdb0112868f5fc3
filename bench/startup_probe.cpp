// Starts a window the way the program does and reports the moment it is on
// screen, with the memory the process holds then. Built twice: with the
// editor's window, and with a bare Qt Widgets window of the same size, so
// that start-up shows beside the toolkit's own cost.

#include "app/layout.h"
#include "app/orbcodes.h"

#include <QApplication>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
#ifdef BARE_WINDOW
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Bare"));
    window->setFixedSize(layout::px(layout::NarrowWidth), layout::px(layout::WindowHeight));
#else
    auto window = std::make_unique<Orbcodes>();
#endif
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return 1;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Nanoseconds since the epoch, then the peak resident memory in KiB.
    std::printf("%lld %ld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec,
                usage.ru_maxrss);
    return 0;
}
