// The one-pass reader of a key/value table gives for every key what readCFG gives.
#include "core/cfgsnapshot.h"
#include "core/globals.h"
#include "core/settingsstore.h"

#include "dbf/dbffield.h"
#include "tests/core/kvfixture.h"
#include "tests/support/startfolder.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using karvo::CFGSnapshot;
using karvo::test::KvRecord;

// GoogleTest builds a new fixture object for each test, so each test has its own start folder and
// no table survives from one test to the next. SetUp only works out the path in table; a test that
// needs the file creates it.
class Snapshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The globals are shared by the whole process, so they are put back to a fresh state
        // before cwd is pointed at this test's folder.
        karvo::globals() = karvo::Globals();
        karvo::globals().cwd = home.path();
        table = home.file(QStringLiteral("Inis/snapshot.dbf"));
    }
    karvo::test::StartFolder home;
    QString table;
};

TEST_F(Snapshot, EveryKeyReadsAsReadCFGReadsIt)
{
    // Each record stands for one reading rule: a key with blanks around it, a key stored twice, a
    // key whose first record is deleted, letter case, a value with a no-break space and line
    // breaks, and an empty value.
    const QList<KvRecord> records = {
        {QStringLiteral("line101"), QStringLiteral("250,000.00")},
        {QStringLiteral("  padded  "), QStringLiteral("  kept inside  ")},
        {QStringLiteral("twice"), QStringLiteral("first")},
        {QStringLiteral("twice"), QStringLiteral("second")},
        {QStringLiteral("gone"), QStringLiteral("a deleted record counts"), true},
        {QStringLiteral("gone"), QStringLiteral("later")},
        {QStringLiteral("Case"), QStringLiteral("upper")},
        {QStringLiteral("lineD"), QStringLiteral("Ann\u00A0Smith\rMain\nStreet\r\n")},
        {QStringLiteral("empty"), QString()},
    };
    ASSERT_TRUE(karvo::test::makeTable(table, records));
    const auto snapshot = CFGSnapshot::read(table);
    ASSERT_TRUE(snapshot.has_value());
    // The keys asked are not just the stored ones: "case" differs from "Case" in its first letter,
    // "missing" is in no record and "" is no key at all. There too the snapshot has to answer as
    // readCFG does.
    for (const char *key : {"line101", "padded", "  padded", "twice", "gone", "Case", "case", "lineD", "empty", "missing", ""})
        EXPECT_EQ(snapshot->value(QString::fromUtf8(key)), karvo::readCFG(table, QString::fromUtf8(key))) << key;
    // The loop compares two readers and would pass if both were wrong in the same way, so these
    // two keys are checked against fixed texts.
    EXPECT_EQ(snapshot->value(QStringLiteral("twice")), QStringLiteral("first"));
    EXPECT_EQ(snapshot->value(QStringLiteral("gone")), QStringLiteral("a deleted record counts"));

    // A memo theData reads the same way.
    const QString memo = home.file(QStringLiteral("Inis/memo.dbf"));
    ASSERT_TRUE(karvo::test::makeTable(memo, records,
                                       {karvo::dbf::Field::character(QStringLiteral("theKey"), 40),
                                        karvo::dbf::Field::memo(QStringLiteral("theData"))}));
    const auto fromMemo = CFGSnapshot::read(memo);
    ASSERT_TRUE(fromMemo.has_value());
    for (const KvRecord &r : records)
        EXPECT_EQ(fromMemo->value(r.key), karvo::readCFG(memo, r.key)) << r.key.toStdString();
}

TEST_F(Snapshot, AMissingFileIsEmptyAndADamagedOneIsLeftToReadCFG)
{
    const auto missing = CFGSnapshot::read(home.file(QStringLiteral("Inis/nosuch.dbf")));
    ASSERT_TRUE(missing.has_value());
    // A missing file gives a snapshot with no entries, not an empty optional. The empty optional
    // is kept for a file that is there but cannot be read this way.
    EXPECT_EQ(missing->size(), 0);
    EXPECT_EQ(missing->value(QStringLiteral("line101")), QString());

    ASSERT_TRUE(karvo::test::makeTable(table, {{QStringLiteral("a"), QStringLiteral("1")}}));
    QByteArray bytes = karvo::test::fileBytes(table);
    // The value "1" stands at the front of a 254 byte field, so the cut takes blanks and not the
    // text. The table must be refused for its length alone.
    ASSERT_TRUE(karvo::test::writeBytes(table, bytes.left(bytes.size() - 10))); // the last record cut short
    EXPECT_FALSE(CFGSnapshot::read(table).has_value());

    ASSERT_TRUE(karvo::test::writeBytes(table, "no table at all"));
    EXPECT_FALSE(CFGSnapshot::read(table).has_value());
    const QString other = home.file(QStringLiteral("Inis/other.dbf"));
    // The record list has to be empty here, because makeTable takes the second field for each
    // record's value and this table has only one.
    ASSERT_TRUE(karvo::test::makeTable(other, {}, {karvo::dbf::Field::character(QStringLiteral("name"), 10)}));
    EXPECT_FALSE(CFGSnapshot::read(other).has_value()) << "no theKey and theData";
}

} // namespace
