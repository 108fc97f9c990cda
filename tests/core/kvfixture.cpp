// Builds and reads test tables directly on the engine, apart from the store under test.
#include "tests/core/kvfixture.h"

#include "dbf/dbftable.h"

#include <QFile>

#include <ostream>

namespace karvo::test {

namespace {

// Only blanks at the end go, since they cannot be told from the padding of a character field.
// Leading blanks stay, so a test can see that "  x y" was stored unchanged.
QString rightTrimmed(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

} // namespace

// Fields are used by position: the first takes the key and the second the value, whatever their
// names. That lets tests build tables with wrong field names or types. A failure halfway leaves
// the file with the records added so far.
bool makeTable(const QString &path, const QList<KvRecord> &records, const dbf::FieldList &fields)
{
    if (dbf::DbfTable::create(path, fields) != dbf::Status::Ok)
        return false;
    dbf::DbfTable table;
    if (table.open(path, dbf::DbfTable::Mode::Exclusive) != dbf::Status::Ok)
        return false;
    for (const KvRecord &r : records) {
        const auto added = table.append({{fields.at(0).name, r.key}, {fields.at(1).name, r.value}});
        if (!added.ok())
            return false;
        // The number that append returned picks the record to mark, so the mark lands on the
        // record just added.
        if (r.deleted && table.setDeleted(added.value) != dbf::Status::Ok)
            return false;
    }
    return true;
}

// Unlike makeTable this looks the fields up by name. Deleted records are listed too, with their
// mark.
QList<KvRecord> tableRecords(const QString &path, bool *ok)
{
    QList<KvRecord> out;
    dbf::DbfTable table;
    bool good = table.open(path) == dbf::Status::Ok;
    if (good) {
        good = table.scan([&](const dbf::Record &r) {
                   out.append({rightTrimmed(r.value(QStringLiteral("theKey"))),
                               rightTrimmed(r.value(QStringLiteral("theData"))), r.deleted});
                   return true;
               }) == dbf::Status::Ok;
    }
    // An empty list can mean a table without records or a failure; ok tells the two apart.
    if (ok)
        *ok = good;
    return good ? out : QList<KvRecord>();
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace karvo::test

void PrintTo(const karvo::test::KvRecord &record, std::ostream *os)
{
    *os << "{\"" << record.key.toStdString() << "\", \"" << record.value.toStdString() << "\""
        << (record.deleted ? ", deleted" : "") << "}";
}

// GoogleTest finds this overload by the namespace of its argument, and QString lives in the global
// one.
void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
