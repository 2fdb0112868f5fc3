// Open: a file's entries join the listing. Codes are typed in as if by the
// user, other lines are taken whole; a listing file that does not continue
// the listing replaces it, after asking whether to save unsaved changes.

#include "app/orbcodes.h"
#include "app/shared.h"
#include "files/listingfile.h"
#include "listing/entrybox.h"
#include "listing/listingmodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

bool Orbcodes::Ouvrir() {
    Dial.FileName.clear();
    Dial.DefaultExt = QString::fromLatin1(language::DefaultExt);
    Dial.Filter = QString::fromUtf8(language::OpenFilter);
    Dial.InitDir = QDir::currentPath();
    Dial.Flags =
        CommonDialog::FileMustExist | CommonDialog::PathMustExist | CommonDialog::HideReadOnly;
    Dial.DialogTitle = QString::fromUtf8(language::OpenTitle);
    if (!Dial.ShowOpen(this))
        return false;
    QCoreApplication::processEvents(); // let the window repaint where the dialog was

    const QString path = Dial.FileName;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(texts().openFailed, path, file.errorString());
        return false;
    }
    CurseurAttente();
    const QByteArray bytes = file.readAll();
    const std::vector<std::string> entries =
        files::ReadEntries(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    CurseurNormal();
    const bool listingFile = files::IsListingFilePath(path.toStdString());

    switch (files::CheckContinuation(lines, entries, listingFile)) {
    case files::Continuation::Stop:
        return false;
    case files::Continuation::Replace:
        if (lines.Modified && !mayDiscardChanges())
            return false;
        break;
    case files::Continuation::Append:
        break;
    }

    CurseurAttente();
    const bool wasEmpty = lines.lines.empty();
    files::OpenReport report;
    model->rebuild([&](listing::Listing& program) {
        report = files::LoadEntries(program, entries, listingFile);
    });
    CurseurNormal();
    // Unsaved exactly when the file joined lines that were already there.
    if (wasEmpty || report.replaced)
        lines.Modified = false;
    else if (report.added > 0)
        lines.Modified = true;
    return true;
}

void Orbcodes::openButton() {
    Ouvrir();
    selectLastLine();
    Text1->takeFocus();
}
