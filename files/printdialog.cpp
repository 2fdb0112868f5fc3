// Printing through the system's print dialog, in a module of its own: Qt's
// print support costs every start of the program the time and memory of
// loading it, and only printing needs it, so the program loads this module
// the first time the user prints.

#include "files/printout.h"

#include <QPrintDialog>
#include <QPrinter>

extern "C" Q_DECL_EXPORT bool VarnicPrint(QWidget* parent, const QString& document,
                                          const DrawPages& draw) {
    QPrinter printer;
    printer.setDocName(document);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    draw(printer);
    return true;
}
