// Test helpers: key/value tables built record by record, read back raw, and compared byte for byte.
#pragma once

#include "dbf/dbffield.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <iosfwd>

namespace karvo::test {

struct KvRecord {
    QString key;
    QString value;
    bool deleted = false;
    bool operator==(const KvRecord &) const = default;
};

// Creates a table with the given structure (theKey C(40), theData C(254) by default) and records.
bool makeTable(const QString &path, const QList<KvRecord> &records,
               const dbf::FieldList &fields = {dbf::Field::character(QStringLiteral("theKey"), 40),
                                               dbf::Field::character(QStringLiteral("theData"), 254)});

// Every record as stored, trailing blanks of the character fields removed; empty on failure.
QList<KvRecord> tableRecords(const QString &path, bool *ok = nullptr);

QByteArray fileBytes(const QString &path);
bool writeBytes(const QString &path, const QByteArray &bytes);

} // namespace karvo::test

// Readable failure output for the records.
void PrintTo(const karvo::test::KvRecord &record, std::ostream *os);
void PrintTo(const QString &text, std::ostream *os);
