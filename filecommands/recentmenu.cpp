#include "recentmenu.h"

#include "core/state/recentfiles.h"
#include "core/state/recoveryfolder.h"
#include "shared/systemtext.h"

#include <QTextDocument>

namespace {

// How wide a folder shows in the menu, in characters: a longer one is cut
// in the middle, where its least telling part is.
constexpr int ShownFolderChars = 50;

// A name may hold any character but '/', and is shown on one line: a tab, a
// line break or any other control character shows as a replacement
// character, as a byte that is no text does.
QString OneLine(QString text) {
    for (QChar& ch : text) {
        if (ch.category() == QChar::Other_Control)
            ch = QChar::ReplacementCharacter;
    }
    return text;
}

// A menu reads '&' as the mark of a key, and a tab as the start of the keys'
// column: in a name they are plain characters.
QString MenuPlain(const QString& text) {
    return OneLine(text).replace(u'&', QStringLiteral("&&"));
}

// The file's name, and in the column on the right its folder.
QString RecentFileItem(const files::FilePath& file, const QFontMetrics& metrics) {
    const QString folder = metrics.elidedText(ShownPath(file.folder()), Qt::ElideMiddle,
                                              metrics.averageCharWidth() * ShownFolderChars);
    return MenuPlain(ShownName(file)) + u'\t' + MenuPlain(folder);
}

} // namespace

RecentFilesMenu::RecentFilesMenu(QWidget* window)
    : QMenu(window) {
    setObjectName(QStringLiteral("RecentFiles"));
    setToolTipsVisible(true);
}

void RecentFilesMenu::popupAt(const QPoint& at, const QString& none) {
    clear();
    const std::vector<files::FilePath> recent = files::RecentFiles(files::StateFolder());
    for (const files::FilePath& file : recent) {
        QAction* item = addAction(RecentFileItem(file, fontMetrics()));
        item->setToolTip(Qt::convertFromPlainText(OneLine(ShownPath(file)), Qt::WhiteSpaceNoWrap));
        connect(item, &QAction::triggered, this, [this, file] { emit chosen(file); });
    }
    if (recent.empty())
        addAction(none)->setEnabled(false);
    popup(at);
}
