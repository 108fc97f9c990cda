// The tables the build lays out in the start folder, read back through the store and dbfread.
#include "core/errorlist.h"
#include "core/globals.h"
#include "core/settingsstore.h"

#include "tests/core/kvfixture.h"
#include "tests/support/dbfread.h"
#include "tests/support/startfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QSet>

namespace {

// gtest builds a new fixture object for each test, so home, and with it the laid-out folder, is
// fresh when a test starts. A test may therefore overwrite or damage its tables, as the last one
// does, without spoiling another.
class Shipped : public ::testing::Test {
protected:
    // Members are constructed before SetUp runs, so home exists when the globals are replaced. The
    // order counts: the first test expects the fresh fName to point at Inis/karvo.dbf inside home.
    // The reset also drops values that an earlier test loaded.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        karvo::globals() = karvo::Globals();
    }

    // key -> theData as dbfread gives it (trailing blanks removed, leading ones kept).
    QHash<QString, QString> dumpRecords(const QString &relative, QJsonObject *dump = nullptr)
    {
        QString error;
        const QJsonObject object = karvo::test::dbfreadDump(home.file(relative), &error);
        // An empty object stands for a failed read. The check does not abort, so the caller then
        // goes on with an empty map, and its own comparisons fail as well.
        EXPECT_FALSE(object.isEmpty()) << error.toStdString();
        if (dump)
            *dump = object;
        QHash<QString, QString> out;
        // Only the live records enter the map. If a key occurred twice, insert would keep the
        // later value.
        for (const auto &record : object.value(QStringLiteral("records")).toArray())
            out.insert(record[QStringLiteral("theKey")].toString(), record[QStringLiteral("theData")].toString());
        return out;
    }

    karvo::test::StartFolder home;
};

// The preferences dialog's Defaults.
QString defaultOf(const QString &key)
{
    // The rules run from special to general and the first match wins. For example,
    // "line701sellerSpinner" passes them all without a match and ends at "0".
    if (key.endsWith(QLatin1String("EnabledCheckbox")))
        return QStringLiteral("T");
    if (key == QLatin1String("line1201optionBtn"))
        return QStringLiteral("1");
    // This must come before the "orrower" rule below, which also matches this key and would answer
    // "100".
    if (key == QLatin1String("line1203DeedBorrowerSpinner"))
        return QStringLiteral("0");
    if (key == QLatin1String("line1203DeedSellerSpinner"))
        return QStringLiteral("100");
    // The first letter is left out so that both "Borrower" and "borrower" match.
    if (key.contains(QLatin1String("orrower")))
        return QStringLiteral("100");
    return QStringLiteral("0");
}

TEST_F(Shipped, MainSettingsHoldTheDefaultsAndTheFirstPlacement)
{
    const QString file = karvo::globals().fName;
    // The store and dbfread must look at the same file, otherwise the comparisons below would
    // prove nothing.
    ASSERT_EQ(file, home.file(QStringLiteral("Inis/karvo.dbf")));
    const QHash<QString, QString> stored = dumpRecords(QStringLiteral("Inis/karvo.dbf"));

    ASSERT_EQ(karvo::autoCalcSettings().size(), 37u);
    // The size check above counts entries, the set counts distinct keys. A key listed twice would
    // leave the set below 37.
    QSet<QString> keys;
    for (const karvo::AutoCalcSetting &setting : karvo::autoCalcSettings()) {
        const QString key = QString::fromLatin1(setting.key);
        keys.insert(key);
        // The value is checked twice, through the store and through dbfread, so a mistake shared
        // by the store's writing and reading cannot hide.
        EXPECT_EQ(karvo::readCFG(file, key), defaultOf(key)) << setting.key;
        EXPECT_EQ(stored.value(key), defaultOf(key)) << setting.key;
    }
    EXPECT_EQ(keys.size(), 37);

    // The numbers are stored right-aligned in ten characters, for example eight blanks and "50".
    // dbfread keeps the leading blanks, so raw includes them, while readCFG is expected to return
    // the text without them.
    const struct {
        const char *key;
        const char *raw;
    } placement[] = {
        {"last1Top", "        50"},  {"last1Left", "        50"},       {"last1Width", "      1024"},
        {"last1Height", "       768"}, {"lastScreenState", "         0"},
    };
    for (const auto &p : placement) {
        EXPECT_EQ(stored.value(QString::fromLatin1(p.key)), QString::fromLatin1(p.raw)) << p.key;
        EXPECT_EQ(karvo::readCFG(file, QString::fromLatin1(p.key)), QString::fromLatin1(p.raw).trimmed()) << p.key;
    }

    const struct {
        const char *key;
        const char *value;
    } shipped[] = {
        {"scriptfile", "\\Inis\\scripts.dbf"}, {"defaultStartDir", "\\Statements"},
        {"currStartDir", "\\Statements"},      {"todaysDateCheckbox", "F"},
        {"printMainCheckBox", "T"},            {"printAnalysisCheckBox", "F"},
        {"currentPageOrientation", "1"},       {"updateURL", ""},
    };
    for (const auto &s : shipped)
        EXPECT_EQ(karvo::readCFG(file, QString::fromLatin1(s.key)), QString::fromLatin1(s.value)) << s.key;
    // For these keys the check asks only that some text is there, so the wording may change
    // without breaking the test.
    for (const char *key : {"mainmessagetext", "currentReportToPrint", "currentPrintDriver", "currentPaperSize"})
        EXPECT_FALSE(karvo::readCFG(file, QString::fromLatin1(key)).isEmpty()) << key;
    // contains is needed here because value() on a QHash gives an empty string for a missing key
    // too. These keys must exist even when their data is blank.
    for (const char *key : {"lastFour#1", "lastFour#2", "lastFour#3", "lastFour#4", "currentPrinter"})
        EXPECT_TRUE(stored.contains(QString::fromLatin1(key))) << key;

    // Every paper list names as many entries as it counts.
    for (const auto &[count, stem] : {std::pair{"numitemspagesizes", "pagesizes"},
                                      std::pair{"numitemspapersources", "papersource"}}) {
        // toInt gives 0 for text that is not a number, so a missing or garbled count fails the
        // next check instead of skipping the loop unnoticed.
        const int n = karvo::readCFG(file, QString::fromLatin1(count)).toInt();
        EXPECT_GT(n, 0) << count;
        for (int i = 1; i <= n; ++i)
            EXPECT_FALSE(karvo::readCFG(file, QString::fromLatin1(stem) + QString::number(i)).isEmpty()) << stem << i;
        // The entry after the last must be absent, which makes the count exact: with n = 3,
        // entries 1 to 3 hold text and entry 4 does not exist.
        EXPECT_FALSE(stored.contains(QString::fromLatin1(stem) + QString::number(n + 1))) << stem;
    }

    // The folder that defaultStartDir names is laid out.
    EXPECT_TRUE(QFileInfo(home.file(QStringLiteral("Statements"))).isDir());
}

TEST_F(Shipped, TemplateIsAnEmpty40By254Table)
{
    QJsonObject dump;
    // The map is empty but the dump is not: it still carries the field list, so dumpRecords does
    // not take the table for unreadable.
    EXPECT_TRUE(dumpRecords(QStringLiteral("Inis/default.dbf"), &dump).isEmpty());
    const QJsonArray fields = dump.value(QStringLiteral("fields")).toArray();
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields.at(0)[QStringLiteral("name")].toString(), QStringLiteral("theKey"));
    EXPECT_EQ(fields.at(0)[QStringLiteral("type")].toString(), QStringLiteral("C"));
    EXPECT_EQ(fields.at(0)[QStringLiteral("length")].toInt(), 40);
    EXPECT_EQ(fields.at(1)[QStringLiteral("name")].toString(), QStringLiteral("theData"));
    EXPECT_EQ(fields.at(1)[QStringLiteral("type")].toString(), QStringLiteral("C"));
    EXPECT_EQ(fields.at(1)[QStringLiteral("length")].toInt(), 254);
    // The first byte gives the table kind; 0x03 is a dBASE table without a memo file.
    EXPECT_EQ(karvo::test::fileBytes(home.file(QStringLiteral("Inis/default.dbf"))).at(0), '\x03');
}

TEST_F(Shipped, ErrorTableHoldsTheErrorList)
{
    const QString file = QStringLiteral("\\Inis\\kvoerrors.dbf");
    EXPECT_EQ(karvo::readCFG(file, QStringLiteral("totalErrors")), QString::number(karvo::errors::highest()));
    QSet<QString> names;
    for (const karvo::errors::Entry &entry : karvo::errors::list()) {
        const QString n = QString::number(entry.number);
        // The text is built from pointer and length, so it does not depend on a terminating zero.
        names.insert(QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size())));
        EXPECT_EQ(karvo::readCFG(file, QStringLiteral("errorNumber") + n), karvo::errors::numberText(entry)) << n.toStdString();
        EXPECT_EQ(karvo::readCFG(file, QStringLiteral("errorExplanation") + n),
                  QString::fromUtf8(entry.explanation.data(), qsizetype(entry.explanation.size())))
            << n.toStdString();
        // The addresses are compared: find must return the entry in the list itself, not an equal
        // copy.
        EXPECT_EQ(karvo::errors::find(entry.number), &entry);
    }
    // Two entries sharing a name would make the set smaller than the list.
    EXPECT_EQ(names.size(), qsizetype(karvo::errors::list().size()));
    EXPECT_EQ(karvo::errors::find(karvo::errors::highest() + 1), nullptr);
    EXPECT_EQ(karvo::errors::find(-1), nullptr);
    static_assert(karvo::errors::NO_SEARCH_TERM != karvo::errors::SEARCH_TERM_NOT_FOUND);
}

TEST_F(Shipped, AutoCalcGlobalsLoadFromTheMainSettings)
{
    karvo::Globals &g = karvo::globals();
    ASSERT_TRUE(karvo::loadAutoCalcGlobals(g.fName));
    // Each setting pairs its key with a pointer to a member of Globals, so one loop can check them
    // all. The three checks after it name members directly and would notice a key paired with the
    // wrong one.
    for (const karvo::AutoCalcSetting &setting : karvo::autoCalcSettings())
        EXPECT_EQ(g.*setting.member, defaultOf(QString::fromLatin1(setting.key))) << setting.key;
    EXPECT_EQ(g.autoCommission, QStringLiteral("T"));
    EXPECT_EQ(g.line701percentage, QStringLiteral("100"));
    EXPECT_EQ(g.line1203deedSellerPercentage, QStringLiteral("100"));

    // A changed key reaches its global; a missing or damaged table changes none.
    ASSERT_TRUE(karvo::writeCFG(g.fName, QStringLiteral("line701sellerSpinner"), QStringLiteral("25")));
    ASSERT_TRUE(karvo::loadAutoCalcGlobals(g.fName));
    // The key says 701 but its value lands in line702percentage. The default was "0", so "25" can
    // only come from the write above.
    EXPECT_EQ(g.line702percentage, QStringLiteral("25"));
    EXPECT_FALSE(karvo::loadAutoCalcGlobals(QStringLiteral("\\Inis\\missing.dbf")));
    EXPECT_EQ(g.line702percentage, QStringLiteral("25"));
    // The file still exists but is no longer a table, a different failure from the missing file
    // above. The old values must survive both.
    ASSERT_TRUE(karvo::test::writeBytes(g.fName, "damaged"));
    EXPECT_FALSE(karvo::loadAutoCalcGlobals(g.fName));
    EXPECT_EQ(g.autoCommission, QStringLiteral("T"));
}

} // namespace
