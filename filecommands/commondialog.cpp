#include "commondialog.h"

#include "shared/systemtext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// "Listes (*.lst)|*.lst|Texte (*.txt)|*.txt" gives Qt's "Listes (*.lst)" and
// "Texte (*.txt)". Qt reads the patterns from the description's parentheses,
// which must end it: blanks after them are dropped.
QStringList NameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList names;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        names << (description.endsWith(u')')
                      ? description
                      : description + QStringLiteral(" (") + parts[i + 1] + QStringLiteral(")"));
    }
    return names;
}

// The folders of the files, newest first, once each. The dialog goes to a
// folder by the name it shows, so a folder whose shown name stands for other
// bytes is left out: it would lead nowhere.
QStringList FoldersOf(const std::vector<files::FilePath>& recent) {
    QStringList folders;
    for (const files::FilePath& file : recent) {
        const files::FilePath folder = file.folder();
        const QString shown = ShownPath(folder);
        const QString clean = QDir::cleanPath(shown);
        if (TypedPath(shown) == folder && !folders.contains(clean))
            folders << clean;
    }
    return folders;
}

// Qt's dialog keeps names as text. Where a name is not UTF-8, the text it
// lists opens no file, so the dialog takes its answer back to the bytes of
// the file listed (or of the file it proposed) before it accepts it, and
// asks itself before replacing a file, whatever its name, showing that name
// as plain text.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const CommonDialog& settings, bool saving)
        : QFileDialog(parent, settings.DialogTitle, settings.InitDir)
        , settings(settings)
        , saving(saving) {
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::DontConfirmOverwrite);
        setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        setFileMode((settings.Flags & CommonDialog::FileMustExist) ? QFileDialog::ExistingFile
                                                                   : QFileDialog::AnyFile);
        setNameFilters(NameFilters(settings.Filter));
        setDefaultSuffix(settings.DefaultExt);
        if (!settings.FileName.empty())
            selectFile(ShownPath(settings.FileName));
        offerAgain(FoldersOf(settings.RecentFiles));
    }
    ~FileDialog() override { forgetOffered(); }

    files::FilePath chosen;

protected:
    void accept() override {
        const QStringList files = selectedFiles();
        if (files.isEmpty())
            return QFileDialog::accept();
        const QString listed = files.constFirst();
        const std::optional<files::FilePath> path =
            listed == ShownPath(settings.FileName) ? settings.FileName : ListedPath(listed);
        if (!path) {
            say(QMessageBox::Warning, settings.AlikeNames.arg(listed), QMessageBox::Ok);
            return;
        }
        struct stat info {};
        const bool exists = ::stat(path->c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
        if (exists && saving && (settings.Flags & CommonDialog::OverwritePrompt) &&
            !mayReplace(*path))
            return;
        chosen = *path;
        // Qt's own checks look for the listed text, which names no file here.
        if (exists && path->local() != QFile::encodeName(listed).toStdString())
            return QDialog::accept();
        QFileDialog::accept();
    }

private:
    // The folders of the files last opened or saved, newest first, join the
    // dialog's own places: its recent places, which it lists newest first
    // from the last one given, and its side bar, after its own entries.
    void offerAgain(const QStringList& folders) {
        if (folders.isEmpty())
            return;
        ownHistory = history();
        QStringList places = *ownHistory;
        for (const QString& folder : folders)
            places.removeAll(folder); // the dialog shows a place where it first meets it
        std::reverse_copy(folders.begin(), folders.end(), std::back_inserter(places));
        setHistory(places);
        QList<QUrl> sidebar = sidebarUrls();
        for (const QString& folder : folders) {
            const QUrl url = QUrl::fromLocalFile(folder);
            if (!sidebar.contains(url)) {
                sidebar << url;
                addedToSidebar << url;
            }
        }
        setSidebarUrls(sidebar);
    }
    // Qt keeps a dialog's places for the next dialog of any of the user's
    // programs; the places offered here are this program's, and read anew
    // each time, so they go before it keeps them. What the user changed in
    // the side bar meanwhile stays.
    void forgetOffered() {
        if (!ownHistory)
            return;
        setHistory(*ownHistory);
        QList<QUrl> sidebar = sidebarUrls();
        for (const QUrl& url : std::as_const(addedToSidebar))
            sidebar.removeAll(url);
        setSidebarUrls(sidebar);
    }

    bool mayReplace(const files::FilePath& path) {
        const QString question = QCoreApplication::translate(
            "QFileDialog", "%1 already exists.\nDo you want to replace it?");
        return say(QMessageBox::Warning, question.arg(QuotedName(path)),
                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    int say(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
        QMessageBox box(icon, windowTitle(), text, buttons, this);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(buttons & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok);
        return box.exec();
    }

    const CommonDialog& settings;
    const bool saving;
    std::optional<QStringList> ownHistory; // as the dialog had it, when places were offered
    QList<QUrl> addedToSidebar;
};

} // namespace

bool CommonDialog::ShowSave(QWidget* parent) {
    return show(parent, true);
}

bool CommonDialog::ShowOpen(QWidget* parent) {
    return show(parent, false);
}

bool CommonDialog::show(QWidget* parent, bool saving) {
    FileDialog dialog(parent, *this, saving);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen.empty())
        return false;
    FileName = dialog.chosen;
    (void)::chdir(FileName.folder().c_str());
    return true;
}
