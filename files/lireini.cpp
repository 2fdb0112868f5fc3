#include "lireini.h"
#include "app/shared.h"
#include "files/diskfile.h"
#include "files/localpath.h"
#include "files/settings.h"

#include <QCoreApplication>

namespace {

// A settings file is a few kilobytes; reading no more than this keeps a huge
// file from slowing start-up. Keys past it are not seen.
constexpr std::size_t MaxSettingsBytes = 4 * 1024 * 1024;

} // namespace

void LireIni(keycodes::MnemoTable& Mnemo) {
    keycodes::InitMnemo(Mnemo);
    const QString path = QCoreApplication::applicationDirPath() + u'/' +
                         QString::fromLatin1(files::SettingsFileName.data(),
                                             qsizetype(files::SettingsFileName.size()));
    if (!FichierExiste(path))
        return;
    const files::ReadResult file =
        files::ReadRegularFile(LocalPath(path), MaxSettingsBytes, files::Oversize::Cut);
    if (!file.error)
        files::ApplySettings(Mnemo, file.bytes);
}
