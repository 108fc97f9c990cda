// The header of a job: printer, font and paper codes.
#pragma once

#include <QString>

namespace karvo::printjob {

struct JobSettings {
    QString printerName;
    QString fontName = QStringLiteral("Times New Roman");
    double fontSize = 10;
    // Windows device setting codes; 0 means the default (Letter, automatic, portrait).
    int paperSize = 0;
    int paperSource = 0;
    int orientation = 0;
};

} // namespace karvo::printjob
