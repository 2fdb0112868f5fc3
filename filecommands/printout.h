#pragma once
// The listing on paper, or in a PDF: the same drawing for both. Each page
// has a header with the listing's name and the date, the lines in columns of
// a fixed-pitch font, as many columns as fit the page's width, filled top to
// bottom and then left to right, and "page N / M" at its foot.

#include <QDate>
#include <QString>

#include <functional>

#include <string>
#include <vector>

class QPagedPaintDevice;
class QWidget;

struct Printout {
    QString title; // the file's name, or the program's when unsaved
    QDate date;
    QString pageFormat; // "page %1 / %2"
};

// A printout headed `title`, dated today, its pages numbered as the program
// numbers them.
Printout TodaysPrintout(const QString& title);

// Draws the lines on the device, which begins with a first page; gives the
// number of pages drawn.
int DrawListing(QPagedPaintDevice& device, const std::vector<std::string>& lines,
                const Printout& printout);

// The listing as a PDF document.
std::string ListingPdf(const std::vector<std::string>& lines, const Printout& printout);

// What to draw once the user has chosen a printer.
using DrawPages = std::function<void(QPagedPaintDevice&)>;
enum class PrintOutcome {
    Printed,
    Cancelled,
    NoPrinter,    // no printer was chosen: there was none, or a file was
    NotInstalled, // the printing module is not there
};
// Shows the print dialog over `parent` and draws on the printer chosen. It
// prints to printers only: a file is written by Export as PDF, which never
// waits on a pipe or a device and never leaves a file half written.
PrintOutcome PrintWithDialog(QWidget* parent, const QString& document, const DrawPages& draw);
