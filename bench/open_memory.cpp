// Peak memory of opening a 10 MiB listing file: how much the process's peak
// resident memory grows while the window's own Open takes the file in and the
// listing view shows it, beside the same growth for the toolkit's floor,
// reading the file with QFile::readAll into a QStringList of its lines.
//
//   open_memory editor|floor FILE     prints the growth in KiB
//
// Both start from the same shown editor window, so that only the reading
// differs; the peak is reset just before it.

#include "app/orbcodes.h"
#include "filecommands/filecommands.h"

#include <QApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// A figure of /proc/self/status, in KiB.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return -1;
}

void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void Settle() {
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3 || (std::strcmp(argv[1], "editor") != 0 && std::strcmp(argv[1], "floor") != 0)) {
        std::fprintf(stderr, "usage: open_memory editor|floor FILE\n");
        return 2;
    }
    const bool editor = std::strcmp(argv[1], "editor") == 0;
    const QString path = QString::fromLocal8Bit(argv[2]);

    Orbcodes window;
    window.show();
    Settle();
    ResetPeak();
    const long before = StatusKiB("VmRSS:");
    long kept = 0;
    if (editor) {
        if (!window.files().openFile(files::FilePath(argv[2])))
            return 1;
        Settle();
        kept = window.program().count();
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        kept = lines.size() - 1;
    }
    const long peak = StatusKiB("VmHWM:");
    std::printf("%ld %ld\n", peak - before, kept);
    window.program().Modified = false;
    return 0;
}
