// Open: a file's entries join the listing. Codes are typed in as if by the
// user, other lines are taken whole; a listing file that does not continue
// the listing replaces it, after asking whether to save unsaved changes.
// Whatever the file holds that the listing cannot take is said, never
// dropped in silence.

#include "app/orbcodes.h"
#include "app/shared.h"
#include "files/diskfile.h"
#include "files/listingfile.h"
#include "files/localpath.h"
#include "listing/entrybox.h"
#include "listing/listingmodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>

#include <utility>

bool Orbcodes::Ouvrir() {
    const QString listingName = Dial.FileName;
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
    // Should Open ask to save first, Save proposes the listing's own file,
    // never the one being opened.
    const QString chosen = std::exchange(Dial.FileName, listingName);
    return openFile(chosen);
}

bool Orbcodes::openFile(const QString& path) {
    // From now on Save proposes this file, once Open has asked its question.
    const auto remember = qScopeGuard([this, &path] { Dial.FileName = path; });
    const std::string local = ExistingLocalPath(path);
    CurseurAttente();
    const files::ReadResult file =
        files::ReadRegularFile(local, files::MaxOpenBytes, files::Oversize::Refuse);
    CurseurNormal();
    if (file.error) {
        warn(QString::fromUtf8(texts().openFailed).arg(path, reason(file.error)));
        return false;
    }

    const auto continuation =
        files::CheckContinuation(lines, file.bytes, files::IsListingFilePath(local));
    switch (continuation) {
    case files::Continuation::Stop:
        return false;
    case files::Continuation::Replace:
        if (lines.Modified && !mayDiscardChanges(&local))
            return false;
        break;
    case files::Continuation::Append:
        break;
    }

    CurseurAttente();
    const bool wasEmpty = lines.lines.empty();
    files::OpenReport report;
    model->rebuild([&](listing::Listing& program) {
        report = files::LoadFile(program, file.bytes, continuation);
    });
    CurseurNormal();
    // Every code went through the entry box, which each one left empty.
    if (report.codes > 0)
        Text1->empty();
    // Unsaved exactly when the file joined lines that were already there, or
    // when the listing does not hold all that the file holds.
    const bool appended = !wasEmpty && !report.replaced && report.added > 0;
    if (appended || report.leftOutCount > 0)
        lines.Modified = true;
    else if (wasEmpty || report.replaced)
        lines.Modified = false;
    if (report.leftOutCount > 0)
        tellLeftOut(path, report);
    return true;
}

void Orbcodes::openButton() {
    Ouvrir();
    selectLastLine();
    Text1->takeFocus();
}
