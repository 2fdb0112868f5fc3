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

#include "core/state/recentfiles.h"
#include "editing/history.h"
#include "editing/listingmodel.h"
#include "filecommands/printcommands.h"
#include "filecommands/recentmenu.h"
#include "filecommands/recoverykeeper.h"
#include "shared/accessible.h"
#include "shared/layout.h"
#include "shared/shared.h"
#include "shared/systemtext.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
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
    , texts(&language::TextsFor(language::Language::French))
    , keeper(new RecoveryKeeper(
          program, [this] { return listingFile; }, files::StateFolder(), this))
    , printer(new PrintCommands(
          window, program, [this] { return listingFile; },
          [this](const files::FilePath& path, const std::string& bytes) {
              return writeFile(path, bytes);
          })) {
    // Every edit, undo and redo goes through the history.
    connect(&history.stack(), &QUndoStack::indexChanged, keeper, &RecoveryKeeper::changed);
    connect(&history.stack(), &QUndoStack::cleanChanged, keeper, &RecoveryKeeper::changed);
    connect(keeper, &RecoveryKeeper::keeping, this, [this](bool kept, files::FileError why) {
        notKeptWhy = why;
        if (kept)
            hideNotice(Notice::NotKept);
        else
            showNotice(Notice::NotKept);
    });
}

void FileCommands::setTexts(const language::Texts& shown) {
    texts = &shown;
    MsgEnreg = QString::fromUtf8(shown.saveQuestion);
    Dial.AlikeNames = QString::fromUtf8(shown.alikeNames);
    printer->setTexts(shown);
    if (notice)
        notice->setText(noticeText());
}

// ---- Save ------------------------------------------------------------------

bool FileCommands::Enregistrer() {
    return saveListing(nullptr);
}

bool FileCommands::saveListing(const files::FilePath* opening) {
    Dial.DialogTitle.clear();
    Dial.Flags =
        CommonDialog::OverwritePrompt | CommonDialog::HideReadOnly | CommonDialog::PathMustExist;
    Dial.DefaultExt = QString::fromLatin1(language::DefaultExt);
    Dial.Filter = QString::fromUtf8(language::SaveFilter);
    Dial.InitDir = QDir::currentPath();
    Dial.RecentFiles.clear();
    if (!Dial.ShowSave(window))
        return false;
    const files::FilePath path = Dial.FileName;
    if (opening && files::SameFile(path, *opening)) {
        warn(QString::fromUtf8(texts->sameAsOpened).arg(QuotedPath(path)));
        return false;
    }
    return saveTo(path, opening);
}

// A code file holds the steps only: the listing's other lines are said, and
// the listing stays unsaved, since no file holds them.
bool FileCommands::saveTo(const files::FilePath& path, const files::FilePath* opening) {
    bool elsewhere = false;
    if (!mayOverwrite(path, elsewhere))
        return elsewhere && saveListing(opening);
    const bool codeFile = files::IsCodeFilePath(path.local());
    const std::string bytes = files::WriteListing(lines.lines, codeFile);
    if (!writeFile(path, bytes))
        return false;
    remember(path, bytes);
    if (!codeFile)
        return true;
    const files::OpenReport notSteps = files::LinesNoCodeFileHolds(lines.lines);
    if (notSteps.leftOutCount == 0)
        return true;
    warn(QString::fromUtf8(texts->codeFileLeftOut)
             .arg(QuotedPath(path), QString::number(notSteps.leftOutCount),
                  language::LeftOutLines(*texts, notSteps)));
    return false;
}

// Nothing is written that Open would refuse to read again.
bool FileCommands::writeFile(const files::FilePath& path, const std::string& bytes) {
    files::SaveResult saved;
    if (bytes.size() > files::MaxOpenBytes) {
        saved = {{files::FileProblem::TooLarge, 0}, files::IsReadableRegularFile(path)};
    } else {
        CurseurAttente();
        saved = files::SaveFileSafely(path, bytes);
        CurseurNormal();
    }
    if (saved.error) {
        QString text =
            QString::fromUtf8(texts->saveFailed).arg(QuotedPath(path), reason(saved.error));
        if (saved.previousKept)
            text += u'\n' + QString::fromUtf8(texts->previousKept);
        warn(text);
    }
    return !saved.error;
}

void FileCommands::saveButton() {
    if (Enregistrer())
        markSaved();
    keeper->changed();
    emit backToCodeBox();
}

void FileCommands::markSaved() {
    history.markSaved();
    keeper->saved();
}

void FileCommands::remember(const files::FilePath& path, std::string_view bytes) {
    listingFile = path;
    onDisk = files::IdentityOf(path, bytes);
    changeNoticed = false;
    hideNotice(Notice::ChangedOnDisk);
    files::NoteRecentFile(files::StateFolder(), path);
}

bool FileCommands::mayOverwrite(const files::FilePath& path, bool& elsewhere) {
    if (!onDisk || !(path == listingFile || files::SameFile(path, listingFile)) ||
        files::StateOnDisk(listingFile, *onDisk) != files::DiskState::Changed)
        return true; // its own file as it left it, or gone: written again
    QMessageBox question(QMessageBox::Warning, QString::fromUtf8(language::AppTitle),
                         QString::fromUtf8(texts->changedOnDisk).arg(QuotedPath(path)),
                         QMessageBox::NoButton, window);
    question.setObjectName(QStringLiteral("ChangedOnDisk"));
    question.setTextFormat(Qt::PlainText);
    QPushButton* overwrite =
        question.addButton(QString::fromUtf8(texts->overwrite), QMessageBox::DestructiveRole);
    QPushButton* other =
        question.addButton(QString::fromUtf8(texts->saveElsewhere), QMessageBox::AcceptRole);
    QPushButton* cancel =
        question.addButton(QString::fromUtf8(texts->cancel), QMessageBox::RejectRole);
    question.setDefaultButton(cancel);
    question.setEscapeButton(cancel);
    question.exec();
    elsewhere = question.clickedButton() == other;
    return question.clickedButton() == overwrite;
}

void FileCommands::checkFileOnDisk() {
    if (changeNoticed || !onDisk || listingFile.empty() ||
        files::StateOnDisk(listingFile, *onDisk) != files::DiskState::Changed)
        return;
    changeNoticed = true;
    showNotice(Notice::ChangedOnDisk);
}

QString FileCommands::noticeText() const {
    switch (noticeShown) {
    case Notice::ChangedOnDisk:
        return QString::fromUtf8(texts->changedNotice).arg(QuotedName(listingFile));
    case Notice::NotKept:
        return QString::fromUtf8(texts->notKept).arg(reason(notKeptWhy));
    case Notice::None:
        break;
    }
    return {};
}

void FileCommands::showNotice(Notice kind) {
    if (!notice) {
        notice = layout::Place(new QLabel(window), layout::DiskNotice);
        screenreader::Alert(notice); // heard as it shows, though it asks nothing
        notice->setObjectName(QStringLiteral("DiskNotice"));
        notice->setFont(layout::Arial(layout::DefaultPoints));
        notice->setWordWrap(true);
        notice->setTextFormat(Qt::PlainText);
        notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    noticeShown = kind;
    notice->setText(noticeText());
    notice->show();
    notice->raise();
}

void FileCommands::hideNotice(Notice kind) {
    if (!notice || noticeShown != kind)
        return;
    noticeShown = Notice::None;
    notice->hide();
}

// ---- Recovery --------------------------------------------------------------

void FileCommands::offerRecoveries() {
    if (const auto state = keeper->offer(window, *texts))
        recover(*state);
}

void FileCommands::recover(const files::RecoveryState& state) {
    model->rebuild([&](listing::Listing& program) { program.lines = state.lines; });
    lines.FirstStep = state.firstStep;
    listingFile = Dial.FileName = files::FilePath(state.fileName);
    onDisk.reset();
    if (!listingFile.empty()) {
        // What the file holds now is what the recovered listing replaces.
        const files::ReadResult file =
            files::ReadRegularFile(listingFile, files::MaxOpenBytes, files::Oversize::Refuse);
        if (!file.error)
            onDisk = files::IdentityOf(listingFile, file.bytes);
    }
    history.markRecovered();
    keeper->changed();
    emit backToCodeBox();
}

void FileCommands::closing() {
    keeper->close();
}

// ---- Open ------------------------------------------------------------------

bool FileCommands::Ouvrir() {
    const files::FilePath listingName = Dial.FileName;
    Dial.FileName = {};
    Dial.DefaultExt = QString::fromLatin1(language::DefaultExt);
    Dial.Filter = QString::fromUtf8(language::OpenFilter);
    Dial.InitDir = QDir::currentPath();
    Dial.Flags =
        CommonDialog::FileMustExist | CommonDialog::PathMustExist | CommonDialog::HideReadOnly;
    Dial.DialogTitle = QString::fromUtf8(language::OpenTitle);
    Dial.RecentFiles = files::RecentFiles(files::StateFolder());
    if (!Dial.ShowOpen(window))
        return false;
    QCoreApplication::processEvents(); // let the window repaint where the dialog was
    // Should Open ask to save first, Save proposes the listing's own file,
    // never the one being opened.
    const files::FilePath chosen = std::exchange(Dial.FileName, listingName);
    return openFile(chosen);
}

bool FileCommands::openFile(const files::FilePath& path) {
    // From now on Save proposes this file, once Open has asked its question.
    const auto proposeNext = qScopeGuard([this, &path] { Dial.FileName = path; });
    CurseurAttente();
    files::ReadResult file =
        files::ReadRegularFile(path, files::MaxOpenBytes, files::Oversize::Refuse);
    CurseurNormal();
    if (file.error) {
        warn(QString::fromUtf8(texts->openFailed).arg(QuotedPath(path), reason(file.error)));
        return false;
    }
    for (const files::RecoveryState& elsewhere : keeper->runningElsewhere()) {
        if (files::SameFile(path, files::FilePath(elsewhere.fileName))) {
            inform(QString::fromUtf8(texts->openElsewhere).arg(QuotedPath(path)));
            break;
        }
    }
    const std::string raw = file.bytes;
    const std::string content = files::FileText(std::move(file.bytes));

    const auto continuation =
        files::CheckContinuation(lines, content, files::IsListingFilePath(path.local()));
    switch (continuation) {
    case files::Continuation::NoFirstStep:
    case files::Continuation::NoLastStep:
        inform(QString::fromUtf8(texts->notContinued)
                   .arg(QuotedPath(path),
                        QString::fromUtf8(continuation == files::Continuation::NoFirstStep
                                              ? texts->noFirstStep
                                              : texts->noLastStep)));
        return false;
    case files::Continuation::Replace:
        if (lines.Modified && !mayDiscardChanges(&path))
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
            report = files::LoadFile(program, content, continuation);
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
        markSaved();
    }
    if (report.leftOutCount > 0)
        tellLeftOut(path, report);
    remember(path, raw);
    keeper->changed();
    return true;
}

void FileCommands::openButton() {
    Ouvrir();
    emit backToCodeBox();
}

void FileCommands::openFileButton(const files::FilePath& path) {
    openFile(path);
    emit backToCodeBox();
}

void FileCommands::recentFilesMenu(const QPoint& at) {
    if (!recentMenu) {
        recentMenu = new RecentFilesMenu(window);
        connect(recentMenu, &RecentFilesMenu::chosen, this, &FileCommands::openFileButton);
    }
    recentMenu->popupAt(at, QString::fromUtf8(texts->noRecentFiles));
}

// ---- The question ----------------------------------------------------------

QMessageBox::StandardButton FileCommands::askToSave() {
    QMessageBox question(QMessageBox::Question, QString::fromUtf8(language::AppTitle), MsgEnreg,
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, window);
    question.setObjectName(QStringLiteral("MsgEnreg"));
    question.setTextFormat(Qt::PlainText);
    question.setDefaultButton(QMessageBox::Yes);
    question.button(QMessageBox::Yes)->setText(QString::fromUtf8(texts->yes));
    question.button(QMessageBox::No)->setText(QString::fromUtf8(texts->no));
    question.button(QMessageBox::Cancel)->setText(QString::fromUtf8(texts->cancel));
    return static_cast<QMessageBox::StandardButton>(question.exec());
}

bool FileCommands::mayDiscardChanges(const files::FilePath* opening) {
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
    return language::Shown(language::ReasonText(*texts, error));
}

void FileCommands::tellLeftOut(const files::FilePath& path, const files::OpenReport& report) {
    warn(QString::fromUtf8(texts->leftOut)
             .arg(QuotedPath(path), QString::number(report.leftOutCount),
                  language::LeftOutLines(*texts, report)));
}

void FileCommands::warn(const QString& message) {
    ShowWarning(window, message);
}

void FileCommands::inform(const QString& message) {
    ShowMessage(window, QMessageBox::Information, message);
}
