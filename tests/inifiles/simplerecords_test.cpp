// The key/value record table: argument checks, lookup and store as the settings store does them,
// and values that do not fit refused instead of cut.
#include "tests/inifiles/tablefixture.h"

#include "core/settingsstore.h"
#include "dbf/dbftable.h"
#include "dbf/tableslots.h"
#include "framework/simplerecords.h"

#include <QFile>

namespace karvo::test {

namespace {

// Checks a key/value table from two sides: the error code each call leaves in `records`, and the
// bytes or records then found in the file. SetUp relies on the base fixture's folder and adds one
// empty table, so each test starts without records. The tests read `lasterrorcode()` right after
// the call they mean, because a later call can replace it. The file is reread through `recordsOf`
// and `bytesOf`, which do not go through `records`.
class SimpleRecordsTest : public TableTest {
protected:
    void SetUp() override
    {
        // The base step comes first because `path()` reads the folder it makes.
        TableTest::SetUp();
        table = path(QStringLiteral("Inis/simple.dbf"));
        records.createini(table);
        // A fatal failure in SetUp keeps the test body from running on a table that was never
        // made.
        ASSERT_EQ(records.lasterrorcode(), 0);
    }
    simplerecords records;
    QString table;
};

TEST_F(SimpleRecordsTest, CreatesTheTwoFieldTableAndRefusesAnExistingFile)
{
    // The layout is read with DbfTable, so it is the file that is checked and not what `records`
    // reports about it.
    dbf::DbfTable t;
    ASSERT_EQ(t.open(table), dbf::Status::Ok);
    const auto fields = t.fields().value;
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0], dbf::Field::character(QStringLiteral("thekey"), 40));
    EXPECT_EQ(fields[1], dbf::Field::character(QStringLiteral("theData"), 240));
    EXPECT_EQ(t.recordCount().value, 0);
    t.close();

    // A record goes in before the second create, because an empty table made anew could look the
    // same as the old one. With the record there, a rebuilt file would differ in its bytes.
    records.writeini(table, QStringLiteral("k"), QStringLiteral("v"));
    const QByteArray before = bytesOf(table);
    records.createini(table);
    EXPECT_EQ(records.lasterrorcode(), 4);
    EXPECT_EQ(bytesOf(table), before);
}

TEST_F(SimpleRecordsTest, RefusedArgumentsSetTheirCodes)
{
    const QString missing = path(QStringLiteral("Inis/none.dbf"));
    const QString other = path(QStringLiteral("Inis/other.dbf"));
    struct Case {
        const char *what;
        // Held as a function so that the loop can read the code straight after each call. Calls
        // made while the list is built would leave only the last code to look at.
        std::function<void()> call;
        int code;
    } cases[] = {
        {"create, no argument", [&] { records.createini(QVariantList{}); }, 1},
        {"create, a number", [&] { records.createini(QVariantList{5}); }, 2},
        {"create, blanks", [&] { records.createini(QStringLiteral("  ")); }, 3},
        {"copy, one argument", [&] { records.copyini(QVariantList{table}); }, 6},
        {"copy, a number", [&] { records.copyini(QVariantList{table, 5}); }, 7},
        {"copy, blank target", [&] { records.copyini(table, QStringLiteral(" ")); }, 8},
        {"copy onto an existing file", [&] { records.copyini(table, table); }, 9},
        {"copy of a missing file", [&] { records.copyini(missing, other); }, 10},
        {"delete, two arguments", [&] { records.deleteini(QVariantList{table, table}); }, 11},
        {"delete, a number", [&] { records.deleteini(QVariantList{1}); }, 12},
        {"delete, empty", [&] { records.deleteini(QString()); }, 13},
        {"delete a missing file", [&] { records.deleteini(missing); }, 14},
        {"deletekey", [&] { records.deletekey(); }, 15},
        {"findkey", [&] { records.findkey(); }, 16},
        {"read, one argument", [&] { records.readini(QVariantList{table}); }, 17},
        {"read, a number key", [&] { records.readini(QVariantList{table, 3}); }, 18},
        {"read, blank key", [&] { records.readini(table, QStringLiteral("   ")); }, 19},
        {"read a missing file", [&] { records.readini(missing, QStringLiteral("k")); }, 20},
        {"write, two arguments", [&] { records.writeini(QVariantList{table, QStringLiteral("k")}); }, 22},
        {"write, a logical value", [&] { records.writeini(QVariantList{table, QStringLiteral("k"), true}); }, 23},
        {"write, empty key", [&] { records.writeini(table, QString(), QStringLiteral("v")); }, 24},
        {"write a missing file", [&] { records.writeini(missing, QStringLiteral("k"), QStringLiteral("v")); }, 25},
    };
    // No code occurs twice in the list, so a call that left the previous code standing would fail
    // its case.
    for (const Case &c : cases) {
        c.call();
        EXPECT_EQ(records.lasterrorcode(), c.code) << c.what;
    }
    // The refused writes added no record, and the copy from the missing source left no target
    // behind.
    EXPECT_TRUE(recordsOf(table).isEmpty());
    EXPECT_FALSE(QFile::exists(other));
}

TEST_F(SimpleRecordsTest, LooksUpAndStoresAsTheSettingsStoreDoes)
{
    records.writeini(table, QStringLiteral("theKey"), QStringLiteral("first"));
    // A record for another key stands between the two writes of `theKey`, so the second write has
    // to find the first record and not just the last one.
    records.writeini(table, QStringLiteral("other"), QString());
    EXPECT_EQ(records.lasterrorcode(), 0) << "an empty value is stored";
    records.writeini(table, QStringLiteral("theKey"), QStringLiteral("second"));
    ASSERT_EQ(recordsOf(table).size(), 2) << "a second write of a key replaces its record";

    // Blanks around the key are dropped before the search, so the padded key finds the same
    // record.
    EXPECT_EQ(records.readini(table, QStringLiteral("  theKey  ")), QStringLiteral("second"));
    EXPECT_EQ(records.readini(table, QStringLiteral("thekey")), QString()) << "letter case counts";
    EXPECT_EQ(records.lasterrorcode(), 0) << "a missing key is no failure";
    // A key stored with an empty value and a key that is not there both read as an empty string
    // with no failure, so a caller cannot tell them apart by the value.
    EXPECT_EQ(records.readini(table, QStringLiteral("other")), QString());
}

TEST_F(SimpleRecordsTest, AKeyHeldTwiceHasOnlyItsFirstRecordReplaced)
{
    dbf::DbfTable t;
    ASSERT_EQ(t.open(table), dbf::Status::Ok);
    // Both records are appended directly, since `writeini` replaces the record of a key it finds
    // and so would not produce the pair.
    t.append({{QStringLiteral("thekey"), QStringLiteral("k")}, {QStringLiteral("theData"), QStringLiteral("one")}});
    t.append({{QStringLiteral("thekey"), QStringLiteral("k")}, {QStringLiteral("theData"), QStringLiteral("two")}});
    t.close();
    records.writeini(table, QStringLiteral("k"), QStringLiteral("new"));
    const auto rows = recordsOf(table);
    ASSERT_EQ(rows.size(), 2);
    // `recordsOf` trims the key but leaves the text as the table gives it, so the text is trimmed
    // here before comparing.
    EXPECT_EQ(rows[0].text.trimmed(), QStringLiteral("new"));
    EXPECT_EQ(rows[1].text.trimmed(), QStringLiteral("two"));
}

TEST_F(SimpleRecordsTest, AValueThatDoesNotFitIsRefusedNeverCut)
{
    // Exactly 240 characters fill `theData` to its last place, so this is the longest value taken.
    // The later lines go past one limit each: 300 characters of value, then 41 of key where the
    // field holds 40.
    records.writeini(table, QStringLiteral("k"), QString(240, QLatin1Char('x')));
    EXPECT_EQ(records.lasterrorcode(), 0);
    records.writeini(table, QStringLiteral("k"), QString(300, QLatin1Char('y')));
    EXPECT_EQ(records.lasterrorcode(), simplerecords::TooLong);
    records.writeini(table, QString(41, QLatin1Char('k')), QStringLiteral("v"));
    EXPECT_EQ(records.lasterrorcode(), simplerecords::TooLong);
    // This character has no place in Windows-1252, so the value is refused although it is short
    // enough.
    records.writeini(table, QStringLiteral("k"), QStringLiteral("\u4e2d"));
    EXPECT_EQ(records.lasterrorcode(), simplerecords::NotWindows1252);
    // The refused writes must leave the earlier value whole, neither emptied nor partly
    // overwritten.
    EXPECT_EQ(records.readini(table, QStringLiteral("k")), QString(240, QLatin1Char('x')));
    // One record also shows that the 41-character key was not stored shortened to 40.
    EXPECT_EQ(recordsOf(table).size(), 1);
}

TEST_F(SimpleRecordsTest, CopiesAndDeletesWholeTables)
{
    records.writeini(table, QStringLiteral("k"), QStringLiteral("v"));
    const QString copy = path(QStringLiteral("Inis/copy.dbf"));
    records.copyini(table, copy);
    EXPECT_EQ(records.lasterrorcode(), 0);
    EXPECT_EQ(bytesOf(copy), bytesOf(table));
    records.deleteini(copy);
    EXPECT_EQ(records.lasterrorcode(), 0);
    EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(SimpleRecordsTest, NoFreeTableSlotAndADamagedTableAreReported)
{
    // With no slot to be had, opening fails although the table exists and the arguments are good,
    // so reading and writing give their own codes, 21 and 26.
    dbf::TableSlots::setSlotLimit(0);
    records.readini(table, QStringLiteral("k"));
    EXPECT_EQ(records.lasterrorcode(), 21);
    records.writeini(table, QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(records.lasterrorcode(), 26);
    // The limit goes back before the damaged table is tried, or that table would be refused for
    // want of a slot and its content never looked at.
    dbf::TableSlots::setSlotLimit(dbf::TableSlots::defaultLimit);

    QFile damaged(path(QStringLiteral("Inis/damaged.dbf")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a table at all");
    // Closing writes out what is buffered, so the next call reads the full text.
    damaged.close();
    EXPECT_EQ(records.readini(damaged.fileName(), QStringLiteral("k")), QString());
    EXPECT_EQ(records.lasterrorcode(), simplerecords::TableFailure);
    records.writeini(damaged.fileName(), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(records.lasterrorcode(), simplerecords::TableFailure);
    // The count covers the whole test: one box for each of the two calls on the damaged table, and
    // none for the two calls that found no slot.
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Fatal Internal Error - Call Support")));
    EXPECT_EQ(bytesOf(damaged.fileName()), QByteArray("not a table at all"));
}

} // namespace

} // namespace karvo::test
