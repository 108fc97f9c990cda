// Reads a table back with Debian's python3-dbfread, an independent dBASE reader.
#pragma once

#include <QJsonObject>
#include <QString>

namespace karvo::test {

// {"fields": [{name,type,length,decimals}], "records": [{field: value}], "deleted": [...]}.
// On failure the object is empty and error (when given) says why. Text is read as Windows-1252
// unless another of Python's encodings is named ("latin-1" shows each byte as its own number).
QJsonObject dbfreadDump(const QString &tablePath, QString *error = nullptr,
                        const QString &encoding = QStringLiteral("cp1252"));

} // namespace karvo::test
