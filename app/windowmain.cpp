// The toolkit's part of the program, loaded by the program when the window
// is wanted or a PDF is to be drawn (app/toolkit.h).

#include "filecommands/filecommands.h"
#include "filecommands/printout.h"
#include "orbcodes.h"

#include <QApplication>
#include <QFile>

#include <dlfcn.h>
#include <malloc.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Fontconfig reads its configuration and its font caches the first time it
// is used, which is the window's first text: it holds up everything else
// then. Started here on a thread of its own, the reading runs beside the
// toolkit's start-up (the connection to the display, the platform plugin) on
// a second core, and the window finds it done. It is the configuration the
// toolkit would have read itself: fontconfig keeps one, and loads it once.
// Fontconfig is the toolkit's, not the program's: it is looked up among the
// libraries the toolkit loaded, and left alone where there is none.
class FontconfigReader {
public:
    FontconfigReader() {
        using Init = int (*)();
        if (auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")))
            reader = std::thread(init);
    }
    ~FontconfigReader() { done(); }
    // Before the window's first text.
    void done() {
        if (!reader.joinable())
            return;
        reader.join();
        // The reading leaves its scratch memory free in the reader's own
        // heap, which the window's thread never draws on: it goes back to
        // the system.
        malloc_trim(0);
    }

private:
    std::thread reader;
};

} // namespace

// The window; `file`, when given, opens as the Open button would open it, as
// a file manager's "Open with" names it.
extern "C" Q_DECL_EXPORT int VarnicWindowMain(int argc, char** argv, const char* file) {
    FontconfigReader fontconfig;
    QApplication app(argc, argv);
    fontconfig.done();
    Orbcodes window;
    window.show();
    // A desktop's window manager makes a new window the active one. On an X
    // server without one nothing does, and the window's keys (Ctrl+Z,
    // Ctrl+S, F1...) answer only in the active window: it asks for itself.
    window.activateWindow();
    window.files().offerRecoveries();
    if (file)
        window.files().openFileButton(files::FilePath(file));
    return app.exec();
}

// A listing as a PDF document. Drawing needs fonts, and so a graphical
// application, but never a display.
extern "C" Q_DECL_EXPORT bool VarnicDrawPdf(const std::vector<std::string>& lines,
                                            const std::string& title, std::string& pdf) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "VarnicCodes";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    pdf = ListingPdf(lines, TodaysPrintout(QFile::decodeName(QByteArray::fromStdString(title))));
    return true;
}
