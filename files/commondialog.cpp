/*
 * Fills a non-native Qt file dialog from the CommonDialog's fields and shows it modally. When the
 * user accepts, the chosen path is stored back in FileName and its folder becomes the process's
 * current directory.
 */
#include "commondialog.h"

#include "files/diskfile.h"
#include "files/localpath.h"

#include <QFileDialog>

#include <unistd.h>

namespace {

// "Listes (*.lst)|*.lst|Texte (*.txt)|*.txt" gives Qt's "Listes (*.lst)" and
// "Texte (*.txt)". Qt reads the patterns from the description's parentheses,
// which must end it: blanks after them are dropped.
QStringList NameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList names;
    // Parts go in description and pattern pairs, and a last unpaired part is ignored:
    // "Texte|*.txt" gives "Texte (*.txt)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        names << (description.endsWith(u')')
                      ? description
                      : description + QStringLiteral(" (") + parts[i + 1] + QStringLiteral(")"));
    }
    return names;
}

} // namespace

bool CommonDialog::ShowSave(QWidget* parent) {
    return show(parent, true);
}

bool CommonDialog::ShowOpen(QWidget* parent) {
    return show(parent, false);
}

bool CommonDialog::show(QWidget* parent, bool saving) {
    QFileDialog dialog(parent, DialogTitle, InitDir);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Without FileMustExist, any name is accepted, including a file not yet there.
    dialog.setFileMode((Flags & FileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(Flags & OverwritePrompt));
    dialog.setNameFilters(NameFilters(Filter));
    dialog.setDefaultSuffix(DefaultExt);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);

    // An accepted dialog with no selection counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // The chdir below makes this folder the one that QDir::currentPath() gives callers as InitDir
    // next time.
    FileName = dialog.selectedFiles().constFirst();
    (void)::chdir(files::FolderOf(ExistingLocalPath(FileName)).c_str());
    return true;
}
