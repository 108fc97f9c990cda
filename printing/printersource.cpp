// The default printer source and the "Karvo PDF" entry.
#include "printing/printersource.h"

#include "printing/cupsprintersource.h"

namespace karvo::printing {

namespace {

PrinterSource::Factory &factory()
{
    static PrinterSource::Factory f;
    return f;
}

} // namespace

std::unique_ptr<PrinterSource> PrinterSource::makeDefault()
{
    if (factory())
        return factory()();
    return std::make_unique<CupsPrinterSource>();
}

void PrinterSource::setDefaultFactory(Factory f) { factory() = std::move(f); }

QString karvoPdfName() { return QStringLiteral("Karvo PDF"); }

PlatformPrinter karvoPdfPrinter()
{
    PlatformPrinter p;
    p.name = karvoPdfName();
    p.port = QStringLiteral("Printed/");
    p.driver = QStringLiteral("KarvoPrintDriver");
    p.comment = QStringLiteral("Saves each printout as a PDF file in the Printed folder");
    // No location: an empty one reads as none.
    const double values[13] = {
        1,    // portrait
        1,    // Letter
        2794, // 11 in, in tenths of a millimetre
        2159, // 8 1/2 in
        100,  // scale in percent
        1,    // copies
        7,    // automatic paper source
        -1,   // high quality
        2,    // colour
        1,    // one-sided
        1200, // the PDF's resolution
        2,    // fonts embedded in the file
        0,    // no collation
    };
    for (int i = 0; i < 13; ++i)
        p.setSetting(i + 1, values[i]);
    return p;
}

PrinterList installedPrinters(const PrinterSource &source)
{
    PrinterList list;
    for (const PlatformPrinter &p : source.printers()) {
        if (p.name != karvoPdfName())
            list.append(p);
    }
    list.append(karvoPdfPrinter());
    return list;
}

} // namespace karvo::printing
