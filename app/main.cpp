#include "commandline.h"
#include "files/filecommands.h"
#include "orbcodes.h"

#include <QApplication>

#include <dlfcn.h>
#include <malloc.h>

#include <thread>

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

int main(int argc, char* argv[]) {
    if (commandline::WantsNoWindow(argc, argv))
        return commandline::Run(argc, argv);
    // Before the application takes its own options out of the arguments.
    const files::FilePath file = commandline::FileToOpen(argc, argv);
    FontconfigReader fontconfig;
    QApplication app(argc, argv);
    fontconfig.done();
    Orbcodes window;
    window.show();
    window.files().offerRecoveries();
    // A file named on the command line, as a file manager's "Open with"
    // names it, opens as the Open button would open it.
    if (!file.empty())
        window.files().openFileButton(file);
    return app.exec();
}
