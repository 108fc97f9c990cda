// Writes the field table as C++ data for the statement library.
#pragma once

#include "fieldtable.h"

#include <QByteArray>
#include <QString>

namespace karvo::fieldgen {

// The source text of the generated table (see statement/statementfieldtable.h).
QByteArray fieldTableSource(const FieldTable &table);

// Writes `content` to `path` unless the file holds it already, so that an unchanged table
// does not rebuild the library. False with a message when the file cannot be written.
bool writeIfChanged(const QString &path, const QByteArray &content, QString *error);

} // namespace karvo::fieldgen
