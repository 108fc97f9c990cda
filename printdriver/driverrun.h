// One run of the print driver: read the job file and delete it, lay out and render its sheets
// to a new PDF in "Printed/", log what happened and send the PDF on when the job names a
// printer other than "Karvo PDF". A job cut short (no "endjob") or without a "printpage" makes
// no PDF. The exit code says whether the PDF was made.
#pragma once

#include "printdriver/driverarguments.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace karvo::printdriver {

class PrinterSink;

class DriverRun {
public:
    enum ExitCode { PdfMade = 0, NoPdf = 1, BadCommandLine = 2 };

    struct Context {
        QString workingFolder;
        std::function<QDateTime()> clock;
        PrinterSink *printer = nullptr; // nullptr: never send
    };

    explicit DriverRun(Context context);

    int run(const DriverArguments &arguments);

    // The printer that means "only the PDF".
    static QString pdfPrinterName();
    static QString printedFolder(const QString &workingFolder);
    static QString logFile(const QString &workingFolder);

private:
    Context context_;
};

} // namespace karvo::printdriver
