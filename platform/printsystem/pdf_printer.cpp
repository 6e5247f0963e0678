#include "platform/printsystem/pdf_printer.h"

#include <cups/cups.h>

namespace printsystem {

namespace {

// Qt asks for the default printer through libcups on this thread: pointed at a server that cannot
// exist (no socket lives under a file), the question fails at once and the printer writes PDF.
class NoServerHere {
public:
    NoServerHere() { cupsSetServer("/dev/null/cups.sock"); }
    ~NoServerHere() { cupsSetServer(nullptr); }  // back to the server the environment names
    NoServerHere(const NoServerHere&) = delete;
    NoServerHere& operator=(const NoServerHere&) = delete;
};

} // namespace

std::unique_ptr<QPrinter> pdfPrinter(QPrinter::PrinterMode mode)
{
    NoServerHere noServer;
    auto printer = std::make_unique<QPrinter>(mode);
    printer->setOutputFormat(QPrinter::PdfFormat);
    return printer;
}

} // namespace printsystem
