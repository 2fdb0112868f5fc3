#pragma once
// The Open button's right-click menu: the files last opened or saved, newest
// first, each by its name with its folder in the column on the right (the
// whole path in its tooltip). Filled afresh each time it opens, so that a
// file gone since drops out.

#include "core/disk/filepath.h"

#include <QMenu>

class RecentFilesMenu : public QMenu {
    Q_OBJECT

public:
    explicit RecentFilesMenu(QWidget* window);

    // Shows the menu at `at`; `none` is its one item, disabled, when there
    // are no recent files.
    void popupAt(const QPoint& at, const QString& none);

signals:
    void chosen(const files::FilePath& file);
};
