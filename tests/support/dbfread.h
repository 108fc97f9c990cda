// Reads a table back with Debian's python3-dbfread, an independent dBASE reader.
#pragma once

#include <QJsonObject>
#include <QString>

namespace karvo::test {

// {"fields": [{name,type,length,decimals}], "records": [{field: value}], "deleted": [...]}.
// On failure the object is empty and error (when given) says why.
QJsonObject dbfreadDump(const QString &tablePath, QString *error = nullptr);

} // namespace karvo::test
