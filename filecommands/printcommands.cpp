/*
 * Prints the listing or exports it as a PDF, both headed by a Printout built from the listing's
 * file name. Printing goes through PrintWithDialog with a drawing callback. The PDF path fills its
 * own CommonDialog, proposes a name taken from the listing's file, renders the whole document into
 * bytes, and hands them to the Writer it was constructed with. Texts start as those the
 * constructor picks, until setTexts replaces them.
 */
#include "printcommands.h"

#include "core/listing/listing.h"
#include "shared/shared.h"
#include "shared/systemtext.h"

#include <QDir>

#include <utility>

PrintCommands::PrintCommands(QWidget* window, const listing::Listing& program, FileOf fileOf,
                             Writer write)
    : QObject(window)
    , window(window)
    , lines(program)
    , fileOf(std::move(fileOf))
    , write(std::move(write))
    , texts(&language::TextsFor(language::Language::French)) {}

void PrintCommands::setTexts(const language::Texts& shown) {
    texts = &shown;
    pdfDialog.AlikeNames = QString::fromUtf8(shown.alikeNames);
}

// The title is the shown name of the file `fileOf` returns, or the program's title while that path
// is empty. TodaysPrintout stamps the current date.
Printout PrintCommands::printout() const {
    const files::FilePath file = fileOf();
    return TodaysPrintout(file.empty() ? QString::fromUtf8(language::AppTitle) : ShownName(file));
}

void PrintCommands::print() {
    const Printout page = printout();
    const PrintOutcome printed =
        PrintWithDialog(window, page.title, [&](QPagedPaintDevice& printer) {
            CurseurAttente();
            DrawListing(printer, lines.lines, page);
            CurseurNormal();
        });
    // A print that completed or was cancelled needs no message.
    switch (printed) {
    case PrintOutcome::NotInstalled:
        ShowWarning(window, QString::fromUtf8(texts->noPrinting));
        break;
    case PrintOutcome::NoPrinter:
        ShowWarning(window, QString::fromUtf8(texts->noPrinter));
        break;
    case PrintOutcome::Printed:
    case PrintOutcome::Cancelled:
        break;
    }
}

bool PrintCommands::exportPdf() {
    pdfDialog.DialogTitle.clear();
    pdfDialog.Flags = CommonDialog::OverwritePrompt | CommonDialog::PathMustExist;
    pdfDialog.DefaultExt = QString::fromLatin1(language::PdfExt);
    pdfDialog.Filter = QString::fromUtf8(language::PdfFilter);
    pdfDialog.InitDir = QDir::currentPath();
    // Named after the listing's file, where it has one, in the folder the
    // dialog opens on.
    if (const files::FilePath file = fileOf(); !file.empty()) {
        // Replaces what follows the last dot with the PDF extension: "prog.lst" becomes "prog."
        // plus the extension. A name with no dot keeps its whole name, since rfind gives npos and
        // substr keeps everything.
        std::string name(file.fileName());
        name = name.substr(0, name.rfind('.')) + '.' + language::PdfExt;
        pdfDialog.FileName = files::AbsolutePath(files::FilePath(name));
    }
    // While the listing has no file, FileName keeps the last PDF chosen, because it is only set
    // above.
    return pdfDialog.ShowSave(window) && exportPdfTo(pdfDialog.FileName);
}

bool PrintCommands::exportPdfTo(const files::FilePath& path) {
    CurseurAttente();
    // The whole PDF is built in memory first, so the writer always receives a finished document.
    const std::string pdf = ListingPdf(lines.lines, printout());
    CurseurNormal();
    return write(path, pdf);
}
