// Tables written by the engine, read back by an independent reader (Python's dbfread).
#include "tests/dbf/dbftestutil.h"

#include "tests/support/dbfread.h"

#include <QJsonArray>
#include <QJsonObject>

namespace karvo::dbf::test {
namespace {

using DbfreadTest = DbfTest;

// An empty object counts as a failed read and fails the test with the reader's message. The check
// does not abort, so the callers' ASSERTs on array sizes stop them before they index into missing
// records.
QJsonObject dump(const QString &path)
{
    QString error;
    const QJsonObject out = karvo::test::dbfreadDump(path, &error);
    EXPECT_FALSE(out.isEmpty()) << error.toStdString();
    return out;
}

// The engine writes and dbfread reads, so an error that the engine makes the same way in both
// directions still shows.
TEST_F(DbfreadTest, KeyValueTableReadsBackFieldByField)
{
    const QString path = file("kv.dbf");
    ASSERT_EQ(DbfTable::create(path, keyValueFields()), Status::Ok);
    DbfTable t;
    ASSERT_EQ(t.open(path), Status::Ok);
    const QString euro = QStringLiteral("\u20ac 1\u2019250 \u201cna\u00efve\u201d \u0160\u017e\u0178");
    ASSERT_EQ(t.append({{QStringLiteral("theKey"), QStringLiteral("formcaption")},
                        {QStringLiteral("theData"), QStringLiteral("Untitled")}})
                  .status,
              Status::Ok);
    // The leading blanks belong to the key and must survive; only the padding at the end is
    // dropped.
    ASSERT_EQ(t.append({{QStringLiteral("theKey"), QStringLiteral("  lastFour#1")}, {QStringLiteral("theData"), euro}}).status,
              Status::Ok);
    ASSERT_EQ(t.append({{QStringLiteral("theKey"), QStringLiteral("gone")}}).status, Status::Ok);
    // Record 3 is deleted before a fourth is added, so the deleted one lies between live records
    // and the reader has to step over it.
    ASSERT_EQ(t.setDeleted(3), Status::Ok);
    // This fills the field to its last byte, with no padding to mark the end, and leaves the key
    // blank.
    ASSERT_EQ(t.append({{QStringLiteral("theData"), QString(254, QLatin1Char('z'))}}).status, Status::Ok);

    const QJsonObject d = dump(path);
    const QJsonArray fields = d[QStringLiteral("fields")].toArray();
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("theKey"));
    EXPECT_EQ(fields[0].toObject()[QStringLiteral("type")].toString(), QStringLiteral("C"));
    EXPECT_EQ(fields[0].toObject()[QStringLiteral("length")].toInt(), 40);
    EXPECT_EQ(fields[1].toObject()[QStringLiteral("length")].toInt(), 254);

    const QJsonArray records = d[QStringLiteral("records")].toArray();
    // The live records are 1, 2 and 4 of the file, so index 2 below is the fourth one.
    ASSERT_EQ(records.size(), 3);
    auto field = [&](int i, const char *name) { return records[i].toObject()[QLatin1String(name)].toString(); };
    EXPECT_EQ(field(0, "theKey"), QStringLiteral("formcaption"));
    EXPECT_EQ(field(0, "theData"), QStringLiteral("Untitled"));
    EXPECT_EQ(field(1, "theKey"), QStringLiteral("  lastFour#1"));
    EXPECT_EQ(field(1, "theData"), euro);
    EXPECT_EQ(field(2, "theKey"), QString());
    EXPECT_EQ(field(2, "theData"), QString(254, QLatin1Char('z')));
    const QJsonArray deleted = d[QStringLiteral("deleted")].toArray();
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted[0].toObject()[QStringLiteral("theKey")].toString(), QStringLiteral("gone"));
}

TEST_F(DbfreadTest, MemoTableWithEveryTypeReadsBack)
{
    const QString path = file("every.dbf");
    ASSERT_EQ(DbfTable::create(path, everyTypeFields()), Status::Ok);
    DbfTable t;
    ASSERT_EQ(t.open(path), Status::Ok);
    // 745 characters plus the 8-byte block header make 753 bytes, twelve memo blocks of 64. The
    // reader must follow the stored length across them, and the line ends must come back
    // unchanged.
    const QString chapter = QStringLiteral("chaptertype=form\r\nchaptername=printpreview3\r\n") + QString(700, QLatin1Char('-'));
    ASSERT_EQ(t.append({{QStringLiteral("NAME"), QStringLiteral("Smith")},
                        {QStringLiteral("AMOUNT"), QStringLiteral("1250.5")},
                        {QStringLiteral("COUNT"), QStringLiteral("42")},
                        {QStringLiteral("PAID"), QStringLiteral("T")},
                        {QStringLiteral("CLOSING"), QStringLiteral("20261221")},
                        {QStringLiteral("NOTES"), chapter}})
                  .status,
              Status::Ok);
    ASSERT_EQ(t.append({{QStringLiteral("NAME"), QStringLiteral("Jones")}, {QStringLiteral("NOTES"), QStringLiteral("old")}}).status,
              Status::Ok);
    // The record must now point at the new text. Were the old pointer kept, dbfread would still
    // show "old".
    ASSERT_EQ(t.replace(2, QStringLiteral("NOTES"), QStringLiteral("new \u00e9")), Status::Ok);
    ASSERT_EQ(t.append({{QStringLiteral("NAME"), QStringLiteral("Deleted")}, {QStringLiteral("NOTES"), QStringLiteral("bye")}}).status,
              Status::Ok);
    ASSERT_EQ(t.setDeleted(3), Status::Ok);

    const QJsonObject d = dump(path);
    const QJsonArray records = d[QStringLiteral("records")].toArray();
    ASSERT_EQ(records.size(), 2);
    const QJsonObject r1 = records[0].toObject();
    EXPECT_EQ(r1[QStringLiteral("NAME")].toString(), QStringLiteral("Smith"));
    // The reader turns the stored text into a number, so the padding and the second decimal no
    // longer matter.
    EXPECT_DOUBLE_EQ(r1[QStringLiteral("AMOUNT")].toDouble(), 1250.5);
    EXPECT_EQ(r1[QStringLiteral("COUNT")].toInt(), 42);
    EXPECT_EQ(r1[QStringLiteral("PAID")].toBool(), true);
    // The table holds the eight digits 20261221; the dashes come from the reader's side.
    EXPECT_EQ(r1[QStringLiteral("CLOSING")].toString(), QStringLiteral("2026-12-21"));
    EXPECT_EQ(r1[QStringLiteral("NOTES")].toString(), chapter);
    const QJsonObject r2 = records[1].toObject();
    EXPECT_EQ(r2[QStringLiteral("NOTES")].toString(), QStringLiteral("new \u00e9"));
    // Fields never set must come back as null, not as 0, false or some date, so the engine has to
    // leave them blank.
    EXPECT_TRUE(r2[QStringLiteral("AMOUNT")].isNull());
    EXPECT_TRUE(r2[QStringLiteral("PAID")].isNull());
    EXPECT_TRUE(r2[QStringLiteral("CLOSING")].isNull());
    const QJsonArray deleted = d[QStringLiteral("deleted")].toArray();
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted[0].toObject()[QStringLiteral("NOTES")].toString(), QStringLiteral("bye"));

    // After pack the independent reader sees the same live records and no deleted one.
    t.close();
    // pack needs exclusive use, and t has to be closed before it can be opened in another mode.
    ASSERT_EQ(t.open(path, DbfTable::Mode::Exclusive), Status::Ok);
    ASSERT_EQ(t.pack(), Status::Ok);
    const QJsonObject packed = dump(path);
    // The comparison is with the records dumped before pack, so it covers all their fields, memo
    // texts included, although pack rewrites the file.
    EXPECT_EQ(packed[QStringLiteral("records")].toArray(), records);
    EXPECT_TRUE(packed[QStringLiteral("deleted")].toArray().isEmpty());
}

} // namespace
} // namespace karvo::dbf::test
