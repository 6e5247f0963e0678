/*
 * Prints a grid through a QPrinter. Both paths build a PageComposer from the grid and its print
 * settings, lay it out at the printer's printable size, then paint page after page with one
 * painter. render paints every page with no checks. print keeps to the range chosen in the dialog,
 * can show a cancel box between pages and reports whether the job printed, failed or was
 * cancelled. m_pageCount keeps the composed page count after either call.
 */
#include "platform/grid/grid_printer.h"

#include "platform/grid/abort_box.h"
#include "platform/grid/page_composer.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <memory>

namespace grid {

namespace {

// The paint rectangle in device pixels at the printer's resolution, so the composer measures in
// the units the painter draws in.
QSizeF printableSize(const QPrinter& printer)
{
    return printer.pageLayout().paintRectPixels(printer.resolution()).size();
}

} // namespace

GridPrinter::GridPrinter(const Grid& grid, QObject* parent) : QObject(parent), m_grid(grid)
{
}

void GridPrinter::render(QPrinter& printer)
{
    PageComposer composer(m_grid, m_grid.printSettings());
    composer.layout(printer, printableSize(printer));
    m_pageCount = composer.pageCount();
    QPainter painter(&printer);
    for (int page = 1; page <= m_pageCount; ++page) {
        // The painter's begin opens the first page, so newPage comes only before each page after
        // it.
        if (page > 1)
            printer.newPage();
        composer.paintPage(painter, page);
    }
}

PrintResult GridPrinter::print(QPrinter& printer, PageSetup pageSetup)
{
    const PrintSettings& settings = m_grid.printSettings();
    // Otherwise the printer keeps the page setup it already has, such as one chosen in a dialog.
    if (pageSetup == PageSetup::FromSettings)
        applyPageSetup(printer, settings);
    PageComposer composer(m_grid, settings);
    composer.layout(printer, printableSize(printer));
    m_pageCount = composer.pageCount();

    // A range chosen in the print dialog prints those of its pages that exist.
    const int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
    // A bound of 0 means no range was chosen. With 5 pages, 0 to 9 prints pages 1 to 5, while 7 to
    // 9 gives first 7 > last 5 and prints nothing.
    const int last = printer.toPage() > 0 ? qMin(printer.toPage(), m_pageCount) : m_pageCount;
    if (first > last) {
        ui::msgBox(QStringLiteral("La impresión tiene %1 páginas: ninguna está en el rango elegido.").arg(m_pageCount),
                   ui::Exclamation);
        return PrintResult::Cancelled;
    }

    QPainter painter;
    if (!painter.begin(&printer))
        return PrintResult::Failed;
    std::unique_ptr<AbortBox> box;
    if (!settings.abortText.isEmpty()) {
        box = std::make_unique<AbortBox>(settings.abortText, QApplication::activeWindow());
        m_box = box.get();
        box->show();
        // Lets the box paint before the first page is drawn.
        QApplication::processEvents();
    }
    PrintResult result = PrintResult::Printed;
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage()) {
            result = PrintResult::Failed;
            break;
        }
        composer.paintPage(painter, page);
        emit pagePrinted(page, m_pageCount);
        // Pumping events between pages is the only point where the box's cancel can register. A
        // cancel seen after the last page is ignored, and the job stays Printed.
        QApplication::processEvents();
        if (box && box->isCancelled() && page < last) {
            result = PrintResult::Cancelled;
            break;
        }
    }
    // Any result but Printed aborts the job. The step below then removes a partly written output
    // file.
    if (result != PrintResult::Printed)
        printer.abort();
    painter.end();
    // The state is checked only after end, once the last page has been handed to the printer.
    if (result == PrintResult::Printed && printer.printerState() == QPrinter::Error)
        result = PrintResult::Failed;  // the spooler or the file refused the pages
    if (result != PrintResult::Printed && !printer.outputFileName().isEmpty())
        QFile::remove(printer.outputFileName());
    return result;
}

} // namespace grid
