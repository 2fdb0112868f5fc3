// Save: the listing goes to a listing file, or to a code file when the name
// ends in "txt". The file is written aside, every write checked and flushed
// to the disk, and put in place only once it is complete, so a failed save
// never leaves a cut file where the user's previous program was.

#include "app/orbcodes.h"
#include "app/shared.h"
#include "files/diskfile.h"
#include "files/listingfile.h"
#include "files/localpath.h"
#include "listing/entrybox.h"

#include <QDir>

bool Orbcodes::Enregistrer() {
    return saveListing(nullptr);
}

bool Orbcodes::saveListing(const std::string* opening) {
    Dial.DialogTitle.clear();
    Dial.Flags =
        CommonDialog::OverwritePrompt | CommonDialog::HideReadOnly | CommonDialog::PathMustExist;
    Dial.DefaultExt = QString::fromLatin1(language::DefaultExt);
    Dial.Filter = QString::fromUtf8(language::SaveFilter);
    Dial.InitDir = QDir::currentPath();
    if (!Dial.ShowSave(this))
        return false;
    const QString path = Dial.FileName;
    if (opening && files::SameFile(LocalPath(path), *opening)) {
        warn(QString::fromUtf8(texts().sameAsOpened).arg(path));
        return false;
    }
    return saveTo(path);
}

bool Orbcodes::saveTo(const QString& path) {
    const std::string local = LocalPath(path);
    CurseurAttente();
    const std::string bytes = files::WriteListing(lines.lines, files::IsCodeFilePath(local));
    const files::SaveResult saved = files::SaveFileSafely(local, bytes);
    CurseurNormal();
    if (saved.error) {
        QString text = QString::fromUtf8(texts().saveFailed).arg(path, reason(saved.error));
        if (saved.previousKept)
            text += u'\n' + QString::fromUtf8(texts().previousKept);
        warn(text);
    }
    return !saved.error;
}

void Orbcodes::saveButton() {
    const bool saved = Enregistrer();
    selectLastLine();
    Text1->takeFocus();
    if (saved)
        lines.Modified = false;
}
