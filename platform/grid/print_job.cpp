#include "platform/grid/print_job.h"

#include "platform/grid/grid.h"
#include "platform/grid/grid_printer.h"
#include "platform/grid/print_dialog.h"
#include "platform/grid/queue_print.h"
#include "platform/printsystem/pdf_printer.h"
#include "platform/printsystem/printer_options.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/wait_cursor.h"

#include <QDir>
#include <QFileDialog>
#include <QPrinter>

namespace grid {

namespace {

PrintFailureLog& failureLog()
{
    static PrintFailureLog log;
    return log;
}

// Prints on the printer given, as it is set up.
PrintResult printOn(Grid& grid, QPrinter& printer)
{
    if (printsystem::isSystemQueue(printer))
        return printToQueue(grid, QueueJob::forPrinter(printer, windowCaption(grid)));
    printer.setDocName(windowCaption(grid));
    const PrintResult result = GridPrinter(grid).print(printer, GridPrinter::PageSetup::AsChosen);
    if (result == PrintResult::Failed)
        reportPrintFailure(printer);
    return result;
}

// The print system's printers, read off the interface thread within its wait; the hourglass meanwhile.
printsystem::PrinterList askPrinters()
{
    ui::WaitCursor reloj;
    return printsystem::printSystem().printers();
}

QString suggestedPdfFile(const Grid& grid)
{
    QString name = windowCaption(grid);
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QDir::home().filePath((name.isEmpty() ? QStringLiteral("impresion") : name) + QStringLiteral(".pdf"));
}

// Prints as the print dialog chose: on a queue, or to a PDF file.
PrintResult printChoice(Grid& grid, const PrintChoice& chosen)
{
    if (!chosen.queue.isEmpty()) {
        QueueJob job;
        job.queue = chosen.queue;
        job.title = windowCaption(grid);
        job.layout = chosen.layout;
        job.fromPage = chosen.fromPage;
        job.toPage = chosen.toPage;
        job.options = printsystem::optionsOf(chosen.layout);
        if (chosen.copies > 1) {
            job.options.append(qMakePair(QByteArray("copies"), QByteArray::number(chosen.copies)));
            if (chosen.collate)
                job.options.append(qMakePair(QByteArray("Collate"), QByteArray("True")));
        }
        return printToQueue(grid, job);
    }
    const std::unique_ptr<QPrinter> printer = printsystem::pdfPrinter();
    printer->setOutputFileName(chosen.file);
    printer->setPageLayout(chosen.layout);
    printer->setFromTo(chosen.fromPage, chosen.toPage);
    return printOn(grid, *printer);
}

// With a print system that does not answer, the print dialog could not list its printers without
// freezing the program: the print-out goes to a PDF file, if the user wants it.
PrintResult printToPdfFile(Grid& grid)
{
    if (ui::msgBox(printsystem::noAnswerText()
                       + QStringLiteral(": sus impresoras no están disponibles ahora.\n\n"
                                        "¿Desea guardar la impresión en un archivo PDF?"),
                   ui::YesNo | ui::Exclamation)
        != ui::Yes)
        return PrintResult::Cancelled;
    QFileDialog dialog(grid.window(), QStringLiteral("Guardar la impresión en PDF"), suggestedPdfFile(grid),
                       QStringLiteral("Documentos PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("dlgGuardarPdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return PrintResult::Cancelled;
    const std::unique_ptr<QPrinter> printer = printsystem::pdfPrinter();
    printer->setOutputFileName(dialog.selectedFiles().constFirst());
    applyPageSetup(*printer, grid.printSettings());
    return printOn(grid, *printer);
}

} // namespace

void setPrintFailureLog(PrintFailureLog log)
{
    failureLog() = std::move(log);
}

QString printFailureText(const QPrinter& printer)
{
    if (!printer.outputFileName().isEmpty())
        return QStringLiteral("No se pudo imprimir en el archivo ") + printer.outputFileName();
    if (!printer.printerName().isEmpty())
        return QStringLiteral("No se pudo imprimir en la impresora ") + printer.printerName();
    return QStringLiteral("No se pudo imprimir: no hay una impresora disponible");
}

void reportPrintFailure(const QPrinter& printer)
{
    reportPrintFailure(printFailureText(printer));
}

void reportPrintFailure(const QString& text)
{
    if (failureLog())
        failureLog()(text);
    ui::msgBox(text, ui::Critical);
}

PrintResult Grid::print(QPrinter* chosen)
{
    if (chosen) {
        applyPageSetup(*chosen, m_printSettings);
        return printOn(*this, *chosen);
    }
    // Qt's print dialog and its system printers ask the print system on this thread, a minute per
    // question: the dialog is our own, its printers listed off this thread, and the pages are laid
    // out on a PDF printer that asks nothing.
    const printsystem::PrinterList printers = askPrinters();
    if (printers.reach == printsystem::Reach::NoAnswer)
        return printToPdfFile(*this);
    const std::unique_ptr<QPrinter> page = printsystem::pdfPrinter();
    // The dialog opens with the print-out's own orientation and margins; what the user changes
    // there is what prints.
    applyPageSetup(*page, m_printSettings);
    PrintDialog dialog(printers, page->pageLayout(), suggestedPdfFile(*this), window());
    if (dialog.exec() != QDialog::Accepted)
        return PrintResult::Cancelled;
    return printChoice(*this, dialog.choice());
}

} // namespace grid
