// The printout's file: "Printed/<title>-yyyyMMdd-HHmmss.pdf" below the working folder, created
// exclusively so that two drivers never write into one file; a name taken gets "-2", "-3", ...
#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

#include <memory>

namespace karvo::printdriver {

class PdfOutput {
public:
    // The title as a file name: no folder separators, no control characters, no leading dot,
    // never empty.
    static QString safeTitle(const QString &title);
    // The name without its folder; attempt 1 has no number.
    static QString fileName(const QString &title, const QDateTime &when, int attempt);

    // Creates the "Printed" folder when needed and a new, empty file in it, opened for writing.
    // nullptr (with error set) when none can be made.
    static std::unique_ptr<QFile> create(const QString &printedFolder, const QString &title,
                                         const QDateTime &when, QString &error);
};

} // namespace karvo::printdriver
