// Reads a tab-separated source: comment lines (#) and blank lines are skipped and the first
// remaining line is the header naming the columns.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace karvo::fieldgen {

struct TsvRow {
    int line = 0;       // line number in the file, from 1
    QStringList values; // in the order of the columns asked for
};

// Gives the rows with their values in the order of `columns`, each of which the header must
// name. False with a message naming the file and line for a missing column or a row whose
// number of values differs from the header's.
bool readTsv(const QString &path, const QStringList &columns, QList<TsvRow> *rows, QString *error);

} // namespace karvo::fieldgen
