#include "lireini.h"
#include "app/shared.h"
#include "files/settings.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// A settings file is a few kilobytes; reading no more than this keeps a huge
// file from slowing start-up. Keys past it are not seen.
constexpr qint64 MaxSettingsBytes = 4 * 1024 * 1024;

} // namespace

void LireIni(keycodes::MnemoTable& Mnemo) {
    keycodes::InitMnemo(Mnemo);
    const QString path = QCoreApplication::applicationDirPath() + u'/' +
                         QString::fromLatin1(files::SettingsFileName.data(),
                                             qsizetype(files::SettingsFileName.size()));
    if (!FichierExiste(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.read(MaxSettingsBytes);
    files::ApplySettings(Mnemo, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}
