// Writes a whole key/value table at once: into a temporary file first, which replaces the
// target only when every record is in, so a failed build leaves no half table behind.
#pragma once

#include "dbf/dbffield.h"

#include <QList>
#include <QString>

#include <utility>

namespace karvo::tools {

// False with error set when the table could not be written; the target is then untouched.
bool writeTable(const QString &path, const dbf::FieldList &fields,
                const QList<std::pair<QString, QString>> &records, QString &error);

} // namespace karvo::tools
