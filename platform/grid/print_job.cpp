#include "platform/grid/print_job.h"

#include "platform/grid/grid.h"
#include "platform/grid/grid_printer.h"
#include "platform/grid/queue_print.h"
#include "platform/printsystem/pdf_printer.h"
#include "platform/printsystem/printer_options.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/wait_cursor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPrintDialog>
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

// Whether the print system answers, asked before its printers are listed; the hourglass meanwhile.
printsystem::Reach askPrintSystem()
{
    ui::WaitCursor reloj;
    return printsystem::printSystem().reach();
}

// The print dialog asks the print system again when the user picks another printer and when he
// accepts, each question waiting a minute on the interface thread: the print system may have
// stopped answering since the dialog opened. Before any of those, it is asked within the bounded
// wait; when it does not answer, the dialog closes and noAnswer() says so.
class GuardedPrintDialog : public QPrintDialog {
public:
    GuardedPrintDialog(QPrinter* printer, QWidget* parent)
        : QPrintDialog(printer, parent)
    {
        qApp->installEventFilter(this);
    }
    ~GuardedPrintDialog() override { qApp->removeEventFilter(this); }

    bool noAnswer() const { return m_noAnswer; }

    void accept() override
    {
        if (answers())
            QPrintDialog::accept();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isVisible() || m_noAnswer || !asksThePrintSystem(watched, event))
            return QPrintDialog::eventFilter(watched, event);
        return !answers();
    }

private:
    // Whether the event may make the dialog change printer or accept: a press, a key or the
    // wheel on one of its buttons or lists, or Enter anywhere in it.
    bool asksThePrintSystem(QObject* watched, QEvent* event) const
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::KeyPress
            && type != QEvent::Wheel && type != QEvent::Shortcut)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !isAncestorOf(widget))
            return false;
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        for (QWidget* w = widget; w && w != this; w = w->parentWidget()) {
            if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w))
                return true;
        }
        return false;
    }

    // Asks the print system, at most once in a short while; on no answer the dialog closes.
    bool answers()
    {
        if (m_noAnswer)
            return false;
        if (!m_lastAnswer.hasExpired())
            return true;
        if (askPrintSystem() == printsystem::Reach::NoAnswer) {
            m_noAnswer = true;
            reject();
            return false;
        }
        m_lastAnswer = QDeadlineTimer(500);
        return true;
    }

    bool m_noAnswer = false;
    QDeadlineTimer m_lastAnswer{0};
};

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
    QString name = windowCaption(grid);
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    QFileDialog dialog(grid.window(), QStringLiteral("Guardar la impresión en PDF"),
                       QDir::home().filePath((name.isEmpty() ? QStringLiteral("impresion") : name) + QStringLiteral(".pdf")),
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
    // Making a printer of the system and its dialog asks the print system for its printers, each
    // question waiting up to a minute: only once it has answered.
    if (askPrintSystem() == printsystem::Reach::NoAnswer)
        return printToPdfFile(*this);
    QPrinter printer(QPrinter::HighResolution);
    // The dialog opens with the print-out's own orientation and margins; what the user changes
    // there is what prints.
    applyPageSetup(printer, m_printSettings);
    GuardedPrintDialog dialog(&printer, window());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return dialog.noAnswer() ? printToPdfFile(*this) : PrintResult::Cancelled;
    return printOn(*this, printer);
}

} // namespace grid
