// Sends a PDF to a CUPS destination ("name" or "name/instance") with libcups.
#pragma once

#include "printdriver/printersink.h"

namespace karvo::printdriver {

class CupsPrinterSink : public PrinterSink {
public:
    Result print(const QString &printer, const QString &pdfFile, const QString &title,
                 const Options &options) override;
};

} // namespace karvo::printdriver
