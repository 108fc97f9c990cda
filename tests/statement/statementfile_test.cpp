// Statement files are written whole or not at all, and read back by their keys.
#include "tests/statement/qtprinters.h"
#include "statement/statementfile.h"

#include "dbf/dbftable.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "tests/support/dbfread.h"
#include "tests/support/startfolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

using karvo::statement::StatementFile;

namespace {

class StatementFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        karvo::globals().cwd = folder.path();
        QDir().mkpath(folder.file("Statements"));
    }

    QByteArray bytes(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Keys and values as an independent reader sees them.
    QList<std::pair<QString, QString>> records(const QString &path) const
    {
        QList<std::pair<QString, QString>> out;
        const QJsonObject dump = karvo::test::dbfreadDump(path);
        for (const auto &r : dump["records"].toArray())
            out.append({r.toObject()["theKey"].toString().trimmed(), r.toObject()["theData"].toString().trimmed()});
        return out;
    }

    QStringList filesIn(const QString &dir) const
    {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden);
    }

    karvo::test::StartFolder folder;
};

TEST_F(StatementFileTest, ANewFileHoldsCaptionClockAndEachKeyOnce)
{
    const QString path = folder.file("Statements/smith.dbf");
    ASSERT_TRUE(StatementFile::write(path, "smith.dbf", "001:02:03",
                                     {{"line101", "125000.00"}, {"NextPage1", "F"}, {"lineD", "Ann Smith\nMain St"},
                                      {"NextPage1", "F"}, {"Line1", "3"}}));
    using Records = QList<std::pair<QString, QString>>;
    EXPECT_EQ(records(path), (Records{{"formcaption", "smith.dbf"}, {"csupertimer1", "001:02:03"},
                                      {"line101", "125000.00"}, {"NextPage1", "F"},
                                      {"lineD", "Ann Smith\nMain St"}, {"Line1", "3"}}));
    EXPECT_EQ(filesIn(folder.file("Statements")), QStringList{"smith.dbf"});

    const auto read = StatementFile::read(path, {"line101", "lineD", "Line1", "line102"});
    EXPECT_EQ(read.caption, "smith.dbf");
    EXPECT_EQ(read.clock, "001:02:03");
    EXPECT_EQ(read.values.value("line101"), "125000.00");
    EXPECT_EQ(read.values.value("lineD"), "Ann Smith\nMain St");
    EXPECT_EQ(read.values.value("Line1"), "3");
    EXPECT_TRUE(read.values.contains("line102"));
    EXPECT_EQ(read.values.value("line102"), "");
}

TEST_F(StatementFileTest, SavingOverAFileReplacesItsValuesAndKeepsOtherRecords)
{
    const QString path = folder.file("Statements/jones.dbf");
    ASSERT_TRUE(StatementFile::write(path, "old.dbf", "000:00:09", {{"line101", "1"}, {"someday", "kept"}}));
    ASSERT_TRUE(StatementFile::write(path, "jones.dbf", "000:00:10", {{"line101", "2"}, {"line102", "3"}}));
    using Records = QList<std::pair<QString, QString>>;
    EXPECT_EQ(records(path), (Records{{"formcaption", "jones.dbf"}, {"csupertimer1", "000:00:10"},
                                      {"line101", "2"}, {"someday", "kept"}, {"line102", "3"}}));
    EXPECT_EQ(filesIn(folder.file("Statements")), QStringList{"jones.dbf"});
}

TEST_F(StatementFileTest, AFailedSaveLeavesTheOldFileWholeAndNoNewOne)
{
    const QString old = folder.file("Statements/old.dbf");
    ASSERT_TRUE(StatementFile::write(old, "old.dbf", "000:00:01", {{"line101", "100"}}));
    const QByteArray before = bytes(old);

    const struct {
        const char *what;
        QList<std::pair<QString, QString>> values;
    } cases[] = {
        {"a character Windows-1252 cannot hold", {{"line101", "200"}, {"lineD", QString::fromUtf8("\xe2\x9c\x93")}}},
        {"a value longer than the field", {{"line101", "200"}, {"lineD", QString(255, 'x')}}},
        {"a key longer than the field", {{"line101", "200"}, {QString(41, 'k'), "1"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString why;
        EXPECT_FALSE(StatementFile::write(old, "old.dbf", "000:00:02", c.values, &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(bytes(old), before);
        const QString fresh = folder.file("Statements/fresh.dbf");
        EXPECT_FALSE(StatementFile::write(fresh, "fresh.dbf", "000:00:02", c.values));
        EXPECT_EQ(filesIn(folder.file("Statements")), QStringList{"old.dbf"});
    }
}

TEST_F(StatementFileTest, ATableWithAMemoFileKeepsItsPair)
{
    const QString path = folder.file("Statements/memo.dbf");
    using karvo::dbf::Field;
    ASSERT_EQ(karvo::dbf::DbfTable::create(path, {Field::character("theKey", 40), Field::memo("theData")}),
              karvo::dbf::Status::Ok);
    ASSERT_TRUE(karvo::writeCFG(path, "note", "a long text kept in the memo file"));
    ASSERT_TRUE(StatementFile::write(path, "memo.dbf", "000:00:01", {{"line101", "7"}}));
    EXPECT_EQ(karvo::readCFG(path, "note"), "a long text kept in the memo file");
    EXPECT_EQ(karvo::readCFG(path, "line101"), "7");
    EXPECT_EQ(filesIn(folder.file("Statements")), (QStringList{"memo.dbf", "memo.fpt"}));
}

TEST_F(StatementFileTest, ANewFileNeedsTheTemplateTable)
{
    ASSERT_TRUE(QFile::remove(folder.file("Inis/default.dbf")));
    QString why;
    EXPECT_FALSE(StatementFile::write(folder.file("Statements/a.dbf"), "a.dbf", "000:00:00", {}, &why));
    EXPECT_TRUE(why.contains("default.dbf")) << qPrintable(why);
    EXPECT_TRUE(filesIn(folder.file("Statements")).isEmpty());
    EXPECT_FALSE(StatementFile::write("", "a.dbf", "000:00:00", {}));
}

TEST_F(StatementFileTest, AMissingFileReadsAsAnEmptyStatement)
{
    const auto read = StatementFile::read(folder.file("Statements/none.dbf"), {"line101"});
    EXPECT_EQ(read.caption, "");
    EXPECT_EQ(read.clock, "");
    EXPECT_EQ(read.values.value("line101", "missing"), "");
}

} // namespace
