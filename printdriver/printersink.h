// Where a finished PDF goes when the job names a printer: CUPS in the program, a recorder in
// tests.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace karvo::printdriver {

class PrinterSink {
public:
    using Options = QList<QPair<QString, QString>>;

    struct Result {
        bool sent = false;
        QString text; // the printer's job id, or why it was refused
    };

    virtual ~PrinterSink() = default;
    virtual Result print(const QString &printer, const QString &pdfFile, const QString &title,
                         const Options &options) = 0;
};

} // namespace karvo::printdriver
