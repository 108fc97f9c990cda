// Small helpers shared by the table engine's tests.
#pragma once

#include "dbf/dbftable.h"
#include "dbf/dbfstatus.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace karvo::dbf {

// Readable statuses in failure messages.
inline void PrintTo(Status status, std::ostream *os) { *os << statusText(status).toStdString(); }

namespace test {

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// A fresh folder per test.
class DbfTest : public ::testing::Test {
protected:
    QString file(const QString &name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

// A key/value table as the settings store uses it.
inline FieldList keyValueFields()
{
    return {Field::character(QStringLiteral("theKey"), 40), Field::character(QStringLiteral("theData"), 254)};
}

// One field of every type, a memo among them.
inline FieldList everyTypeFields()
{
    return {Field::character(QStringLiteral("NAME"), 12), Field::numeric(QStringLiteral("AMOUNT"), 10, 2),
            Field::numeric(QStringLiteral("COUNT"), 5), Field::logical(QStringLiteral("PAID")),
            Field::date(QStringLiteral("CLOSING")), Field::memo(QStringLiteral("NOTES"))};
}

} // namespace test
} // namespace karvo::dbf
