// Writes the blank statement Kvoforms/default.dbf from the field table.
#pragma once

#include "fieldtable.h"

#include <QString>

namespace karvo::fieldgen {

// A key/value table (theKey C(40), theData C(254)) with one record per template record, in
// order. It is built beside `path` and moved over it only when complete.
bool writeTemplateTable(const FieldTable &table, const QString &path, QString *error);

} // namespace karvo::fieldgen
