#include "lireini.h"
#include "app/shared.h"
#include "files/diskfile.h"
#include "files/settings.h"
#include "files/systemtext.h"

#include <QCoreApplication>

#include <climits>

#include <unistd.h>

namespace {

// The folder of the program's file, byte for byte: the toolkit's own answer
// is text, which loses a folder whose name is not UTF-8.
files::FilePath ProgramFolder() {
    std::string program(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", program.data(), program.size());
    if (length > 0 && std::size_t(length) < program.size()) {
        program.resize(std::size_t(length));
        return files::FilePath(program).folder();
    }
    return TypedPath(QCoreApplication::applicationDirPath());
}

} // namespace

void LireIni(keycodes::MnemoTable& Mnemo) {
    keycodes::InitMnemo(Mnemo);
    const files::FilePath path(ProgramFolder().local() + '/' +
                               std::string(files::SettingsFileName));
    if (!FichierExiste(path))
        return;
    const files::ReadResult file =
        files::ReadRegularFile(path, files::MaxSettingsBytes, files::Oversize::Cut);
    if (!file.error)
        files::ApplySettings(Mnemo, file.bytes);
}
