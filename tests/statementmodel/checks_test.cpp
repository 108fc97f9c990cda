// The number check and its colours, the date reading, the menu nouns and the field index.
#include "statement/model/fieldindex.h"
#include "statement/model/menunouns.h"
#include "statement/model/numbercheck.h"
#include "statement/model/statementdate.h"

#include <gtest/gtest.h>

#include <QHash>

namespace karvo::stmtmodel {
namespace {

// Checks four independent helpers of the model: the scoring of amount texts, the reading of dates,
// the gathering of nouns from menu tables, and the lookup of controls by name. The first two are
// plain functions of a text, tested from tables of inputs and results. The other two are filled
// first and asked afterwards: nouns are collected through a reader function before a text is
// scanned for them, and index rows are added page by page and sorted before a lookup.
TEST(NumberCheckTest, ScoresTexts)
{
    // Score 0 is a readable number, 1 a doubtful or unfinished text such as "12-" or an empty box,
    // and 2 a text that is not an amount. A trailing blank can give either fault: "12 " scores 1
    // but "5 " scores 2.
    struct Case { const char *text; int score; };
    const Case cases[] = {
        {"125.50", 0}, {"-3", 0},    {".5", 0},   {"2E5", 0},  {"1e-5", 0},  {"12", 0},
        {"", 1},       {"-", 1},     {".", 1},    {"12-", 1},  {"12-3", 1},  {"2E", 1},  {"1.2.3", 1},
        {"abc", 2},   {"5 ", 2},   {"12 ", 1},  {"POC", 2},  {"$5", 2},
        // leading blanks count among the characters before the scan's end
        {"  12", 0},   {" 5", 0},    {"   5", 0}, {" 12 ", 1}, {" 5 ", 2},  {"1 2", 2},
        // an exponent mark needs a mantissa before it
        {"e5", 2},     {"D5", 2},    {"-e5", 1},  {"1E", 1},   {"1E+", 1},  {"1d5", 0},  {"-1.5E+3", 0},
        {"+5", 0},     {"-.5", 0},   {"1E5 ", 1}, {"1E.5", 2}, {"12a", 2},
        // thousands separators in their places count as none; a comma anywhere else is an error
        {"1,250", 0},  {"1,250.00", 0}, {"250,000", 0}, {"-1,234,567.89", 0}, {"1,250 ", 1},
        {"1,25", 2},   {"12,50", 2},    {"1,2500", 2},  {"0,250", 2},         {",250", 2},  {"1,250.00,5", 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberCheck::verifyNumeric(QString::fromUtf8(c.text)), c.score) << "text \"" << c.text << "\"";

    // The result is the position, counted from 1, at which the scan stopped, or one past the end
    // if all was read: "12-3" stops at its third character and gives 3, "  12" gives 5. In these
    // cases a stop at the first or second character comes back negated, as -2 for "1 ".
    struct Position { const char *text; int result; };
    const Position positions[] = {{"12 ", 3}, {"1 ", -2}, {"abc", -1}, {"", -1}, {"  12", 5}, {"e5", -1}, {"12-3", 3}};
    for (const Position &p : positions)
        EXPECT_EQ(NumberCheck::verifyNumber(QString::fromUtf8(p.text)), p.result) << "text \"" << p.text << "\"";
}

TEST(NumberCheckTest, ColoursFollowTheScore)
{
    // The first colour is the text's and the second the background's, so score 1 reddens the
    // writing and score 2 the whole box.
    const BoxColours::Rgb black{0, 0, 0}, white{255, 255, 255}, red{255, 0, 0};
    EXPECT_EQ(NumberCheck::coloursFor("12"), (BoxColours{black, white}));
    EXPECT_EQ(NumberCheck::coloursFor("12-"), (BoxColours{red, white}));
    EXPECT_EQ(NumberCheck::coloursFor(""), (BoxColours{red, white}));
    EXPECT_EQ(NumberCheck::coloursFor("Waived"), (BoxColours{white, red}));
}

TEST(StatementDateTest, AcceptsOnlyRealDatesInTheTwoForms)
{
    // A year of 0 marks a text that must be refused. Month and day need two digits and the year
    // two or four; two-digit years up to 68 fall in the 2000s and from 69 in the 1900s.
    struct Case { const char *text; int y, m, d; };
    const Case cases[] = {
        {"05/01/2003", 2003, 5, 1}, {" 05/31/03 ", 2003, 5, 31}, {"02/29/2004", 2004, 2, 29},
        {"12/31/68", 2068, 12, 31}, {"01/01/69", 1969, 1, 1},    {"07/04/99", 1999, 7, 4},
        {"01/01/00", 2000, 1, 1},
        {"", 0, 0, 0},           {"2/29/2004", 0, 0, 0}, {"02/30/2004", 0, 0, 0}, {"02/29/2003", 0, 0, 0},
        {"13/01/2004", 0, 0, 0}, {"05-01-2003", 0, 0, 0}, {"05/01/203", 0, 0, 0},  {"ab/cd/efgh", 0, 0, 0},
        {"05/01/2003x", 0, 0, 0},
    };
    for (const Case &c : cases) {
        const auto d = StatementDate::parse(QString::fromUtf8(c.text));
        if (c.y == 0) {
            EXPECT_FALSE(d.has_value()) << c.text;
        } else {
            // The check must be fatal, because the next line dereferences the optional.
            ASSERT_TRUE(d.has_value()) << c.text;
            EXPECT_EQ(*d, QDate(c.y, c.m, c.d)) << c.text;
        }
    }
}

class MenuNounsTest : public ::testing::Test
{
protected:
    // Menu tables held in memory, by path and then by key. The paths must be in capitals, as that
    // is how the collector asks for them.
    QHash<QString, QHash<QString, QString>> tables;
    int reads = 0;
    MenuNouns::TableReader reader()
    {
        // A missing table or key yields an empty string, and each lookup is counted. The function
        // holds this fixture's address, so it must not be kept beyond the test.
        return [this](const QString &path, const QString &key) {
            ++reads;
            return tables.value(path).value(key);
        };
    }
};

TEST_F(MenuNounsTest, CollectsEachNounOnceFromEveryNamedTable)
{
    // Six bars are announced, so bar7 is never taken. The prefix counts in any case and blanks
    // around the entry are dropped, but the nouns themselves keep their case: the second POC is a
    // duplicate, while poc is a noun of its own.
    tables[R"(\INIS\MENU001.DBF)"] = {{"numbars", "6"},         {"bar1", "NOUN-POC"},   {"bar2", "  noun-Waived "},
                                      {"bar3", "FOOTER-Cancel"}, {"bar4", "NOUN-POC"},   {"bar5", "NOUN-poc"},
                                      {"bar6", "Other"},         {"bar7", "NOUN-Late"}};
    MenuNouns nouns;
    nouns.collect({R"(MENU:\inis\Menu001.dbf)", "", R"(menu:\INIS\menu001.DBF)", "DoSomething()"}, reader());
    EXPECT_EQ(nouns.nouns(), QStringList({"POC", "Waived", "poc"}));
    EXPECT_EQ(nouns.pathsRead(), QStringList({R"(\INIS\MENU001.DBF)"}));

    // Positions count from 1 and 0 means no noun. Trailing blanks are ignored, leading ones are
    // not.
    struct Case { const char *text; int position; };
    const Case cases[] = {{"POC", 1}, {"POC  ", 1}, {" POC", 0}, {"poc", 3}, {"Poc", 0},
                          {"Waived", 2}, {"Cancel", 0}, {"", 0}, {"   ", 0}, {"Late", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(nouns.scanForNouns(QString::fromUtf8(c.text)), c.position) << "text \"" << c.text << "\"";
}

TEST_F(MenuNounsTest, MissingOrDamagedTablesAddNothingAndCannotRunAway)
{
    MenuNouns nouns;
    nouns.collect({R"(MENU:\inis\missing.dbf)"}, reader());
    EXPECT_TRUE(nouns.nouns().isEmpty());
    EXPECT_EQ(nouns.scanForNouns(""), 0);

    tables[R"(\INIS\BIG.DBF)"] = {{"numbars", "99999999999"}, {"bar1", "NOUN-POC"}};
    // The earlier collect also went through the reader, so the count starts afresh. The limit
    // allows one read for numbars and one for each entry up to the maximum, however large the
    // announced number is.
    reads = 0;
    nouns.collect({R"(MENU:\inis\big.dbf)"}, reader());
    EXPECT_EQ(nouns.nouns(), QStringList({"POC"}));
    EXPECT_LE(reads, MenuNouns::kMaxEntries + 1);
}

TEST(FieldIndexTest, FindsByExactNameAndJumpsToTheLastPageHoldingIt)
{
    FieldIndex index;
    int page = 1;
    for (const QStringList &controls : {QStringList{"Line1", "NextPage1", "Clabel3"},
                                        QStringList{"line101", "Clabel3", "NextPage1"},
                                        QStringList{"NextPage1", "Clabel8", "NextPage1"}}) {
        // Positions on a page count from 1, so the second NextPage1 of page 3 is entry 3, the one
        // switchTarget must return.
        for (int i = 0; i < controls.size(); ++i)
            index.add(controls[i], page, i + 1);
        ++page;
    }
    index.sort();
    ASSERT_TRUE(index.find("NextPage1").has_value());
    EXPECT_EQ(index.find("NextPage1")->page, 1);
    EXPECT_FALSE(index.find("nextpage1").has_value());
    const auto target = index.switchTarget("  NextPage1 ");
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target->page, 3);
    EXPECT_EQ(target->index, 3);
    EXPECT_FALSE(index.switchTarget("line999").has_value());
    // Neighbours may be equal, since the same name occurs on several pages.
    for (int i = 1; i < index.rows().size(); ++i)
        EXPECT_LE(index.rows()[i - 1].name, index.rows()[i].name);
}

} // namespace
} // namespace karvo::stmtmodel
