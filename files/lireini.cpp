#include "lireini.h"
#include "app/shared.h"
#include "files/diskfile.h"
#include "files/localpath.h"
#include "files/settings.h"

#include <QCoreApplication>

void LireIni(keycodes::MnemoTable& Mnemo) {
    keycodes::InitMnemo(Mnemo);
    const QString path = QCoreApplication::applicationDirPath() + u'/' +
                         QString::fromLatin1(files::SettingsFileName.data(),
                                             qsizetype(files::SettingsFileName.size()));
    if (!FichierExiste(path))
        return;
    const files::ReadResult file =
        files::ReadRegularFile(LocalPath(path), files::MaxSettingsBytes, files::Oversize::Cut);
    if (!file.error)
        files::ApplySettings(Mnemo, file.bytes);
}
