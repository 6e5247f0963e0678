#pragma once

#include <QPrinter>

#include <memory>

namespace printsystem {

// A printer that writes PDF and asks the print system nothing: the preview's pages, a print-out
// written to a file, the pages handed to a queue. A QPrinter made as Qt makes it looks the print
// system's default printer up first, on the calling thread, with no bound on the wait.
std::unique_ptr<QPrinter> pdfPrinter(QPrinter::PrinterMode mode = QPrinter::HighResolution);

} // namespace printsystem
