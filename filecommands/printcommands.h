#pragma once
// Print and Export as PDF: the listing on paper through the print dialog,
// or in a PDF file through a Save dialog of its own. Both are headed with the
// name of the listing's file, or the program's while it has none.

#include "core/disk/filepath.h"
#include "filecommands/commondialog.h"
#include "filecommands/printout.h"
#include "shared/language.h"

#include <QObject>

#include <functional>
#include <string>

class QWidget;

namespace listing {
class Listing;
}

class PrintCommands : public QObject {
    Q_OBJECT

public:
    using FileOf = std::function<files::FilePath()>;
    // Writes the bytes to the file, saying why when it cannot; true once done.
    using Writer = std::function<bool(const files::FilePath&, const std::string&)>;

    // Dialogs and messages show over `window`; `fileOf` gives the listing's
    // file, `write` puts a PDF on the disk as Save puts a listing.
    PrintCommands(QWidget* window, const listing::Listing& program, FileOf fileOf, Writer write);

    void print();
    bool exportPdf();
    bool exportPdfTo(const files::FilePath& path);

    // The texts of the language showing.
    void setTexts(const language::Texts& texts);

private:
    Printout printout() const;

    QWidget* window;
    const listing::Listing& lines;
    FileOf fileOf;
    Writer write;
    const language::Texts* texts;
    CommonDialog pdfDialog;
};
