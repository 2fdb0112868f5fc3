#pragma once
// The file dialog component of the window: one object that keeps its
// settings between uses, so that the Save dialog proposes the file last
// chosen by Open or Save. Built on Qt's own file dialog, which behaves the
// same on every desktop.

#include "core/disk/filepath.h"

#include <QString>

#include <vector>

class QWidget;

class CommonDialog {
public:
    // Option flags, with the values the program's dialogs have always used.
    enum Flag : unsigned {
        OverwritePrompt = 0x2, // ask before replacing an existing file
        HideReadOnly = 0x4,    // no read-only check box (Qt's dialog never has one)
        PathMustExist = 0x800,
        FileMustExist = 0x1000,
    };

    QString DialogTitle;
    files::FilePath FileName; // proposed, and after a choice the file chosen
    QString Filter;           // "description|pattern|description|pattern"
    QString DefaultExt;       // added to a name typed without an extension
    QString InitDir;
    unsigned Flags = 0;
    // Said when the name chosen is shown alike by several files (%1).
    QString AlikeNames;
    // The files last opened or saved, newest first: their folders join the
    // dialog's recent places and its side bar.
    std::vector<files::FilePath> RecentFiles;

    // Each returns false when the user cancels. After a choice the process's
    // current folder becomes the chosen file's folder.
    bool ShowSave(QWidget* parent);
    bool ShowOpen(QWidget* parent);

private:
    bool show(QWidget* parent, bool saving);
};
