// Save, Open and the question that guards unsaved changes.
//
// Save: the listing goes to a listing file, or to a code file when the name
// ends in "txt". The file is written aside, every write checked and flushed
// to the disk, and put in place only once it is complete, so a failed save
// never leaves a cut file where the user's previous program was.
//
// Open: a file's entries join the listing. Codes are typed in as if by the
// user, other lines are taken whole; a listing file that does not continue
// the listing replaces it, after asking whether to save unsaved changes.
// Whatever the file holds that the listing cannot take is said, never
// dropped in silence.

#include "filecommands.h"

#include "app/shared.h"
#include "files/localpath.h"
#include "listing/history.h"
#include "listing/listingmodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>

#include <utility>

FileCommands::FileCommands(QWidget* window, listing::Listing& program, ListingModel* model,
                           EditHistory& history)
    : QObject(window)
    , window(window)
    , lines(program)
    , model(model)
    , history(history)
    , texts(&language::TextsFor(language::Language::French)) {}

void FileCommands::setTexts(const language::Texts& shown) {
    texts = &shown;
    MsgEnreg = QString::fromUtf8(shown.saveQuestion);
}

// ---- Save ------------------------------------------------------------------

bool FileCommands::Enregistrer() {
    return saveListing(nullptr);
}

bool FileCommands::saveListing(const std::string* opening) {
    Dial.DialogTitle.clear();
    Dial.Flags =
        CommonDialog::OverwritePrompt | CommonDialog::HideReadOnly | CommonDialog::PathMustExist;
    Dial.DefaultExt = QString::fromLatin1(language::DefaultExt);
    Dial.Filter = QString::fromUtf8(language::SaveFilter);
    Dial.InitDir = QDir::currentPath();
    if (!Dial.ShowSave(window))
        return false;
    const QString path = Dial.FileName;
    if (opening && files::SameFile(LocalPath(path), *opening)) {
        warn(QString::fromUtf8(texts->sameAsOpened).arg(path));
        return false;
    }
    return saveTo(path);
}

bool FileCommands::saveTo(const QString& path) {
    const bool codeFile = files::IsCodeFilePath(LocalPath(path));
    if (!writeFile(path, files::WriteListing(lines.lines, codeFile)))
        return false;
    listingFile = path;
    return true;
}

bool FileCommands::writeFile(const QString& path, const std::string& bytes) {
    CurseurAttente();
    const files::SaveResult saved = files::SaveFileSafely(LocalPath(path), bytes);
    CurseurNormal();
    if (saved.error) {
        QString text = QString::fromUtf8(texts->saveFailed).arg(path, reason(saved.error));
        if (saved.previousKept)
            text += u'\n' + QString::fromUtf8(texts->previousKept);
        warn(text);
    }
    return !saved.error;
}

void FileCommands::saveButton() {
    const bool saved = Enregistrer();
    emit backToCodeBox();
    if (saved)
        history.markSaved();
}

// ---- Open ------------------------------------------------------------------

bool FileCommands::Ouvrir() {
    const QString listingName = Dial.FileName;
    Dial.FileName.clear();
    Dial.DefaultExt = QString::fromLatin1(language::DefaultExt);
    Dial.Filter = QString::fromUtf8(language::OpenFilter);
    Dial.InitDir = QDir::currentPath();
    Dial.Flags =
        CommonDialog::FileMustExist | CommonDialog::PathMustExist | CommonDialog::HideReadOnly;
    Dial.DialogTitle = QString::fromUtf8(language::OpenTitle);
    if (!Dial.ShowOpen(window))
        return false;
    QCoreApplication::processEvents(); // let the window repaint where the dialog was
    // Should Open ask to save first, Save proposes the listing's own file,
    // never the one being opened.
    const QString chosen = std::exchange(Dial.FileName, listingName);
    return openFile(chosen);
}

bool FileCommands::openFile(const QString& path) {
    // From now on Save proposes this file, once Open has asked its question.
    const auto remember = qScopeGuard([this, &path] { Dial.FileName = path; });
    const std::string local = ExistingLocalPath(path);
    CurseurAttente();
    const files::ReadResult file =
        files::ReadRegularFile(local, files::MaxOpenBytes, files::Oversize::Refuse);
    CurseurNormal();
    if (file.error) {
        warn(QString::fromUtf8(texts->openFailed).arg(path, reason(file.error)));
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
    const bool replacing = continuation == files::Continuation::Replace;
    files::OpenReport report;
    history.record(EditHistory::Action::Open, replacing ? 0 : lines.count(), -1, [&] {
        model->rebuild([&](listing::Listing& program) {
            report = files::LoadFile(program, file.bytes, continuation);
        });
        return report.added > 0 || report.replaced;
    });
    CurseurNormal();
    if (report.codes > 0)
        emit codesEntered();
    // Unsaved exactly when the file joined lines that were already there, or
    // when the listing does not hold all that the file holds.
    const bool appended = !wasEmpty && !report.replaced && report.added > 0;
    if (appended || report.leftOutCount > 0) {
        lines.Modified = true;
    } else if (wasEmpty || report.replaced) {
        history.markSaved();
    }
    if (report.leftOutCount > 0)
        tellLeftOut(path, report);
    listingFile = path;
    return true;
}

void FileCommands::openButton() {
    Ouvrir();
    emit backToCodeBox();
}

void FileCommands::openFileButton(const QString& path) {
    openFile(path);
    emit backToCodeBox();
}

// ---- Print and PDF ---------------------------------------------------------

Printout FileCommands::printout() const {
    return TodaysPrintout(listingFile.isEmpty() ? QString::fromUtf8(language::AppTitle)
                                                : QFileInfo(listingFile).fileName());
}

void FileCommands::print() {
    const Printout page = printout();
    const auto printed = PrintWithDialog(window, page.title, [&](QPagedPaintDevice& printer) {
        CurseurAttente();
        DrawListing(printer, lines.lines, page);
        CurseurNormal();
    });
    if (!printed)
        warn(QString::fromUtf8(texts->noPrinting));
}

bool FileCommands::exportPdf() {
    pdfDialog.DialogTitle.clear();
    pdfDialog.Flags = CommonDialog::OverwritePrompt | CommonDialog::PathMustExist;
    pdfDialog.DefaultExt = QString::fromLatin1(language::PdfExt);
    pdfDialog.Filter = QString::fromUtf8(language::PdfFilter);
    pdfDialog.InitDir = QDir::currentPath();
    // Named after the listing's file, where it has one.
    if (!listingFile.isEmpty())
        pdfDialog.FileName =
            QFileInfo(listingFile).completeBaseName() + u'.' + pdfDialog.DefaultExt;
    return pdfDialog.ShowSave(window) && exportPdfTo(pdfDialog.FileName);
}

bool FileCommands::exportPdfTo(const QString& path) {
    CurseurAttente();
    const std::string pdf = ListingPdf(lines.lines, printout());
    CurseurNormal();
    return writeFile(path, pdf);
}

// ---- The question ----------------------------------------------------------

QMessageBox::StandardButton FileCommands::askToSave() {
    QMessageBox question(QMessageBox::Question, QString::fromUtf8(language::AppTitle), MsgEnreg,
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, window);
    question.setObjectName(QStringLiteral("MsgEnreg"));
    question.setDefaultButton(QMessageBox::Yes);
    question.button(QMessageBox::Yes)->setText(QString::fromUtf8(texts->yes));
    question.button(QMessageBox::No)->setText(QString::fromUtf8(texts->no));
    question.button(QMessageBox::Cancel)->setText(QString::fromUtf8(texts->cancel));
    return static_cast<QMessageBox::StandardButton>(question.exec());
}

bool FileCommands::mayDiscardChanges(const std::string* opening) {
    switch (askToSave()) {
    case QMessageBox::Yes:
        return saveListing(opening);
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

bool FileCommands::mayClose() {
    if (!lines.Modified || mayDiscardChanges())
        return true;
    // Cancelled, or the save did not complete: stay, with the changes.
    emit backToCodeBox();
    return false;
}

// ---- Messages --------------------------------------------------------------

QString FileCommands::reason(const files::FileError& error) const {
    return language::ReasonText(*texts, error);
}

void FileCommands::tellLeftOut(const QString& path, const files::OpenReport& report) {
    warn(QString::fromUtf8(texts->leftOut)
             .arg(path, QString::number(report.leftOutCount),
                  language::LeftOutLines(*texts, report)));
}

void FileCommands::warn(const QString& message) {
    ShowWarning(window, message);
}
