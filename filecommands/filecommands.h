#pragma once
// Files, the part of the window that keeps the program: Save (Enregistrer)
// and Open (Ouvrir) with their dialogs through the file-dialog component
// Dial, the question that guards unsaved changes (MsgEnreg), and the
// warnings that say why a file could not be read or written.

#include "core/disk/diskfile.h"
#include "core/disk/filepath.h"
#include "core/listing/listingfile.h"
#include "core/state/recovery.h"
#include "filecommands/commondialog.h"
#include "shared/language.h"

#include <QMessageBox>
#include <QObject>

#include <optional>
#include <string>
#include <string_view>

class EditHistory;
class ListingModel;
class QLabel;
class RecentFilesMenu;
class QPoint;
class QWidget;
class RecoveryKeeper;
class PrintCommands;

namespace listing {
class Listing;
}

class FileCommands : public QObject {
    Q_OBJECT

public:
    // Dialogs and messages show over `window`.
    // An Open is one step of the listing's edit history, and Save and Open
    // mark the listing as its file holds it.
    FileCommands(QWidget* window, listing::Listing& program, ListingModel* model,
                 EditHistory& history);

    // Save and Open, with their dialogs. Each says whether it completed.
    bool Enregistrer();
    bool Ouvrir();
    // What they do once their dialog has answered: the same questions, the
    // same messages. A file dropped on the window or named on the command
    // line opens through openFile.
    bool openFile(const files::FilePath& path);
    // While a file is being opened, Save may not write over it.
    bool saveTo(const files::FilePath& path, const files::FilePath* opening = nullptr);

    // The Save and Open buttons: the command, then back to the code box;
    // a completed Save leaves nothing unsaved.
    void saveButton();
    void openButton();
    // A file dropped on the window or named on the command line: opened as
    // the Open button opens the file its dialog chose.
    void openFileButton(const files::FilePath& path);
    // A right click on the Open button: a menu of the files last opened or
    // saved, where choosing one opens it as a dropped file opens. `at` is on
    // the screen.
    void recentFilesMenu(const QPoint& at);

    // The listing on paper, or as a PDF file, headed with its file's name.
    PrintCommands& printing() { return *printer; }

    // Asked when the window is about to close: true when it may, the changes
    // saved or let go; false keeps it open, back in the code box.
    bool mayClose();
    // The window closes as it should: nothing is left to recover.
    void closing();

    // At start-up: the listings of windows that died, offered back; the one
    // recovered becomes this window's, unsaved, with its file.
    void offerRecoveries();
    void recover(const files::RecoveryState& state);
    RecoveryKeeper& recovery() { return *keeper; }

    // The window is active again: when the listing's file changed on disk
    // meanwhile, a line in the window says so, once.
    void checkFileOnDisk();

    // The texts of the language showing.
    void setTexts(const language::Texts& texts);
    // The question asked on close with unsaved changes.
    QString MsgEnreg;

signals:
    // The code box should take the focus again (after a button's command,
    // or when the question kept the window open).
    void backToCodeBox();
    // Open typed codes through the code box, which each one left empty.
    void codesEntered();

private:
    QMessageBox::StandardButton askToSave();
    // The listing is as its file holds it: nothing unsaved, nothing to recover.
    void markSaved();
    // True once saved, or when the user lets the changes go. While a file is
    // being opened, Save may not write over it.
    bool mayDiscardChanges(const files::FilePath* opening = nullptr);
    bool saveListing(const files::FilePath* opening);
    bool writeFile(const files::FilePath& path, const std::string& bytes);
    QString reason(const files::FileError& error) const;
    void tellLeftOut(const files::FilePath& path, const files::OpenReport& report);
    void warn(const QString& message);
    void inform(const QString& message);
    // The file the listing belongs to is as it was read or written, and the
    // newest of the recent files.
    void remember(const files::FilePath& path, std::string_view bytes);
    // Writing over the listing's file when another program changed it: true
    // to go on; `elsewhere` is set when the user would rather save elsewhere.
    bool mayOverwrite(const files::FilePath& path, bool& elsewhere);

    // A line at the foot of the window, for what the user should know but
    // need not answer: the listing's file changed on disk, or the listing
    // cannot be kept for recovery.
    enum class Notice { None, ChangedOnDisk, NotKept };
    void showNotice(Notice kind);
    void hideNotice(Notice kind);
    QString noticeText() const;

    QWidget* window;
    listing::Listing& lines;
    ListingModel* model;
    EditHistory& history;
    const language::Texts* texts;
    CommonDialog Dial;
    files::FilePath listingFile;               // the file last opened or saved, empty before any
    std::optional<files::FileIdentity> onDisk; // listingFile as last read or written
    bool changeNoticed = false;                // said once since
    QLabel* notice = nullptr;                  // made the first time it is needed
    RecentFilesMenu* recentMenu = nullptr;     // made the first time it is needed
    Notice noticeShown = Notice::None;
    files::FileError notKeptWhy;
    RecoveryKeeper* keeper = nullptr;
    PrintCommands* printer = nullptr;
};
