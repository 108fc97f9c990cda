// The readable table sources of data/: what a line means, and the mistakes that stop the build.
#include "tools/karvo-tables/tablesource.h"

#include <gtest/gtest.h>

namespace {

using karvo::tools::TableSource;
using Records = QList<std::pair<QString, QString>>;

// A line splits at its first tab: what comes before is the key, the rest is the value, later tabs
// included. Fields default to 40 and 254 wide unless a #!fields line says otherwise.
TEST(TableSource, ParsesLines)
{
    struct Case {
        const char *name;
        const char *text;
        Records records;
        int dataWidth; // 0: memo
    };
    // The escapes case shows that #!escapes works from its own line on: the value of p, above it,
    // keeps its backslash, while that of q, below it, is decoded.
    const Case cases[] = {
        {"key and value", "a\t1\nb\t2\n", {{"a", "1"}, {"b", "2"}}, 254},
        {"value kept as it stands", "k\t  two  words \\n\n", {{"k", "  two  words \\n"}}, 254},
        {"no tab gives an empty value", "lastFour#1\nx\t\n", {{"lastFour#1", ""}, {"x", ""}}, 254},
        {"comments, empty lines and CR LF", "# note\r\n\r\na\t1\r\n", {{"a", "1"}}, 254},
        {"a tab inside the value", "a\tb\tc\n", {{"a", "b\tc"}}, 254},
        {"escapes when asked for", "p\t\\x\n#!escapes\nq\tl1\\r\\nl2\\t\\\\\n",
         {{"p", "\\x"}, {"q", "l1\r\nl2\t\\"}}, 254},
        {"narrow fields", "#!fields theKey C 30 theData C 100\na\t1\n", {{"a", "1"}}, 100},
        {"memo values", "#!fields theKey C 40 theData M\na\t1\n", {{"a", "1"}}, 0},
        {"no records", "#!fields theKey C 40 theData C 254\n", {}, 254},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh source for each case keeps records, fields and error text from carrying over.
        TableSource source;
        ASSERT_TRUE(source.parse(QString::fromUtf8(c.text), QStringLiteral("t.tsv"))) << source.error().toStdString();
        EXPECT_EQ(source.records(), c.records);
        ASSERT_EQ(source.fields().size(), 2);
        EXPECT_EQ(source.fields().at(0).name, QStringLiteral("theKey"));
        // A memo field has no width to compare here, so its type is checked instead.
        if (c.dataWidth == 0)
            EXPECT_EQ(source.fields().at(1).type, karvo::dbf::FieldType::Memo);
        else
            EXPECT_EQ(source.fields().at(1).width, c.dataWidth);
    }
}

TEST(TableSource, RefusesMistakesWithTheirLine)
{
    struct Case {
        const char *text;
        const char *where;
    };
    // The second case shows that keys are compared without their surrounding blanks, so " a "
    // repeats "a". The fourth shows that #!fields must come before the first record.
    const Case cases[] = {
        {"a\t1\na\t2\n", "t.tsv:2:"},
        {"a\t1\n a \t2\n", "t.tsv:2:"},
        {"\t1\n", "t.tsv:1:"},
        {"a\t1\n#!fields theKey C 40 theData C 254\n", "t.tsv:2:"},
        {"#!fields name C 40 value C 254\n", "t.tsv:1:"},
        {"#!fields theKey C 300 theData C 254\n", "t.tsv:1:"},
        {"#!fields theKey M theData C 254\n", "t.tsv:1:"},
        {"#!escapes\na\tbad \\q\n", "t.tsv:2:"},
    };
    for (const Case &c : cases) {
        TableSource source;
        EXPECT_FALSE(source.parse(QString::fromUtf8(c.text), QStringLiteral("t.tsv"))) << c.text;
        // Only the start of the message is fixed: file name and line number, counted from 1 and
        // including directive lines.
        EXPECT_TRUE(source.error().startsWith(QLatin1String(c.where))) << source.error().toStdString();
    }
}

} // namespace
