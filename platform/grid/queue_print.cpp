/*
 * Sends a grid's print-out to a print-system queue. The pages are rendered into a PDF in a
 * temporary folder, that file is submitted under a wait cursor, and the reported fate becomes a
 * PrintResult. QueueJob::forPrinter copies a printer's queue, layout, resolution and options, and
 * windowCaption gives the job its title. Failures in preparing or in submitting go through
 * reportPrintFailure.
 */
#include "platform/grid/queue_print.h"

#include "platform/grid/grid_printer.h"
#include "platform/grid/print_job.h"
#include "platform/printsystem/pdf_printer.h"
#include "platform/printsystem/printer_options.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/wait_cursor.h"

#include <QPrinter>
#include <QTemporaryDir>

namespace grid {

QueueJob QueueJob::forPrinter(const QPrinter& printer, const QString& title)
{
    QueueJob job;
    job.queue = printsystem::queueOf(printer);
    job.title = title;
    job.layout = printer.pageLayout();
    job.resolution = printer.resolution();
    job.options = printsystem::optionsOf(printer);
    return job;
}

QString windowCaption(const QWidget& widget)
{
    // Walks up through the parent widgets and takes the first non-empty title; the result is empty
    // when none has one.
    for (const QWidget* w = &widget; w; w = w->parentWidget())
        if (!w->windowTitle().isEmpty())
            return w->windowTitle();
    return QString();
}

PrintResult printToQueue(const Grid& grid, const QueueJob& job)
{
    // The folder and the PDF in it are removed when the function returns, which is after the
    // submit.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        reportPrintFailure(QStringLiteral("No se pudo preparar la impresión en la impresora ") + job.queue);
        return PrintResult::Failed;
    }
    const std::unique_ptr<QPrinter> printer = printsystem::pdfPrinter();
    QPrinter& pages = *printer;
    pages.setOutputFileName(folder.filePath(QStringLiteral("impresion.pdf")));
    pages.setResolution(job.resolution);
    pages.setPageLayout(job.layout);
    pages.setFromTo(job.fromPage, job.toPage);
    pages.setDocName(job.title);
    const PrintResult rendered = GridPrinter(grid).print(pages, GridPrinter::PageSetup::AsChosen);
    // A cancelled rendering returns with no message; only a failed one is reported.
    if (rendered != PrintResult::Printed) {
        if (rendered == PrintResult::Failed)
            reportPrintFailure(QStringLiteral("No se pudo preparar la impresión en la impresora ") + job.queue);
        return rendered;
    }
    printsystem::JobFate fate;
    {
        ui::WaitCursor reloj;
        // The wait cursor covers only the submit, which can wait on the print system.
        fate = printsystem::printSystem().submit(job.queue, job.title, pages.outputFileName(), job.options);
    }
    const QString text = printsystem::fateText(job.queue, fate);
    switch (fate.fate) {
    case printsystem::Fate::Printed:
    case printsystem::Fate::Queued:
        return PrintResult::Printed;
    // A held job still counts as printed, but the user is told with a warning.
    case printsystem::Fate::Held:
        ui::msgBox(text, ui::Exclamation);
        return PrintResult::Printed;
    case printsystem::Fate::Refused:
    case printsystem::Fate::NoAnswer:
        break;
    }
    // Refused jobs and a print system that does not answer both reach this point.
    reportPrintFailure(text);
    return PrintResult::Failed;
}

} // namespace grid
