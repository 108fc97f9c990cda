// Writes the fuzzer's seed corpus into the folder given: a few small tables made by our own
// engine (a key/value table, one with a memo theData, one of every field type, a wide logical
// field as other programs write it), each with a short run of operations.
#include "fuzz/fuzzinput.h"

#include "dbf/dbftable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace karvo::dbf;
using karvo::fuzz::FuzzInput;
using karvo::fuzz::Op;

namespace {

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One length byte, then the text: "line101" becomes 7 and seven characters. Keep texts below 255
// bytes, because the fuzz target reads 255 as a request for 300 copies of the next byte.
QByteArray text(const QByteArray &t) { return char(t.size()) + t; }
// The values lie below Op::count, so the target's modulo leaves them unchanged.
QByteArray op(Op o) { return QByteArray(1, char(o)); }

// A table made by the engine with the given records.
bool make(const QString &path, const FieldList &fields, const QList<QList<std::pair<QString, QString>>> &records)
{
    if (DbfTable::create(path, fields) != Status::Ok)
        return false;
    DbfTable t;
    if (t.open(path) != Status::Ok)
        return false;
    // The first record that fails ends the work, and the partly filled table is left for the
    // temporary folder to clear away.
    for (const auto &r : records)
        if (!t.append(r).ok())
            return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // The result is not looked at here; a folder that could not be made shows up when the first
    // seed file fails to open.
    QDir().mkpath(out);
    // Removed with its contents when main returns, so the tables are read into memory for the
    // seeds.
    QTemporaryDir work;
    const QString kv = work.filePath(QStringLiteral("kv.dbf"));
    const QString memo = work.filePath(QStringLiteral("memo.dbf"));
    const QString every = work.filePath(QStringLiteral("every.dbf"));
    const QString wide = work.filePath(QStringLiteral("wide.dbf"));
    const auto key = [](const char *k, const char *v) {
        return QList<std::pair<QString, QString>>{{QStringLiteral("theKey"), QString::fromLatin1(k)},
                                                  {QStringLiteral("theData"), QString::fromLatin1(v)}};
    };
    // The key line101 matters: storeOps reads it and then overwrites it, so this seed reaches the
    // path for an existing key.
    bool ok = make(kv, {Field::character(QStringLiteral("theKey"), 40), Field::character(QStringLiteral("theData"), 254)},
                   {key("formcaption", "smith.dbf"), key("line101", "125000.00"), key("lastFour#1", "/home/a/b.dbf")});
    // Each further table is made only if the earlier ones succeeded. Here theData is a memo field,
    // so the text lives in the second file, and script2 covers the empty memo.
    ok = ok && make(memo, {Field::character(QStringLiteral("theKey"), 40), Field::memo(QStringLiteral("theData"))},
                    {key("script1", "a longer text kept in the memo file"), key("script2", "")});
    ok = ok && make(every, {Field::character(QStringLiteral("NAME"), 12), Field::numeric(QStringLiteral("AMOUNT"), 10, 2),
                            Field::logical(QStringLiteral("PAID")), Field::date(QStringLiteral("CLOSING")),
                            Field::memo(QStringLiteral("NOTES"))},
                    {{{QStringLiteral("NAME"), QStringLiteral("one")}, {QStringLiteral("AMOUNT"), QStringLiteral("12.5")},
                      {QStringLiteral("PAID"), QStringLiteral("T")}, {QStringLiteral("CLOSING"), QStringLiteral("20040315")},
                      {QStringLiteral("NOTES"), QStringLiteral("memo")}}});
    // The record is 1 + 10 + 1 = 12 bytes: deletion flag, key and logical value. The patches below
    // count on these widths.
    ok = ok && make(wide, {Field::character(QStringLiteral("theKey"), 10), Field::logical(QStringLiteral("FLAG"))},
                    {{{QStringLiteral("theKey"), QStringLiteral("a")}, {QStringLiteral("FLAG"), QStringLiteral("T")}}});
    if (!ok) {
        std::fprintf(stderr, "could not make the seed tables\n");
        return 1;
    }
    // The logical field three bytes wide, as some other programs write it.
    QByteArray wideBytes = bytesOf(wide);
    // The file header takes 32 bytes and each field descriptor 32 more, with the field length at
    // offset 16 of the descriptor. Byte 80 is therefore the length of FLAG.
    wideBytes[32 + 32 + 16] = 3;
    // The header's record length must grow with the field, from 12 to 14. Only the low byte at
    // offset 10 changes, since both values fit in it.
    wideBytes[10] = char(1 + 10 + 3);
    // File header, two descriptors and the terminator byte: 32 + 64 + 1 = 97, where the first
    // record starts.
    const int headerSize = 32 + 2 * 32 + 1;
    // Position 97 + 12 = 109 is just behind the T, so the two blanks complete the field. One
    // insertion is enough because the table has one record; more records would each need their
    // own.
    wideBytes.insert(headerSize + 1 + 10 + 1, "  "); // the record's flag widened to match

    const QByteArray storeOps = op(Op::ReadCFG) + text("line101") + op(Op::WriteCFG) + text("line101") + text("99.00")
        + op(Op::WriteCFG) + text("newkey") + text("value") + op(Op::MakeCFG);
    // The target turns a record byte into (byte % 8) - 1, so 1 asks for record 0 and 2 for record
    // 1. Field byte 1 picks the second field: theData in the key tables, but the numeric AMOUNT in
    // every.dbf. Append's 2 announces two field and text pairs. The delete comes before Pack so
    // that Pack has a marked record to deal with.
    const QByteArray engineOps = op(Op::OpenExclusive) + op(Op::Record) + char(1) + op(Op::Replace) + char(2) + char(1)
        + text("x") + op(Op::Append) + char(2) + char(0) + text("k") + char(1) + text("v") + op(Op::SetDeleted)
        + char(2) + char(1) + op(Op::Pack) + op(Op::Scan) + op(Op::CopyTable);
    // The braces fill FuzzInput in member order: memo flag, table, memo, operations. Reordering
    // that struct would change the seeds.
    const struct {
        const char *name;
        FuzzInput input;
    } seeds[] = {
        {"kv-store", {false, bytesOf(kv), {}, storeOps}},
        {"kv-engine", {false, bytesOf(kv), {}, engineOps}},
        {"memo-store", {true, bytesOf(memo), bytesOf(DbfTable::memoPath(memo)), storeOps}},
        {"memo-engine", {true, bytesOf(memo), bytesOf(DbfTable::memoPath(memo)), engineOps}},
        {"every-engine", {true, bytesOf(every), bytesOf(DbfTable::memoPath(every)), engineOps}},
        {"wide-logical", {false, wideBytes, {}, engineOps}},
    };
    for (const auto &seed : seeds) {
        QFile f(out + QLatin1Char('/') + QLatin1String(seed.name));
        const QByteArray bytes = seed.input.pack();
        // A short write counts as a failure too, so a truncated seed is reported.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", seed.name);
            return 1;
        }
    }
    return 0;
}
