// Save: the listing goes to a listing file, or to a code file when the name
// ends in "txt". The file is written aside and put in place only once it is
// complete, so a failed save never leaves a cut file where the user's
// previous program was.

#include "app/orbcodes.h"
#include "app/shared.h"
#include "files/listingfile.h"
#include "listing/entrybox.h"

#include <QDir>
#include <QSaveFile>

bool Orbcodes::Enregistrer() {
    Dial.DialogTitle.clear();
    Dial.Flags =
        CommonDialog::OverwritePrompt | CommonDialog::HideReadOnly | CommonDialog::PathMustExist;
    Dial.DefaultExt = QString::fromLatin1(language::DefaultExt);
    Dial.Filter = QString::fromUtf8(language::SaveFilter);
    Dial.InitDir = QDir::currentPath();
    if (!Dial.ShowSave(this))
        return false;

    const QString path = Dial.FileName;
    CurseurAttente();
    const std::string bytes =
        files::WriteListing(lines.lines, files::IsCodeFilePath(path.toStdString()));
    QSaveFile file(path);
    const bool saved = file.open(QIODevice::WriteOnly) &&
                       file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) &&
                       file.commit();
    CurseurNormal();
    if (!saved)
        warn(texts().saveFailed, path, file.errorString());
    return saved;
}

void Orbcodes::saveButton() {
    const bool saved = Enregistrer();
    selectLastLine();
    Text1->takeFocus();
    if (saved)
        lines.Modified = false;
}
