// The value-matrix step of a print run (`printCompMatrix`): reads the report's matrix table
// (the fields and their formats), takes each field's value from the data source (an open
// statement window, "FORM: " + its caption, or a saved statement file) and formats it for
// printing. Every failure shows its numbered error and leaves the matrix incomplete; the run
// then stops, so that a statement without its values is never printed.
#pragma once

#include <QString>
#include <QVariant>

namespace karvo::printing {

class PrintServices;
class ValueMatrix;

class PrintCompMatrix {
public:
    // True when every row of the matrix table has its name and its text.
    static bool run(ValueMatrix &matrix, const QVariant &matrixTablePath, const QString &dataSource,
                    const QString &menusListValue, PrintServices &services);

    // The message of a row without a format key (i from 1).
    static QString missingFormatText(int i);
};

} // namespace karvo::printing
