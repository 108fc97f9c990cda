// Round trips through the table engine: structure, values of every type, deleted marks, pack,
// copies, memo files, and writes that fail.
#include "tests/dbf/dbftestutil.h"

#include "dbf/dbftable.h"
#include "dbf/tableslots.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace karvo::dbf::test {
namespace {

// Reads four bytes, lowest first, as the table header stores its record count. The cast to quint8
// comes first because a plain char may be signed: 0xFF would widen to 0xFFFFFFFF and spoil the
// higher bytes.
quint32 le32(const QByteArray &b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
        | quint32(quint8(b[at + 3])) << 24;
}
// The shift binds tighter than the |, so only the second byte moves up: 61 00 gives 97.
quint16 le16(const QByteArray &b, int at) { return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8); }
// The memo file stores its numbers highest byte first, the opposite of the table header. Mixing up
// the two readers would turn 8 into 134,217,728.
quint32 be32(const QByteArray &b, int at)
{
    return quint32(quint8(b[at])) << 24 | quint32(quint8(b[at + 1])) << 16 | quint32(quint8(b[at + 2])) << 8
        | quint32(quint8(b[at + 3]));
}

// The date of the write in the header: today, or yesterday when midnight passed since the write.
void expectTodayInHeader(const QByteArray &bytes)
{
    const QDate today = QDate::currentDate();
    // The header holds the year as an offset from 1900, then month and day, one byte each: 126,
    // 12, 21 is 21 December 2026.
    const QDate stamped(1900 + quint8(bytes[1]), quint8(bytes[2]), quint8(bytes[3]));
    EXPECT_TRUE(stamped == today || stamped == today.addDays(-1)) << stamped.toString(Qt::ISODate).toStdString();
}

using DbfTableTest = DbfTest;

// The offsets are checked on raw bytes and not through the engine, so a layout error that the
// engine both writes and accepts cannot pass.
TEST_F(DbfTableTest, NewTableHasTheDbaseHeader)
{
    const QString plain = file("plain.dbf");
    ASSERT_EQ(DbfTable::create(plain, keyValueFields()), Status::Ok);
    const QByteArray b = readBytes(plain);
    // 32 bytes of header, two descriptors of 32, the terminator and the end mark: 98 bytes.
    ASSERT_EQ(b.size(), 32 + 2 * 32 + 1 + 1);
    EXPECT_EQ(quint8(b[0]), 0x03);
    expectTodayInHeader(b);
    EXPECT_EQ(le32(b, 4), 0u);
    // The header size includes the terminator but not the end mark, so the first record would
    // start at byte 97, where the end mark stands now.
    EXPECT_EQ(le16(b, 8), 97);
    // The deletion mark takes one byte in front of the two fields: 295 in all.
    EXPECT_EQ(le16(b, 10), 1 + 40 + 254);
    EXPECT_EQ(quint8(b[29]), 0x03); // Windows-1252
    // The length is given because the name's closing zero is part of what is compared; without it
    // the literal would end before that zero.
    EXPECT_EQ(b.mid(32, 7), QByteArray("theKey\0", 7));
    EXPECT_EQ(b[32 + 11], 'C');
    EXPECT_EQ(quint8(b[32 + 16]), 40);
    // The second descriptor starts at 64. Its width of 254 needs the unsigned reading, since a
    // signed char would show -2.
    EXPECT_EQ(quint8(b[64 + 16]), 254);
    EXPECT_EQ(b[96], '\x0D');
    EXPECT_EQ(b[97], '\x1A');
    EXPECT_FALSE(QFileInfo::exists(file("plain.fpt")));

    // The name in capitals checks that the memo file's extension follows the letter case of the
    // table's, which matters where file names are case-sensitive.
    const QString memo = file("MEMO.DBF");
    ASSERT_EQ(DbfTable::create(memo, everyTypeFields()), Status::Ok);
    EXPECT_EQ(quint8(readBytes(memo)[0]), 0xF5);
    EXPECT_EQ(DbfTable::memoPath(memo), file("MEMO.FPT"));
    const QByteArray fpt = readBytes(file("MEMO.FPT"));
    // The memo header takes 512 bytes, eight blocks of 64, which is why the first free block is
    // number 8.
    ASSERT_EQ(fpt.size(), 512);
    EXPECT_EQ(be32(fpt, 0), 8u); // first free block after the header
    EXPECT_EQ(quint8(fpt[6]) << 8 | quint8(fpt[7]), 64);

    EXPECT_EQ(DbfTable::create(plain, keyValueFields()), Status::AlreadyExists);
    // A refused create must leave the existing table exactly as it was.
    EXPECT_EQ(readBytes(plain), b);
}

TEST_F(DbfTableTest, AppendKeepsCountDateAndEndMark)
{
    const QString path = file("t.dbf");
    ASSERT_EQ(DbfTable::create(path, keyValueFields()), Status::Ok);
    // An old date in the header must be brought up to today by a write.
    QByteArray b = readBytes(path);
    // These three bytes say 2 January 1999, a date that cannot pass for today's or yesterday's.
    b[1] = 99;
    b[2] = 1;
    b[3] = 2;
    ASSERT_TRUE(writeBytes(path, b));

    DbfTable t;
    ASSERT_EQ(t.open(path), Status::Ok);
    for (int i = 1; i <= 3; ++i) {
        const Result<qint64> r = t.append({{QStringLiteral("theKey"), QStringLiteral("k%1").arg(i)},
                                           {QStringLiteral("theData"), QStringLiteral("v%1").arg(i)}});
        ASSERT_EQ(r.status, Status::Ok);
        // Record numbers start at 1, and append returns the number of the record it added.
        EXPECT_EQ(r.value, i);
    }
    b = readBytes(path);
    EXPECT_EQ(le32(b, 4), 3u);
    expectTodayInHeader(b);
    // 97 + 885 + 1 = 983. The single end mark moves behind the new record each time; if old marks
    // stayed, the file would be larger and the records misplaced.
    EXPECT_EQ(b.size(), 97 + 3 * 295 + 1);
    EXPECT_EQ(b.back(), '\x1A');
    EXPECT_EQ(t.recordCount().value, 3);
    // value() gives character fields with their padding, here 40 characters, so callers that want
    // the bare text have to trim it.
    EXPECT_EQ(t.value(2, QStringLiteral("theKey")).value, QStringLiteral("k2").leftJustified(40));
    EXPECT_EQ(t.value(3, QStringLiteral("theData")).value.trimmed(), QStringLiteral("v3"));
}

// Values of every type: what is stored and read back, or the status that refuses it.
TEST_F(DbfTableTest, ValuesOfEveryTypeRoundTripOrAreRefused)
{
    struct Case {
        const char *field;
        QString in;
        Status status;
        QString out; // read back after an accepted write
    };
    // 3005 characters, which with the block header run over 48 memo blocks; the line end near the
    // tail must survive too.
    const QString longMemo = QString(3000, QLatin1Char('x')) + QStringLiteral("\r\nend");
    // NAME is 12 wide, AMOUNT 10 with two decimals, COUNT 5 with none. A value is refused when
    // storing it would lose something: "1.005" has a third decimal that counts, while "1.250" only
    // loses a zero. "12345678.90" needs 11 characters. Blanks beyond the width of NAME may be
    // dropped, letters may not. 2026 is not a leap year, so its 29 February is a bad value.
    const Case cases[] = {
        {"NAME", QStringLiteral("Smith"), Status::Ok, QStringLiteral("Smith       ")},
        {"name", QStringLiteral("exactly12chr"), Status::Ok, QStringLiteral("exactly12chr")},
        {"NAME", QStringLiteral("thirteen char"), Status::ValueTooLong, {}},
        {"NAME", QStringLiteral("Smith") + QString(30, QLatin1Char(' ')), Status::Ok, QStringLiteral("Smith       ")},
        {"NAME", QStringLiteral("Cr\u00e8me \u20ac"), Status::Ok, QStringLiteral("Cr\u00e8me \u20ac").leftJustified(12)},
        {"NAME", QStringLiteral("\u0436"), Status::NotEncodable, {}},
        {"AMOUNT", QStringLiteral("12.5"), Status::Ok, QStringLiteral("     12.50")},
        {"AMOUNT", QStringLiteral(" -3 "), Status::Ok, QStringLiteral("     -3.00")},
        {"AMOUNT", QStringLiteral("+.75"), Status::Ok, QStringLiteral("      0.75")},
        {"AMOUNT", QStringLiteral("1.250"), Status::Ok, QStringLiteral("      1.25")},
        {"AMOUNT", QStringLiteral("1.005"), Status::ValueTooLong, {}},
        {"AMOUNT", QStringLiteral("12345678.90"), Status::ValueTooLong, {}},
        {"AMOUNT", QStringLiteral("1,250.00"), Status::BadValue, {}},
        {"AMOUNT", QStringLiteral("-"), Status::BadValue, {}},
        {"AMOUNT", QString(), Status::Ok, QString(10, QLatin1Char(' '))},
        {"COUNT", QStringLiteral("007"), Status::Ok, QStringLiteral("    7")},
        {"COUNT", QStringLiteral("1.0"), Status::Ok, QStringLiteral("    1")},
        {"COUNT", QStringLiteral("1.5"), Status::ValueTooLong, {}},
        {"COUNT", QStringLiteral("123456"), Status::ValueTooLong, {}},
        {"PAID", QStringLiteral("t"), Status::Ok, QStringLiteral("T")},
        {"PAID", QStringLiteral("N"), Status::Ok, QStringLiteral("F")},
        {"PAID", QString(), Status::Ok, QString()},
        {"PAID", QStringLiteral("yes"), Status::BadValue, {}},
        {"CLOSING", QStringLiteral("20240229"), Status::Ok, QStringLiteral("20240229")},
        {"CLOSING", QStringLiteral("20260229"), Status::BadValue, {}},
        {"CLOSING", QStringLiteral("2024-02-29"), Status::BadValue, {}},
        {"CLOSING", QString(), Status::Ok, QString()},
        {"NOTES", longMemo, Status::Ok, longMemo},
        {"NOTES", QStringLiteral("short"), Status::Ok, QStringLiteral("short")},
        {"NOTES", QString(), Status::Ok, QString()},
        {"NOTES", QStringLiteral("\U0001F600"), Status::NotEncodable, {}},
        {"NOSUCH", QStringLiteral("x"), Status::FieldNotFound, {}},
    };
    const QString path = file("every.dbf");
    ASSERT_EQ(DbfTable::create(path, everyTypeFields()), Status::Ok);
    DbfTable t;
    ASSERT_EQ(t.open(path), Status::Ok);
    // Replacements go to record 1. Record 2 stays as appended and shows at the end whether a write
    // strayed into a neighbour.
    ASSERT_EQ(t.append().status, Status::Ok);
    ASSERT_EQ(t.append().status, Status::Ok);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- \"" + c.in.toStdString() + "\"");
        const QString field = QString::fromLatin1(c.field);
        // Both files are read before each write, so a refused value can be shown to have changed
        // neither of them.
        const QByteArray before = readBytes(path);
        const QByteArray memoBefore = readBytes(file("every.fpt"));
        EXPECT_EQ(t.replace(1, field, c.in), c.status);
        if (c.status == Status::Ok) {
            EXPECT_EQ(t.value(1, field).value, c.out);
            // value() and record() must give the same text for the field.
            EXPECT_EQ(t.record(1).value.value(field), c.out);
        } else {
            EXPECT_EQ(readBytes(path), before);
            EXPECT_EQ(readBytes(file("every.fpt")), memoBefore);
        }
        // The same value through append: refused values append nothing.
        const Result<qint64> appended = t.append({{field, c.in}});
        EXPECT_EQ(appended.status, c.status);
        if (c.status == Status::Ok) {
            EXPECT_EQ(t.value(appended.value, field).value, c.out);
        } else {
            // Records start at 1, so 0 cannot be mistaken for the number of a real one.
            EXPECT_EQ(appended.value, 0);
        }
    }
    // The second record was never touched: every field blank.
    const Record blank = t.record(2).value;
    // Blank character and number fields read as blanks of their full width, whereas blank logical,
    // date and memo fields read as empty strings.
    EXPECT_EQ(blank.values,
              QStringList({QString(12, QLatin1Char(' ')), QString(10, QLatin1Char(' ')), QString(5, QLatin1Char(' ')),
                           QString(), QString(), QString()}));
}

// The lookup ignores case in append, value, fieldIndex and on a Record. That is also why two
// fields whose names differ only in case cannot stand in one table.
TEST_F(DbfTableTest, FieldNamesIgnoreLetterCase)
{
    const QString path = file("kv.dbf");
    ASSERT_EQ(DbfTable::create(path, keyValueFields()), Status::Ok);
    DbfTable t;
    ASSERT_EQ(t.open(path), Status::Ok);
    ASSERT_EQ(t.append({{QStringLiteral("THEKEY"), QStringLiteral("a")}, {QStringLiteral("thedata"), QStringLiteral("b")}})
                  .status,
              Status::Ok);
    EXPECT_EQ(t.value(1, QStringLiteral("thekey")).value.trimmed(), QStringLiteral("a"));
    EXPECT_EQ(t.value(1, QStringLiteral("TheData")).value.trimmed(), QStringLiteral("b"));
    // Field indexes start at 0, unlike record numbers, so 1 is the second field.
    EXPECT_EQ(t.fieldIndex(QStringLiteral("THEdata")).value, 1);
    // The whole name must match; a beginning of it is not enough.
    EXPECT_EQ(t.fieldIndex(QStringLiteral("theDat")).status, Status::FieldNotFound);
    EXPECT_EQ(t.record(1).value.value(QStringLiteral("THEKEY")).trimmed(), QStringLiteral("a"));
    EXPECT_EQ(DbfTable::create(file("dup.dbf"), {Field::character(QStringLiteral("Key"), 5),
                                                  Field::character(QStringLiteral("KEY"), 5)}),
              Status::BadStructure);
}

TEST_F(DbfTableTest, BadFieldListsMakeNoTable)
{
    // A name has at most ten characters, starts with no digit and contains no blank. A character
    // field is 1 to 254 wide, a numeric one at most 20. Numeric 4 with 3 decimals fails because
    // the point and the decimals fill the field and leave no room for a digit in front. Logical,
    // date and memo fields have fixed widths, which the last three entries break.
    const FieldList bad[] = {
        {},
        {Field::character(QStringLiteral("ELEVENCHARS"), 5)},
        {Field::character(QStringLiteral("1ST"), 5)},
        {Field::character(QStringLiteral("A B"), 5)},
        {Field::character(QStringLiteral("C"), 0)},
        {Field::character(QStringLiteral("C"), 255)},
        {Field::numeric(QStringLiteral("N"), 21)},
        {Field::numeric(QStringLiteral("N"), 4, 3)},
        {{QStringLiteral("L"), FieldType::Logical, 2, 0}},
        {{QStringLiteral("D"), FieldType::Date, 6, 0}},
        {{QStringLiteral("M"), FieldType::Memo, 4, 0}},
    };
    for (const FieldList &fields : bad) {
        EXPECT_EQ(DbfTable::create(file("bad.dbf"), fields), Status::BadStructure);
        // The fields must be checked before the file is made, so that a refusal leaves nothing
        // behind.
        EXPECT_FALSE(QFileInfo::exists(file("bad.dbf")));
    }
}

// Deleting only sets a mark: the record keeps its number, its data and its place in the count
// until pack removes it and renumbers the rest.
TEST_F(DbfTableTest, DeletedRecordsAreSeenUntilPacked)
{
    const QString path = file("del.dbf");
    ASSERT_EQ(DbfTable::create(path, everyTypeFields()), Status::Ok);
    {
        DbfTable t;
        ASSERT_EQ(t.open(path), Status::Ok);
        for (int i = 1; i <= 5; ++i)
            ASSERT_EQ(t.append({{QStringLiteral("NAME"), QStringLiteral("r%1").arg(i)},
                                {QStringLiteral("NOTES"), QStringLiteral("memo %1").arg(i)}})
                          .status,
                      Status::Ok);
        ASSERT_EQ(t.setDeleted(2), Status::Ok);
        ASSERT_EQ(t.setDeleted(4), Status::Ok);
        ASSERT_EQ(t.setDeleted(5), Status::Ok);
        // Passing false takes the mark away again, so record 5 must count as live here and survive
        // the pack.
        ASSERT_EQ(t.setDeleted(5, false), Status::Ok);
        EXPECT_TRUE(t.isDeleted(2).value);
        EXPECT_FALSE(t.isDeleted(5).value);
        EXPECT_EQ(t.isDeleted(6).status, Status::RecordOutOfRange);

        // The scan hands over deleted records too, with their flag set. A caller that wants live
        // records only has to test it.
        QList<std::pair<qint64, bool>> seen;
        ASSERT_EQ(t.scan([&](const Record &r) {
            seen.append({r.number, r.deleted});
            return true;
        }),
                  Status::Ok);
        EXPECT_EQ(seen, (QList<std::pair<qint64, bool>>{{1, false}, {2, true}, {3, false}, {4, true}, {5, false}}));
        // A deleted record is still read and written like any other.
        EXPECT_EQ(t.replace(4, QStringLiteral("NAME"), QStringLiteral("r4b")), Status::Ok);
        EXPECT_EQ(t.value(4, QStringLiteral("NAME")).value.trimmed(), QStringLiteral("r4b"));
        // pack moves records and so changes their numbers, which must not happen while others may
        // have the table open. The refusal leaves all five in place.
        EXPECT_EQ(t.pack(), Status::NotExclusive);
        EXPECT_EQ(t.recordCount().value, 5);
    }
    DbfTable t;
    // The first t went out of scope with the block above; while it held the table open, exclusive
    // use could not be had.
    ASSERT_EQ(t.open(path, DbfTable::Mode::Exclusive), Status::Ok);
    ASSERT_EQ(t.pack(), Status::Ok);
    QStringList names;
    QStringList memos;
    ASSERT_EQ(t.scan([&](const Record &r) {
        EXPECT_FALSE(r.deleted);
        names.append(r.value(QStringLiteral("NAME")).trimmed());
        memos.append(r.value(QStringLiteral("NOTES")));
        return true;
    }),
              Status::Ok);
    EXPECT_EQ(names, QStringList({QStringLiteral("r1"), QStringLiteral("r3"), QStringLiteral("r5")}));
    // Each memo must still belong to its own record, so the pointers have to stay right when the
    // records move up.
    EXPECT_EQ(memos, QStringList({QStringLiteral("memo 1"), QStringLiteral("memo 3"), QStringLiteral("memo 5")}));
    const QByteArray b = readBytes(path);
    EXPECT_EQ(le32(b, 4), 3u);
    // The sizes come from the header itself: 225 + 3 * 47 + 1 = 367 bytes, with nothing of the two
    // dropped records left behind.
    EXPECT_EQ(b.size(), le16(b, 8) + 3 * le16(b, 10) + 1);
    EXPECT_EQ(b.back(), '\x1A');
    // Still held for exclusive use after the file was replaced.
    DbfTable other;
    // The lock must cover the file now at this path; a lock left on the replaced one would let
    // this open succeed.
    EXPECT_EQ(other.open(path), Status::Locked);
}

TEST_F(DbfTableTest, ScanStopsWhenAsked)
{
    const QString path = file("s.dbf");
    ASSERT_EQ(DbfTable::create(path, keyValueFields()), Status::Ok);
    DbfTable t;
    ASSERT_EQ(t.open(path), Status::Ok);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(t.append().status, Status::Ok);
    int visits = 0;
    // The callback answers true for records 1 to 3 and false for record 4. That last visit counts
    // too, which makes four, and stopping early is still Ok.
    EXPECT_EQ(t.scan([&](const Record &r) { return ++visits, r.number < 4; }), Status::Ok);
    EXPECT_EQ(visits, 4);
}

TEST_F(DbfTableTest, CopiesStructureAndWholeTables)
{
    const QString source = file("src.dbf");
    ASSERT_EQ(DbfTable::create(source, everyTypeFields()), Status::Ok);
    {
        DbfTable t;
        ASSERT_EQ(t.open(source), Status::Ok);
        // One record with a memo and a deletion mark, so the copies can show what each kind
        // carries over.
        ASSERT_EQ(t.append({{QStringLiteral("NAME"), QStringLiteral("one")}, {QStringLiteral("NOTES"), QStringLiteral("long text")}})
                      .status,
                  Status::Ok);
        ASSERT_EQ(t.setDeleted(1), Status::Ok);

        const QString shape = file("shape.dbf");
        // Only the fields are copied: the new table has no records, yet it gets its own memo file
        // because one field needs it.
        ASSERT_EQ(t.copyStructureTo(shape), Status::Ok);
        DbfTable s;
        ASSERT_EQ(s.open(shape), Status::Ok);
        EXPECT_EQ(s.fields().value, everyTypeFields());
        EXPECT_EQ(s.recordCount().value, 0);
        EXPECT_TRUE(QFileInfo::exists(file("shape.fpt")));
        EXPECT_EQ(t.copyStructureTo(shape), Status::AlreadyExists);
    }
    // The static form takes the source by its path, so the caller needs no open table.
    ASSERT_EQ(DbfTable::copyStructure(source, file("shape2.dbf")), Status::Ok);
    EXPECT_EQ(DbfTable::copyStructure(file("none.dbf"), file("shape3.dbf")), Status::FileNotFound);

    const QString copy = file("copy.dbf");
    ASSERT_EQ(DbfTable::copyTable(source, copy), Status::Ok);
    // The copy is byte for byte, deletion marks and header date included, unlike copyStructureTo,
    // which starts an empty table.
    EXPECT_EQ(readBytes(copy), readBytes(source));
    EXPECT_EQ(readBytes(file("copy.fpt")), readBytes(file("src.fpt")));
    DbfTable c;
    ASSERT_EQ(c.open(copy), Status::Ok);
    EXPECT_EQ(c.value(1, QStringLiteral("NOTES")).value, QStringLiteral("long text"));
    EXPECT_TRUE(c.isDeleted(1).value);

    // An existing target, or only its memo file, is never overwritten.
    ASSERT_TRUE(writeBytes(file("taken.fpt"), "keep"));
    // The free table name is not enough, because the copy needs both names. Nothing may be created
    // before both are checked, so taken.dbf must not appear.
    EXPECT_EQ(DbfTable::copyTable(source, file("taken.dbf")), Status::AlreadyExists);
    EXPECT_FALSE(QFileInfo::exists(file("taken.dbf")));
    EXPECT_EQ(readBytes(file("taken.fpt")), QByteArray("keep"));
    // create follows the same rule when its fields call for a memo file.
    EXPECT_EQ(DbfTable::create(file("taken.dbf"), everyTypeFields()), Status::AlreadyExists);
    EXPECT_EQ(DbfTable::copyTable(file("none.dbf"), file("x.dbf")), Status::FileNotFound);
}

// Two open objects work on one file, and each must see what the other wrote without being
// reopened. An object that remembered the record count or the next free memo block would fail here
// or overwrite the other's text.
TEST_F(DbfTableTest, NothingIsCached)
{
    const QString path = file("n.dbf");
    ASSERT_EQ(DbfTable::create(path, everyTypeFields()), Status::Ok);
    DbfTable a;
    DbfTable b;
    ASSERT_EQ(a.open(path), Status::Ok);
    ASSERT_EQ(b.open(path), Status::Ok);
    // Each open object takes a slot of its own, even for the same file.
    EXPECT_NE(a.slot(), b.slot());
    ASSERT_EQ(a.append({{QStringLiteral("NOTES"), QStringLiteral("first")}}).status, Status::Ok);
    EXPECT_EQ(b.recordCount().value, 1);
    ASSERT_EQ(b.replace(1, QStringLiteral("NOTES"), QStringLiteral("second")), Status::Ok);
    EXPECT_EQ(a.value(1, QStringLiteral("NOTES")).value, QStringLiteral("second"));
    // A change made behind the engine's back is seen by the next call.
    QByteArray bytes = readBytes(path);
    // The header size gives the start of record 1, and the + 1 steps over its deletion mark to
    // NAME, the first field: 225 + 1 = 226.
    const int nameAt = le16(bytes, 8) + 1;
    bytes.replace(nameAt, 4, "EDIT");
    ASSERT_TRUE(writeBytes(path, bytes));
    EXPECT_EQ(a.value(1, QStringLiteral("NAME")).value.trimmed(), QStringLiteral("EDIT"));
}

TEST_F(DbfTableTest, MisuseGivesItsStatus)
{
    const QString path = file("m.dbf");
    ASSERT_EQ(DbfTable::create(path, keyValueFields()), Status::Ok);
    DbfTable t;
    // t has not been opened yet, so each call must answer NotOpen instead of reaching for a file.
    EXPECT_EQ(t.recordCount().status, Status::NotOpen);
    EXPECT_EQ(t.value(1, QStringLiteral("theKey")).status, Status::NotOpen);
    EXPECT_EQ(t.append().status, Status::NotOpen);
    EXPECT_EQ(t.scan([](const Record &) { return true; }), Status::NotOpen);
    EXPECT_EQ(t.open(file("missing.dbf")), Status::FileNotFound);
    // The path of a directory exists, so the answer is NotATable and not FileNotFound.
    EXPECT_EQ(t.open(dir_.path()), Status::NotATable);
    // Opening a pipe for reading normally waits until something opens it for writing. Nothing does
    // here, so an ordinary open would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(file("fifo.dbf")).constData(), 0600), 0);
    EXPECT_EQ(t.open(file("fifo.dbf")), Status::NotATable) << "a pipe must not block the open";
    ASSERT_EQ(t.open(path), Status::Ok);
    EXPECT_EQ(t.open(path), Status::AlreadyOpen);
    ASSERT_EQ(t.append().status, Status::Ok);
    // One record exists, so 0 and -1 lie below the valid range and 2 is the first number above it.
    for (const qint64 recno : {qint64(0), qint64(-1), qint64(2)}) {
        EXPECT_EQ(t.value(recno, QStringLiteral("theKey")).status, Status::RecordOutOfRange);
        EXPECT_EQ(t.replace(recno, QStringLiteral("theKey"), QStringLiteral("x")), Status::RecordOutOfRange);
        EXPECT_EQ(t.setDeleted(recno), Status::RecordOutOfRange);
        EXPECT_EQ(t.record(recno).status, Status::RecordOutOfRange);
    }
    // The table vanishing under an open object is reported, not crashed on.
    ASSERT_TRUE(QFile::remove(path));
    // An open object looks for the file by its path on each call, so removing it shows at once.
    EXPECT_EQ(t.recordCount().status, Status::FileNotFound);
    EXPECT_EQ(t.append().status, Status::FileNotFound);
}

TEST_F(DbfTableTest, MemoTextsGoToFreshBlocks)
{
    const QString path = file("memo.dbf");
    ASSERT_EQ(DbfTable::create(path, everyTypeFields()), Status::Ok);
    DbfTable t;
    ASSERT_EQ(t.open(path), Status::Ok);
    ASSERT_EQ(t.append({{QStringLiteral("NOTES"), QString(100, QLatin1Char('a'))}}).status, Status::Ok);
    ASSERT_EQ(t.append({{QStringLiteral("NOTES"), QStringLiteral("b")}}).status, Status::Ok);
    QByteArray fpt = readBytes(file("memo.fpt"));
    // The header ends with block 7. The first text takes blocks 8 and 9, the second takes block
    // 10, so 11 is the next free one.
    EXPECT_EQ(be32(fpt, 0), 8u + 2 + 1); // 108 bytes take two blocks of 64, 9 bytes one
    // The last block is filled up to its full 64 bytes although its text needs only 9, so the file
    // ends on a block boundary at 704.
    EXPECT_EQ(fpt.size(), 11 * 64);
    EXPECT_EQ(be32(fpt, 8 * 64), 1u); // text block
    // The length counts the text alone, without the 8 bytes in front of it.
    EXPECT_EQ(be32(fpt, 8 * 64 + 4), 100u);
    ASSERT_EQ(t.replace(1, QStringLiteral("NOTES"), QStringLiteral("changed")), Status::Ok);
    EXPECT_EQ(t.value(1, QStringLiteral("NOTES")).value, QStringLiteral("changed"));
    // The neighbouring text must be untouched by the change to record 1.
    EXPECT_EQ(t.value(2, QStringLiteral("NOTES")).value, QStringLiteral("b"));
    // An emptied memo leaves a blank pointer.
    ASSERT_EQ(t.replace(2, QStringLiteral("NOTES"), QString()), Status::Ok);
    const QByteArray b = readBytes(path);
    // Skips the header and record 1, then the deletion mark of record 2 and the five fields before
    // NOTES: 225 + 47 + 37 = 309.
    const int memoAt = le16(b, 8) + le16(b, 10) + 1 + 12 + 10 + 5 + 1 + 8;
    // Ten blanks mean that there is no memo, and such a field reads as an empty string.
    EXPECT_EQ(b.mid(memoAt, 10), QByteArray(10, ' '));
    // A missing memo file keeps the table from opening.
    t.close();
    ASSERT_TRUE(QFile::remove(file("memo.fpt")));
    EXPECT_EQ(t.open(path), Status::MemoMissing);
    // The failed open must give back whatever slot it took, or repeated tries would use them up.
    EXPECT_EQ(TableSlots::slotsInUse(), 0);
}

// Writes that do not reach the file are failures, and a failed write leaves the old contents.
TEST_F(DbfTableTest, FailedWritesAreReported)
{
    const QString path = file("w.dbf");
    ASSERT_EQ(DbfTable::create(path, everyTypeFields()), Status::Ok);
    DbfTable t;
    // pack is among the writes tried below and needs exclusive use; otherwise it would stop at
    // NotExclusive before writing anything.
    ASSERT_EQ(t.open(path, DbfTable::Mode::Exclusive), Status::Ok);
    ASSERT_EQ(t.append({{QStringLiteral("NOTES"), QStringLiteral("kept")}}).status, Status::Ok);
    // The deleted record gives pack something to remove.
    ASSERT_EQ(t.setDeleted(1), Status::Ok);
    ASSERT_EQ(t.append({{QStringLiteral("NAME"), QStringLiteral("two")}}).status, Status::Ok);
    // The bytes of both files before the failures, to be compared at the end. The table has 320
    // bytes, the memo file 576.
    const QByteArray table = readBytes(path);
    const QByteArray memo = readBytes(file("w.fpt"));

    // No file may grow past its present size: the kernel refuses the write (EFBIG).
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    // At 320 bytes the table cannot take another record of 47, and the memo file is already past
    // the limit, so neither can grow. Only the soft limit is lowered; the hard one stays, so the
    // old value can be set again.
    tight.rlim_cur = static_cast<rlim_t>(table.size());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The statuses are kept and checked only after the old limit is back, because test output that
    // goes to a file would run into the limit as well.
    const Status appendStatus = t.append({{QStringLiteral("NAME"), QStringLiteral("three")}}).status;
    const Status memoStatus = t.replace(2, QStringLiteral("NOTES"), QString(600, QLatin1Char('m')));
    // pack, create and copyTable write new files, and with a 225-byte table header each of them
    // needs more than 100 bytes.
    tight.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const Status packStatus = t.pack();
    const Status createStatus = DbfTable::create(file("new.dbf"), everyTypeFields());
    const Status copyStatus = DbfTable::copyTable(path, file("copy.dbf"));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);

    EXPECT_EQ(appendStatus, Status::WriteFailed);
    EXPECT_EQ(memoStatus, Status::WriteFailed);
    EXPECT_EQ(packStatus, Status::WriteFailed);
    EXPECT_EQ(createStatus, Status::WriteFailed);
    EXPECT_EQ(copyStatus, Status::WriteFailed);
    // The failed append may have reached the file in part, so the old end of the table has to be
    // put back, with count and end mark as they were.
    EXPECT_EQ(readBytes(path), table);
    // The pointer of record 2 must stay blank, since the text it would point to was not stored.
    EXPECT_EQ(t.value(2, QStringLiteral("NOTES")).value, QString());
    EXPECT_EQ(t.recordCount().value, 2);
    EXPECT_FALSE(QFileInfo::exists(file("new.dbf")));
    EXPECT_FALSE(QFileInfo::exists(file("new.fpt")));
    EXPECT_FALSE(QFileInfo::exists(file("copy.dbf")));
    EXPECT_FALSE(QFileInfo::exists(file("copy.fpt")));
    // What remains are w.dbf and w.fpt. Files that pack, create or copyTable had begun must be
    // removed again when they fail.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 2) << "no temporary file may be left";
    // The memo file must match as well, next free block included, although the failed replace was
    // meant to add to it.
    EXPECT_EQ(readBytes(file("w.fpt")), memo);
}

} // namespace
} // namespace karvo::dbf::test
