// readCFG, writeCFG and makeCFG against real table files in a private start folder.
#include "core/globals.h"
#include "core/settingsstore.h"

#include "dbf/dbftable.h"
#include "dbf/tableslots.h"
#include "tests/core/kvfixture.h"
#include "tests/support/dbfread.h"
#include "tests/support/startfolder.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <functional>
#include <list>
#include <optional>

namespace {

using karvo::StoreStatus;
using karvo::test::KvRecord;
using Records = QList<KvRecord>;

// Every test works in its own start folder. table is a path only, so a test decides whether the
// file exists, what it holds and how it is damaged.
class Store : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Globals takes its cwd from the start folder in force when it is built. home is a member
        // and so exists before SetUp runs, which makes texts such as "\Inis\test.dbf" resolve
        // inside this test's folder.
        karvo::globals() = karvo::Globals();
        table = home.file(QStringLiteral("Inis/test.dbf"));
    }
    // The slot limit is static and would carry over to later tests. GoogleTest runs TearDown even
    // after a failed ASSERT in the test body, so the default comes back in that case too.
    void TearDown() override { karvo::dbf::TableSlots::setSlotLimit(karvo::dbf::TableSlots::defaultLimit); }

    karvo::test::StartFolder home;
    QString table;
};

// Each byte goes through quint8 first, because a plain char may be signed and a byte from 0x80 up
// would then fill the higher bits with ones. The bytes 03 00 00 00 give 3.
quint32 le32(const QByteArray &b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
           | quint32(quint8(b[at + 3])) << 24;
}
int le16(const QByteArray &b, int at) { return int(quint8(b[at])) | int(quint8(b[at + 1])) << 8; }

TEST_F(Store, KeyValueRules)
{
    enum Op { Read, Write };
    struct Case {
        const char *name;
        // No value and an empty list differ: nullopt leaves the file out, while Records{} builds a
        // table with no records, as the case of the appended spaced key needs.
        std::optional<Records> before; // nullopt: no file
        Op op;
        QString key;
        QString value;    // written, or expected from a read
        bool written;     // expected answer of a write
        Records after;    // records afterwards (writes)
    };
    // This is exactly the width of theData in the default structure, so it is the longest value
    // that must be taken. A value of 255 is refused in a later test.
    const QString w254(254, QLatin1Char('w'));
    // Keys are compared with the blanks around them ignored on both sides but with letter case
    // kept, and the first match wins even if it is deleted. Writing changes only the value of that
    // match: " k " with "2" finds the stored "k" and leaves its key and its deleted mark alone.
    // Without a match a record is appended, and its key keeps the blanks it was passed with.
    const std::list<Case> cases = {
        {"read of a missing file", std::nullopt, Read, "a", "", false, {}},
        {"write to a missing file", std::nullopt, Write, "a", "1", false, {}},
        {"two records for one key: read gives the first", Records{{"dup", "first"}, {"dup", "second"}}, Read,
         "dup", "first", false, {}},
        {"two records for one key: write replaces the first", Records{{"dup", "first"}, {"dup", "second"}},
         Write, "dup", "new", true, {{"dup", "new"}, {"dup", "second"}}},
        {"stored key with blanks around it", Records{{"  padded", "v"}}, Read, "padded", "v", false, {}},
        {"asked key with blanks around it", Records{{"bare", "v"}}, Read, "  bare ", "v", false, {}},
        {"asked key with blanks replaces, stored key unchanged", Records{{"k", "1"}}, Write, " k ", "2", true,
         {{"k", "2"}}},
        {"value with two leading blanks", Records{{"n", "  12"}}, Read, "n", "12", false, {}},
        {"value stored empty", Records{{"e", ""}}, Read, "e", "", false, {}},
        {"missing key", Records{{"a", "1"}}, Read, "b", "", false, {}},
        {"a key never matches a longer key", Records{{"lastFour#1", "x"}}, Read, "lastFour", "", false, {}},
        {"letter case counts in reads", Records{{"alpha", "lower"}, {"Alpha", "upper"}}, Read, "Alpha", "upper",
         false, {}},
        {"letter case counts in writes", Records{{"alpha", "lower"}}, Write, "ALPHA", "up", true,
         {{"alpha", "lower"}, {"ALPHA", "up"}}},
        {"new key appends at the end", Records{{"a", "1"}}, Write, "b", "2", true, {{"a", "1"}, {"b", "2"}}},
        {"known key changes its record and adds none", Records{{"a", "1"}, {"b", "2"}}, Write, "a", "9", true,
         {{"a", "9"}, {"b", "2"}}},
        {"value stored unchanged", Records{{"a", "1"}}, Write, "a", "  x y", true, {{"a", "  x y"}}},
        {"appended key stored exactly as passed", Records{}, Write, " spaced key", "v", true,
         {{" spaced key", "v"}}},
        {"deleted record is found", Records{{"gone", "old", true}}, Read, "gone", "old", false, {}},
        {"deleted record is updated", Records{{"gone", "old", true}}, Write, "gone", "new", true,
         {{"gone", "new", true}}},
        {"value as wide as the field", Records{{"a", "1"}}, Write, "a", w254, true, {{"a", w254}}},
        {"Windows-1252 text", Records{{"a", "1"}}, Write, "a", QStringLiteral("caf\u00e9 \u20ac5"), true,
         {{"a", QStringLiteral("caf\u00e9 \u20ac5")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The table of the previous case has to go, or the cases without a file would find one.
        QFile::remove(table);
        if (c.before) {
            ASSERT_TRUE(karvo::test::makeTable(table, *c.before));
        }
        // A missing file gives an empty array here, so the comparison after a read holds for those
        // cases as well.
        const QByteArray bytesBefore = karvo::test::fileBytes(table);
        if (c.op == Read) {
            EXPECT_EQ(karvo::readCFG(table, c.key), c.value);
            // Reading must not change a single byte, not even the date in the header.
            EXPECT_EQ(karvo::test::fileBytes(table), bytesBefore);
        } else {
            EXPECT_EQ(karvo::writeCFG(table, c.key, c.value), c.written);
            if (c.before) {
                EXPECT_EQ(karvo::test::tableRecords(table), c.after);
            }
        }
        // Neither reading nor writing may create a missing table; that is left to makeCFG.
        EXPECT_EQ(QFileInfo::exists(table), c.before.has_value());
        // A missing key still ends with Ok, so the status is what separates it from a missing
        // file, as both read as an empty text.
        EXPECT_EQ(karvo::storeStatus().status, c.before ? StoreStatus::Ok : StoreStatus::NoFile);
    }
}

TEST_F(Store, WrittenValueIsWhatTheNextReadGives)
{
    ASSERT_TRUE(karvo::makeCFG(QStringLiteral("\\Inis\\test.dbf")));
    // Writes and reads alternate, so a read that kept an earlier value would fail in the second
    // round.
    for (int round = 0; round < 3; ++round) {
        const QString value = QStringLiteral("value %1").arg(round);
        ASSERT_TRUE(karvo::writeCFG(table, QStringLiteral("key"), value));
        // The read names the same file in another spelling, which must lead to the file just
        // written through its full path.
        EXPECT_EQ(karvo::readCFG(QStringLiteral("\\inis\\TEST.dbf"), QStringLiteral("key")), value);
    }
    // The first round appends the record and the next two replace its value, so one record is
    // left.
    EXPECT_EQ(karvo::test::tableRecords(table).size(), 1);
}

TEST_F(Store, MemoValuesHaveNoWidthLimit)
{
    // The text is 1004 characters long, far more than the 254 of the character field, and has two
    // blanks at each end to show that trimming works on memo values as well.
    const QString longText = QStringLiteral("  ") + QString(1000, QLatin1Char('m')) + QStringLiteral("  ");
    ASSERT_TRUE(karvo::test::makeTable(table, {{"a", longText}, {"gone", "old", true}},
                                       {karvo::dbf::Field::character(QStringLiteral("theKey"), 40),
                                        karvo::dbf::Field::memo(QStringLiteral("theData"))}));
    EXPECT_EQ(karvo::readCFG(table, QStringLiteral("a")), longText.trimmed());
    EXPECT_EQ(karvo::readCFG(table, QStringLiteral("gone")), QStringLiteral("old"));
    EXPECT_TRUE(karvo::writeCFG(table, QStringLiteral("b"), QString(2000, QLatin1Char('b'))));
    // The record of this key is deleted. It has to be updated in place, not passed over and
    // appended again.
    EXPECT_TRUE(karvo::writeCFG(table, QStringLiteral("gone"), QStringLiteral("new")));
    EXPECT_EQ(karvo::readCFG(table, QStringLiteral("b")), QString(2000, QLatin1Char('b')));
    EXPECT_EQ(karvo::readCFG(table, QStringLiteral("gone")), QStringLiteral("new"));
    // The three are "a", "gone" and the appended "b"; a fourth would mean that writing "gone" had
    // added a record.
    EXPECT_EQ(karvo::test::tableRecords(table).size(), 3);
}

TEST_F(Store, MakeCFG)
{
    struct Case {
        const char *name;
        bool templatePresent;
        std::optional<Records> existing;
        bool made;
        StoreStatus status;
    };
    const Case cases[] = {
        {"new table", true, std::nullopt, true, StoreStatus::Ok},
        {"existing table is never emptied", true, Records{{"keep", "me"}}, false, StoreStatus::FileExists},
        {"no template", false, std::nullopt, false, StoreStatus::TemplateMissing},
    };
    const QString templatePath = home.file(QStringLiteral("Inis/default.dbf"));
    // One case runs without the template, so its bytes are kept in memory and each case puts the
    // file back or leaves it out. The cases then do not depend on their order.
    const QByteArray templateBytes = karvo::test::fileBytes(templatePath);
    // With no bytes here the cases would write an empty template and fail for a reason that has
    // nothing to do with makeCFG.
    ASSERT_FALSE(templateBytes.isEmpty());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(table);
        QFile::remove(templatePath);
        if (c.templatePresent) {
            ASSERT_TRUE(karvo::test::writeBytes(templatePath, templateBytes));
        }
        if (c.existing) {
            ASSERT_TRUE(karvo::test::makeTable(table, *c.existing));
        }
        const QByteArray before = karvo::test::fileBytes(table);
        EXPECT_EQ(karvo::makeCFG(table), c.made);
        EXPECT_EQ(karvo::storeStatus().status, c.status);
        // Each outcome has its own trace on disk: an existing table keeps every byte, a refused
        // call leaves no file behind, and a successful one gives a table with no records.
        if (c.existing) {
            EXPECT_EQ(karvo::test::fileBytes(table), before);
        } else if (!c.made) {
            EXPECT_FALSE(QFileInfo::exists(table));
        } else {
            EXPECT_EQ(karvo::test::tableRecords(table), Records{});
        }
    }
}

TEST_F(Store, MakeCFGCopiesTheTemplatesWidths)
{
    const QString templatePath = home.file(QStringLiteral("Inis/default.dbf"));
    ASSERT_TRUE(QFile::remove(templatePath));
    // The widths 30 and 100 differ from the usual 40 and 254, so the new table can only have them
    // from this template. The record in it shows that just the structure is taken over.
    ASSERT_TRUE(karvo::test::makeTable(templatePath, {{"template record", "not copied"}},
                                       {karvo::dbf::Field::character(QStringLiteral("theKey"), 30),
                                        karvo::dbf::Field::character(QStringLiteral("theData"), 100)}));
    ASSERT_TRUE(karvo::makeCFG(QStringLiteral("\\Inis\\Narrow.dbf")));
    const QString made = home.file(QStringLiteral("Inis/Narrow.dbf"));
    // The dump is used because readCFG gives values but tells nothing about field widths.
    const QJsonObject dump = karvo::test::dbfreadDump(made);
    const QJsonArray fields = dump.value(QStringLiteral("fields")).toArray();
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields.at(0)[QStringLiteral("name")].toString(), QStringLiteral("theKey"));
    EXPECT_EQ(fields.at(0)[QStringLiteral("length")].toInt(), 30);
    EXPECT_EQ(fields.at(1)[QStringLiteral("name")].toString(), QStringLiteral("theData"));
    EXPECT_EQ(fields.at(1)[QStringLiteral("length")].toInt(), 100);
    EXPECT_TRUE(dump.value(QStringLiteral("records")).toArray().isEmpty());

    // The narrow table refuses what does not fit it, and takes what does.
    EXPECT_FALSE(karvo::writeCFG(made, QStringLiteral("k"), QString(101, QLatin1Char('x'))));
    EXPECT_EQ(karvo::storeStatus().status, StoreStatus::ValueTooLong);
    EXPECT_FALSE(karvo::writeCFG(made, QString(31, QLatin1Char('k')), QStringLiteral("v")));
    EXPECT_EQ(karvo::storeStatus().status, StoreStatus::KeyTooLong);
    // Key and value fill their fields to the last character, which must still be taken and be read
    // back whole.
    EXPECT_TRUE(karvo::writeCFG(made, QString(30, QLatin1Char('k')), QString(100, QLatin1Char('x'))));
    EXPECT_EQ(karvo::readCFG(made, QString(30, QLatin1Char('k'))), QString(100, QLatin1Char('x')));
}

TEST_F(Store, AppendUpdatesTheHeaderAndKeepsTheEndMark)
{
    ASSERT_TRUE(karvo::makeCFG(table));
    ASSERT_TRUE(karvo::writeCFG(table, QStringLiteral("first"), QStringLiteral("1")));
    ASSERT_TRUE(karvo::writeCFG(table, QStringLiteral("second"), QStringLiteral("2")));
    QByteArray bytes = karvo::test::fileBytes(table);
    // The two writes above already stamped today's date, so an old one is put in to prove that the
    // next append sets it again. The bytes 1 to 3 hold the years since 1900, the month and the
    // day.
    bytes[1] = char(99); // last update 1999-01-01
    bytes[2] = char(1);
    bytes[3] = char(1);
    ASSERT_TRUE(karvo::test::writeBytes(table, bytes));

    ASSERT_TRUE(karvo::writeCFG(table, QStringLiteral(" Mixed Key"), QStringLiteral("  three")));
    bytes = karvo::test::fileBytes(table);
    // In the table header the record count stands at byte 4, the header size at byte 8 and the
    // record size at byte 10, with the low byte first.
    const int headerSize = le16(bytes, 8);
    const int recordSize = le16(bytes, 10);
    EXPECT_EQ(le32(bytes, 4), 3u);
    // The new record has to take the place of the old end mark and be followed by a new one. A
    // mark left between the records would make the file one byte longer than this sum.
    EXPECT_EQ(bytes.size(), headerSize + 3 * recordSize + 1);
    EXPECT_EQ(bytes.back(), '\x1A');
    const QDate today = QDate::currentDate();
    // The cast matters for the year: 2028 is stored as 128, which is negative in a signed char.
    const QDate stamped(1900 + quint8(bytes[1]), quint8(bytes[2]), quint8(bytes[3]));
    // A difference of one day is allowed because midnight may pass between the write and the call
    // for today's date.
    EXPECT_LE(qAbs(stamped.daysTo(today)), 1) << stamped.toString(Qt::ISODate).toStdString();

    QString error;
    const QJsonObject dump = karvo::test::dbfreadDump(table, &error);
    ASSERT_FALSE(dump.isEmpty()) << error.toStdString();
    const QJsonArray records = dump.value(QStringLiteral("records")).toArray();
    ASSERT_EQ(records.size(), 3);
    // The dump shows the key and value as stored, leading blanks included, while readCFG below
    // finds the same record without them and trims its answer.
    EXPECT_EQ(records.at(2)[QStringLiteral("theKey")].toString(), QStringLiteral(" Mixed Key"));
    EXPECT_EQ(records.at(2)[QStringLiteral("theData")].toString(), QStringLiteral("  three"));
    EXPECT_EQ(karvo::readCFG(table, QStringLiteral("Mixed Key")), QStringLiteral("three"));
}

TEST_F(Store, RefusedWritesLeaveTheFileAsItWas)
{
    ASSERT_TRUE(karvo::test::makeTable(table, {{"a", "1"}}));
    struct Case {
        const char *name;
        QString key;
        QString value;
        StoreStatus status;
    };
    // The lengths are one above the widths of 254 and 40. A value too long is tried with a new and
    // with a known key, because appending and replacing must both refuse it. In the Polish word
    // the first and last letters are the ones Windows-1252 lacks.
    const Case cases[] = {
        {"value one longer than theData, new key", "b", QString(255, QLatin1Char('v')), StoreStatus::ValueTooLong},
        {"value one longer than theData, known key", "a", QString(255, QLatin1Char('v')),
         StoreStatus::ValueTooLong},
        {"key longer than theKey", QString(41, QLatin1Char('k')), "v", StoreStatus::KeyTooLong},
        {"value Windows-1252 cannot hold", "a", QStringLiteral("\u0141\u00f3d\u017a"), StoreStatus::NotWindows1252},
        {"key Windows-1252 cannot hold", QStringLiteral("\u2603"), "v", StoreStatus::NotWindows1252},
    };
    // Taken once for all cases, since none of them may change the file.
    const QByteArray before = karvo::test::fileBytes(table);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(karvo::writeCFG(table, c.key, c.value));
        EXPECT_EQ(karvo::storeStatus().status, c.status);
        EXPECT_FALSE(karvo::storeStatus().message.isEmpty());
        EXPECT_EQ(karvo::test::fileBytes(table), before);
    }
    // After all the refusals the table still opens and holds its old value.
    EXPECT_EQ(karvo::readCFG(table, QStringLiteral("a")), QStringLiteral("1"));
}

TEST_F(Store, DamagedTablesReadEmptyAndAreNeverWritten)
{
    using Damage = std::function<bool(const QString &path)>;
    // The new bytes replace as many old ones, so the file keeps its length and only the patched
    // field is wrong.
    const auto patch = [](const QString &path, int at, const QByteArray &with) {
        QByteArray bytes = karvo::test::fileBytes(path);
        bytes.replace(at, with.size(), with);
        return karvo::test::writeBytes(path, bytes);
    };
    // Replaces the plain table that the loop has built by one with memo values. In such a table
    // theData holds a block number ten characters wide instead of the text, which is what the case
    // with the block pointer overwrites.
    const auto memoTable = [](const QString &path) {
        QFile::remove(path);
        return karvo::test::makeTable(path, {{"a", "memo text"}, {"b", "more"}},
                                      {karvo::dbf::Field::character(QStringLiteral("theKey"), 40),
                                       karvo::dbf::Field::memo(QStringLiteral("theData"))});
    };
    struct Case {
        const char *name;
        Damage damage;
    };
    // The first cut of 150 bytes takes the end mark and 149 bytes of the last record, which is 1 +
    // 40 + 254 = 295 bytes long. The header then claims nine records where two exist, or a size of
    // 32767 bytes. A size of 0x41 is 65, which is 32 for the header, 32 for one field and 1 for
    // the end of the list, too little for two fields. Arrays holding a zero byte are given their
    // length, since a C string would end at it.
    const Case cases[] = {
        {"truncated in the middle of a record",
         [](const QString &p) { return karvo::test::writeBytes(p, karvo::test::fileBytes(p).chopped(150)); }},
        {"header claims more records than the file holds",
         [&](const QString &p) { return patch(p, 4, QByteArray("\x09\x00\x00\x00", 4)); }},
        {"header size past the end of the file", [&](const QString &p) { return patch(p, 8, "\xff\x7f"); }},
        {"header size cutting the field list", [&](const QString &p) { return patch(p, 8, QByteArray("\x41\x00", 2)); }},
        {"fields without theKey and theData",
         [](const QString &p) {
             QFile::remove(p);
             // The widths are the usual ones, so nothing but the names can be the reason for
             // refusing the table.
             return karvo::test::makeTable(p, {{"a", "1"}},
                                           {karvo::dbf::Field::character(QStringLiteral("name"), 40),
                                            karvo::dbf::Field::character(QStringLiteral("value"), 254)});
         }},
        {"theKey is a number field",
         [](const QString &p) {
             QFile::remove(p);
             // Here the names are right and only the type of theKey is wrong. The key is "1" so
             // that a number field can take it.
             return karvo::test::makeTable(p, {{"1", "1"}},
                                           {karvo::dbf::Field::numeric(QStringLiteral("theKey"), 10),
                                            karvo::dbf::Field::character(QStringLiteral("theData"), 254)});
         }},
        {"memo block pointer past the end of the memo file",
         [&](const QString &p) {
             // theData of record 1 follows the deleted mark and the 40 key bytes
             return memoTable(p) && patch(p, le16(karvo::test::fileBytes(p), 8) + 1 + 40, "    999999");
         }},
        {"memo file missing",
         [&](const QString &p) { return memoTable(p) && QFile::remove(karvo::dbf::DbfTable::memoPath(p)); }},
        {"not a table at all",
         [](const QString &p) { return karvo::test::writeBytes(p, "theKey,theData\r\na,1\r\n"); }},
        {"empty file", [](const QString &p) { return karvo::test::writeBytes(p, QByteArray()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(table);
        // A memo file from an earlier case must not stay beside the new table.
        QFile::remove(karvo::dbf::DbfTable::memoPath(table));
        ASSERT_TRUE(karvo::test::makeTable(table, {{"a", "1"}, {"b", "2"}}));
        ASSERT_TRUE(c.damage(table));
        // The bytes are taken after the damage, so the comparison shows that the store neither
        // repairs nor worsens the file.
        const QByteArray before = karvo::test::fileBytes(table);
        const QByteArray memoBefore = karvo::test::fileBytes(karvo::dbf::DbfTable::memoPath(table));

        // The empty text is also the answer for a missing key, so a caller learns of the damage
        // from the status alone.
        EXPECT_EQ(karvo::readCFG(table, QStringLiteral("a")), QString());
        EXPECT_EQ(karvo::storeStatus().status, StoreStatus::NotKeyValueTable);
        EXPECT_TRUE(karvo::storeUnreadable());
        EXPECT_FALSE(karvo::storeStatus().message.isEmpty());
        // "a" would replace a record and "new" would append one; both ways of writing have to stop
        // before they touch the file.
        for (const char *key : {"a", "new"}) {
            EXPECT_FALSE(karvo::writeCFG(table, QString::fromLatin1(key), QStringLiteral("x"))) << key;
            EXPECT_EQ(karvo::storeStatus().status, StoreStatus::NotKeyValueTable) << key;
        }
        EXPECT_EQ(karvo::test::fileBytes(table), before);
        EXPECT_EQ(karvo::test::fileBytes(karvo::dbf::DbfTable::memoPath(table)), memoBefore);
    }
}

// A memo file whose next free block lies past its end reads as it is, but is never written to:
// one wrong byte there would make the next write gigabytes long.
TEST_F(Store, AMemoFileWithADamagedFreeBlockPointerReadsButIsNotWritten)
{
    ASSERT_TRUE(karvo::test::makeTable(table, {{"a", "memo text"}},
                                       {karvo::dbf::Field::character(QStringLiteral("theKey"), 40),
                                        karvo::dbf::Field::memo(QStringLiteral("theData"))}));
    const QString memo = karvo::dbf::DbfTable::memoPath(table);
    QByteArray memoBytes = karvo::test::fileBytes(memo);
    // The number is stored with its high byte first, so this changes the top byte only. 0x02000000
    // blocks of 64 bytes make the 2 GiB.
    memoBytes[0] = 0x02; // block 0x02000009: 2 GiB further on
    ASSERT_TRUE(karvo::test::writeBytes(memo, memoBytes));
    const QByteArray before = karvo::test::fileBytes(table);

    // Reading follows the block number in the record and has no need of the next free block, so
    // the value is still found.
    EXPECT_EQ(karvo::readCFG(table, QStringLiteral("a")), QStringLiteral("memo text"));
    EXPECT_EQ(karvo::storeStatus().status, StoreStatus::Ok);
    for (const char *key : {"a", "new"}) {
        EXPECT_FALSE(karvo::writeCFG(table, QString::fromLatin1(key), QStringLiteral("x"))) << key;
        EXPECT_TRUE(karvo::storeUnreadable()) << key;
        // storeUnreadable also holds for other kinds of damage, so the message is checked to make
        // sure that this one was noticed.
        EXPECT_TRUE(karvo::storeStatus().message.contains(QStringLiteral("memo file is damaged")))
            << qPrintable(karvo::storeStatus().message);
    }
    // The table is checked along with the memo file: a record changed or added before the memo
    // text was refused would show here.
    EXPECT_EQ(karvo::test::fileBytes(table), before);
    EXPECT_EQ(karvo::test::fileBytes(memo), memoBytes);
}

TEST_F(Store, NoFreeTableSlot)
{
    ASSERT_TRUE(karvo::test::makeTable(table, {{"a", "1"}}));
    const QByteArray before = karvo::test::fileBytes(table);
    // The limit is lowered to two so that two open tables are enough to use up all slots.
    karvo::dbf::TableSlots::setSlotLimit(2);
    karvo::dbf::DbfTable held[2];
    // The slots are taken by another table, so the test's own table is closed and in order, and
    // only the lack of a slot can stop the calls below.
    for (auto &t : held)
        ASSERT_EQ(t.open(home.file(QStringLiteral("Inis/karvo.dbf"))), karvo::dbf::Status::Ok);

    EXPECT_EQ(karvo::readCFG(table, QStringLiteral("a")), QString());
    EXPECT_EQ(karvo::storeStatus().status, StoreStatus::NoTableSlot);
    EXPECT_FALSE(karvo::writeCFG(table, QStringLiteral("a"), QStringLiteral("2")));
    EXPECT_EQ(karvo::storeStatus().status, StoreStatus::NoTableSlot);
    EXPECT_FALSE(karvo::makeCFG(QStringLiteral("\\Inis\\other.dbf")));
    // The refused makeCFG must not leave a half made file under the new name.
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("Inis/other.dbf"))));
    EXPECT_EQ(karvo::test::fileBytes(table), before);

    held[0].close();
    // One free slot is enough for a read, and the refusals before it have no lasting effect.
    EXPECT_EQ(karvo::readCFG(table, QStringLiteral("a")), QStringLiteral("1"));
    // The one slot in use belongs to held[1], which is still open.
    EXPECT_EQ(karvo::dbf::TableSlots::slotsInUse(), 1); // the store gave its slot back
}

} // namespace
