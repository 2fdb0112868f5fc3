// Printing through the system's print dialog, in a module of its own: Qt's
// print support costs every start of the program the time and memory of
// loading it, and only printing needs it, so the program loads this module
// the first time the user prints.

#include "filecommands/printout.h"

#include <QPrintDialog>
#include <QPrinter>

// To printers only. The dialog's own "print to file" opens the file it is
// given while it checks it, and a pipe there would hold the whole program
// until someone read it; files go through Export as PDF instead.
extern "C" Q_DECL_EXPORT PrintOutcome VarnicPrint(QWidget* parent, const QString& document,
                                                  const DrawPages& draw) {
    QPrinter printer;
    printer.setDocName(document);
    printer.setOutputFileName(QString());
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::Cancelled;
    // With no printer to choose, the dialog still accepts, and leaves a
    // printer that would write a file.
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.outputFileName().isEmpty() ||
        printer.printerName().isEmpty())
        return PrintOutcome::NoPrinter;
    draw(printer);
    return PrintOutcome::Printed;
}
