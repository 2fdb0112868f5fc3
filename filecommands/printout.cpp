/*
 * Lays listing lines out in columns of fixed-width text, filling each column top to bottom, with a
 * title and date at the top of each page and a page number at the bottom. DrawListing serves both
 * printers and PDFs. ListingPdf runs it into an in-memory A4 document. PrintWithDialog loads the
 * printing module the first time it is needed and passes the same drawing along.
 */
#include "printout.h"

#include "core/listing/listing.h"
#include "shared/language.h"
#include "shared/layout.h"
#include "shared/systemtext.h"
#include "version.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLibrary>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

constexpr qreal TextPoints = 10;
constexpr int ColumnGapCharacters = 4;
constexpr int MinimumColumnCharacters = 10; // a listing line

// Where things go on a page, in the device's units.
struct PageGrid {
    QRect body;
    int lineHeight;
    int columnWidth;
    int rows;
    int columns;
    int perPage() const { return rows * columns; }
};

// Example: with a line spacing of 20 and a page 1000 high, the body is 920 high, which gives 46
// rows. With a digit 6 wide and a longest line of 8 characters (raised to 10), each column is 6×14
// = 84 wide. A width of 600 gives (600+24)/84 = 7 columns, because the last column needs no
// trailing gap.
PageGrid GridFor(const QRect& page, const QFontMetrics& metrics, int longestLine) {
    PageGrid grid;
    grid.lineHeight = metrics.lineSpacing();
    // A header line and a blank one above the body, a blank one and the
    // page number below it.
    grid.body = page.adjusted(0, 2 * grid.lineHeight, 0, -2 * grid.lineHeight);
    const int characters = std::max(longestLine, MinimumColumnCharacters);
    grid.columnWidth =
        metrics.horizontalAdvance(QLatin1Char('0')) * (characters + ColumnGapCharacters);
    // Both counts are at least 1, so perPage is never zero; it is a divisor in DrawListing.
    grid.rows = std::max(1, grid.body.height() / grid.lineHeight);
    grid.columns = std::max(
        1, (grid.body.width() + metrics.horizontalAdvance(QLatin1Char('0')) * ColumnGapCharacters) /
               grid.columnWidth);
    return grid;
}

} // namespace

Printout TodaysPrintout(const QString& title) {
    return {title, QDate::currentDate(), QString::fromUtf8(language::PageNumber)};
}

int DrawListing(QPagedPaintDevice& device, const std::vector<std::string>& lines,
                const Printout& printout) {
    QPainter painter(&device);
    painter.setFont(layout::Courier(TextPoints));
    const QFontMetrics metrics(painter.font(), &device);
    std::size_t longest = 0;
    for (const std::string& line : lines)
        longest = std::max(longest, line.size());
    // The printable rectangle, moved to origin 0,0, is the area all drawing uses.
    const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QRect area(0, 0, page.width(), page.height());
    const PageGrid grid =
        GridFor(area, metrics, static_cast<int>(std::min(longest, listing::LongestShownLine)));
    // This is ceiling division: 100 lines at 92 per page make 2 pages. An empty listing still gets
    // one page with its header and number.
    const int pages =
        std::max(1, static_cast<int>((lines.size() + grid.perPage() - 1) / grid.perPage()));

    const QString date = QLocale::system().toString(printout.date, QLocale::ShortFormat);
    for (int pageIndex = 0; pageIndex < pages; ++pageIndex) {
        if (pageIndex > 0)
            device.newPage();
        painter.drawText(area.left(), area.top() + metrics.ascent(), printout.title);
        painter.drawText(area.right() - metrics.horizontalAdvance(date),
                         area.top() + metrics.ascent(), date);
        // Slot s sits in column s/rows and row s%rows. With 46 rows, slot 50 is column 1, row 4.
        const std::size_t first = std::size_t(pageIndex) * std::size_t(grid.perPage());
        for (int slot = 0; slot < grid.perPage() && first + slot < lines.size(); ++slot) {
            const std::string& line = lines[first + slot];
            const int x = grid.body.left() + (slot / grid.rows) * grid.columnWidth;
            const int y = grid.body.top() + (slot % grid.rows) * grid.lineHeight + metrics.ascent();
            painter.drawText(x, y, FromBytes(listing::ShownStart(line)));
        }
        // The page format takes this page's number first, then the page count.
        const QString number = printout.pageFormat.arg(pageIndex + 1).arg(pages);
        // The number is centred, and its baseline is raised by the descent so it stays inside the
        // area.
        painter.drawText(area.left() + (area.width() - metrics.horizontalAdvance(number)) / 2,
                         area.bottom() - metrics.descent(), number);
    }
    return pages;
}

std::string ListingPdf(const std::vector<std::string>& lines, const Printout& printout) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(printout.title);
        pdf.setCreator(QString::fromUtf8(language::AppTitle));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // 15 mm margins on every side of the A4 page.
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        DrawListing(pdf, lines, printout);
    }
    return buffer.data().toStdString();
}

namespace {

using PrintFunction = PrintOutcome (*)(QWidget*, const QString&, const DrawPages&);

// The printing module lies beside the program in its build folder, and in
// the program's library folder once installed.
PrintFunction LoadPrinting() {
    const QString here = QCoreApplication::applicationDirPath();
    // The application folder is tried first, then its module subfolder. The first folder where the
    // symbol resolves wins.
    for (const QString& folder : {here, here + QStringLiteral("/" VARNIC_MODULE_DIR)}) {
        QLibrary module(folder + QStringLiteral("/varnic-print"));
        if (auto print = reinterpret_cast<PrintFunction>(module.resolve("VarnicPrint")))
            return print;
    }
    return nullptr;
}

} // namespace

PrintOutcome PrintWithDialog(QWidget* parent, const QString& document, const DrawPages& draw) {
    // The function-local static loads the module once per run. A failed load is also kept, so
    // every later print reports NotInstalled.
    static const PrintFunction print = LoadPrinting();
    return print ? print(parent, document, draw) : PrintOutcome::NotInstalled;
}
