// Starts a window and reports the moment it is first drawn on screen, with
// the memory the process holds then. Built three times: with the editor,
// started by the program's own main(); with the text floor, a window of the
// same size showing one label and one line edit in the entry font, the least
// that any window with text loads (fontconfig, the font database, the shaper
// and the rasteriser); and with a bare window of that size.

#include "shared/layout.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#if !defined(BARE_WINDOW) && !defined(TEXT_FLOOR)
// The program's start-up, word for word.
#define main ProgramMain
#include "app/main.cpp"
#undef main
#endif

namespace {

// Prints the time the window is first drawn on screen, in microseconds since
// the epoch, then the peak resident memory in KiB, and ends the process at
// once: what comes after the window shows is not start-up.
class FirstExposure : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() != QEvent::Expose || !window)
            return false;
        // The window draws itself while it handles the event; the moment
        // counts once that is done.
        watched->event(event);
        if (!window->isExposed())
            return true;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%lld %ld\n",
                    static_cast<long long>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000,
                    usage.ru_maxrss);
        std::fflush(stdout);
        std::_Exit(0);
    }
};

// Watches from the moment the application exists; the window is the only
// one that shows.
void WatchForExposure() {
    qApp->installEventFilter(new FirstExposure);
}
Q_COREAPP_STARTUP_FUNCTION(WatchForExposure)

} // namespace

#if defined(BARE_WINDOW) || defined(TEXT_FLOOR)
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(layout::px(layout::NarrowWidth), layout::px(layout::WindowHeight));
#if defined(TEXT_FLOOR)
    window.setWindowTitle(QStringLiteral("Text floor"));
    for (QWidget* text : std::initializer_list<QWidget*>{
             layout::Place(new QLabel(QStringLiteral("Code :"), &window), layout::Label1),
             layout::Place(new QLineEdit(&window), layout::Text1)})
        text->setFont(layout::Arial(layout::EntryPoints));
#else
    window.setWindowTitle(QStringLiteral("Bare"));
#endif
    window.show();
    return app.exec();
}
#else
int main(int argc, char* argv[]) {
    return ProgramMain(argc, argv);
}
#endif
