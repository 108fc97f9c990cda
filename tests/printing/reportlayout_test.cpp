// The report layout source: how its lines become page items and matrix formats, the mistakes it
// refuses, and the tables shipped for the main report.
#include "tests/printing/printfixture.h"

#include "printing/keyvaluetable.h"
#include "tools/fieldgen/fieldtable.h"
#include "tools/reportgen/reportlayout.h"
#include "tools/reportgen/reporttables.h"

#include <QSet>

namespace karvo::test {
namespace {

using reportgen::FieldKind;
using reportgen::LayoutItem;
using reportgen::ReportLayout;

// The field names the test layouts can place, each with the kind that decides its page item: Text
// becomes a single-line box, MultiLineText a multi-line box and Choice a check box with numbered
// values. line999 is absent, and the refusal test relies on that.
const QHash<QString, FieldKind> kinds{
    {QStringLiteral("line101"), FieldKind::Text},
    {QStringLiteral("lineD"), FieldKind::MultiLineText},
    {QStringLiteral("Line1"), FieldKind::Choice},
    {QStringLiteral("linei"), FieldKind::Text},
};

// Puts five valid header lines before a test's own lines, with page 1 already open as an "ocx"
// page, so those lines can begin with a column or a row. The amounts line supplies the number
// picture for the n format: n becomes n999,999.99.
QString source(const QStringList &pageLines)
{
    return QStringLiteral("report\tmini\nmatrix\tminimatrix\nmenus\t\\Inis\\m.dbf\namounts\t999,999.99\n"
                          "page\t1\tocx\tminipage1\n")
           + pageLines.join(QLatin1Char('\n'));
}

TEST(ReportLayout, RowsAndCellsBecomePageItems)
{
    ReportLayout layout;
    QString error;
    // A column line gives a name, a left edge, a width and a style. Rows stack downwards from top:
    // the first starts at 100, is 12 high, and so the mark and the next row are at 112. In a cell,
    // +20 moves the left edge, /9 sets the width and ^9 the height; a colon places fixed text or a
    // rule, an equals sign places a field.
    ASSERT_TRUE(layout.parse(source({
                                 "column\tcap\t60\t180\tsans\tsize=7",
                                 "column\tamt\t240\t72\tright\tformat=n",
                                 "column\tbox\t320\t50",
                                 "top\t100",
                                 "row\t12\tcap+2:101. Price{bold}\tamt=line101\trule:cap-amt{weight=1}",
                                 "mark\tsecond",
                                 "row\t14\tbox=Line1#2\tbox+20/9^9=Line1#1\tcap/100=linei|d",
                                 "row\t30\tcap=lineD",
                                 "vline\tamt>\t@second\t144",
                                 "page\t2\twex",
                             }),
                             QStringLiteral("mini.layout"), kinds, &error))
        << error.toStdString();
    EXPECT_EQ(layout.report(), QStringLiteral("mini"));
    ASSERT_EQ(layout.pages().size(), 2);
    EXPECT_EQ(layout.pages()[1].type, QStringLiteral("wex"));
    const QList<LayoutItem> &items = layout.pages()[0].items;
    // Eight things are placed but seven items result, because the two Line1 cells are gathered
    // into one check box. The checks below index the list, so a wrong count must stop the test
    // here.
    ASSERT_EQ(items.size(), 7);

    EXPECT_EQ(items[0].kind, QStringLiteral("comment"));
    EXPECT_EQ(items[0].name, QStringLiteral("101. Price"));
    EXPECT_EQ(items[0].extra, QStringLiteral("sans size=7 bold"));
    // The +2 moves the left edge from 60 to 62 and takes the same 2 off the width of 180, so the
    // text still ends at 240, where the next column begins.
    EXPECT_EQ(items[0].box.left, 62);
    EXPECT_EQ(items[0].box.width, 178);
    EXPECT_EQ(items[0].box.top, 100);
    EXPECT_EQ(items[0].box.height, 12);

    EXPECT_EQ(items[1].kind, QStringLiteral("singlelineeditbox"));
    // The column's format=n goes into the format and must not turn up among the style words.
    EXPECT_EQ(items[1].extra, QStringLiteral("right"));
    EXPECT_EQ(items[1].format, QStringLiteral("n999,999.99"));

    EXPECT_EQ(items[2].kind, QStringLiteral("hline")); // under the row, across the two columns
    EXPECT_EQ(items[2].box.top, 112);
    EXPECT_EQ(items[2].box.left, 60);
    // The last column of the rule ends at 240 + 72 = 312, so a rule starting at 60 is 252 wide.
    EXPECT_EQ(items[2].box.width, 252);
    EXPECT_EQ(items[2].extra, QStringLiteral("weight=1"));

    // The check box's values, in value order, centred in their row.
    EXPECT_EQ(items[3].kind, QStringLiteral("checkbox"));
    ASSERT_EQ(items[3].values.size(), 2);
    // Value 1 comes from the cell written second: left 320 + 20 = 340, and top 112 + (14 - 9) / 2
    // = 114.5.
    EXPECT_EQ(items[3].values[0].left, 340);
    EXPECT_EQ(items[3].values[0].width, 9);
    EXPECT_EQ(items[3].values[0].top, 114.5);
    EXPECT_EQ(items[3].values[1].left, 320);
    // The Line1#2 cell names no size, so its box is 7 by 7 and its top is 112 + (14 - 7) / 2 =
    // 115.5.
    EXPECT_EQ(items[3].values[1].width, 7);
    EXPECT_EQ(items[3].values[1].top, 115.5);
    // Neither the cells nor their column give a weight, so this one is the generator's default.
    EXPECT_EQ(items[3].extra, QStringLiteral("weight=0.5"));

    EXPECT_EQ(items[4].kind, QStringLiteral("singlelineeditbox"));
    // The format comes from the |d in the cell itself, and /100 overrides the column's width of
    // 180.
    EXPECT_EQ(items[4].format, QStringLiteral("d"));
    EXPECT_EQ(items[4].box.width, 100);

    // A multi-line value never has an empty extra value: the page table needs one.
    EXPECT_EQ(items[5].kind, QStringLiteral("multilineeditbox"));
    EXPECT_EQ(items[5].extra, QStringLiteral("sans size=7"));
    EXPECT_EQ(items[5].format, QStringLiteral("m"));

    EXPECT_EQ(items[6].kind, QStringLiteral("vline")); // from the mark to a top of its own
    // The > after amt picks the column's right edge, 240 + 72 = 312. The line runs from 112 to
    // 144, which makes it 32 high.
    EXPECT_EQ(items[6].box.left, 312);
    EXPECT_EQ(items[6].box.top, 112);
    EXPECT_EQ(items[6].box.height, 32);

    // Each printed field once, in the order first placed.
    QStringList matrix;
    // Name and format are joined so that one comparison covers content, order and duplicates.
    // Line1 appears once despite its two cells, and c and m follow from the field kinds, since the
    // layout names neither.
    for (const reportgen::MatrixField &f : layout.matrixFields())
        matrix.append(f.name + QLatin1Char('=') + f.format);
    EXPECT_EQ(matrix, (QStringList{"line101=n999,999.99", "Line1=c", "linei=d", "lineD=m"}));

    const reportgen::Records catalogue = reportgen::catalogueRecords(layout);
    EXPECT_TRUE(catalogue.contains({QStringLiteral("minireportpages"), QStringLiteral("2")}));
    EXPECT_TRUE(catalogue.contains({QStringLiteral("minipage2type"), QStringLiteral("wex")}));
    // The second page line gives no table name, yet its record must exist with an empty value.
    EXPECT_TRUE(catalogue.contains({QStringLiteral("minipage2name"), QString()}));
    const reportgen::Records page = reportgen::pageRecords(layout.pages()[0]);
    // Record names count from 1 while the lists count from 0: items[3] is field4, its values[0] is
    // value1, and items[5] is field6.
    EXPECT_TRUE(page.contains({QStringLiteral("field4values"), QStringLiteral("2")}));
    EXPECT_TRUE(page.contains({QStringLiteral("field4value1top"), QStringLiteral("114.5")}));
    EXPECT_TRUE(page.contains({QStringLiteral("field6height"), QStringLiteral("30")}));
}

TEST(ReportLayout, MistakesAreRefusedWithTheirLine)
{
    // The message is a fragment that the error must contain, so the wording around it is free to
    // change.
    struct Case {
        QStringList lines;
        const char *message;
    };
    // Each case holds one mistake after a valid header. A choice cell must name its value, a text
    // cell must not, and value 2 cannot stand without value 1. The wide column ends at 600 + 100 =
    // 700, past the 612 points of a Letter page. Column d asks for format n after column c has
    // placed line101 without it. Page 3 comes straight after page 1, so the order is broken.
    const Case cases[] = {
        {{"column\tc\t0\t100", "row\t10\tc=line999"}, "no stored field"},
        {{"column\tc\t0\t100", "row\t10\tc=Line1"}, "#1, #2"},
        {{"column\tc\t0\t100", "row\t10\tc=line101#1"}, "no values"},
        {{"column\tc\t0\t100", "row\t10\tc=Line1#2"}, "no value 1"},
        {{"column\tc\t600\t100", "row\t10\tc:too wide"}, "outside the Letter page"},
        {{"column\tc\t0\t100", "column\td\t0\t100\tformat=n", "row\t10\tc=line101\td=line101"}, "two formats"},
        {{"colum\tc\t0\t100"}, "unknown line"},
        {{"column\tc\t0\t100", "row\t10\tx:text"}, "no place"},
        {{"column\tc\t0\t100", "row\t10\tc:" + QString(255, QLatin1Char('x'))}, "1 to 254 characters"},
        {{"page\t3\twex"}, "in order"},
        {{"page\t2\twex", "column\tc\t0\t100"}, "only an \"ocx\" page"},
        {{"vline\t10\t@nowhere\t20"}, "no mark"},
    };
    for (const Case &c : cases) {
        // The loop goes on after a failed case, and this trace tells which one failed.
        SCOPED_TRACE(c.message);
        ReportLayout layout;
        QString error;
        EXPECT_FALSE(layout.parse(source(c.lines), QStringLiteral("bad.layout"), kinds, &error));
        // The name handed to parse serves as the start of the message; the text itself comes from
        // source().
        EXPECT_TRUE(error.startsWith(QStringLiteral("bad.layout:"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
    }
}

class ShippedReport : public PrintFixture {
protected:
    printing::KeyValueTable table(const QString &relative)
    {
        printing::KeyValueTable t;
        // ASSERT macros need a void function, so a failed read is recorded with its path and the
        // test continues with whatever table came back.
        EXPECT_EQ(printing::KeyValueTable::read(folder.file(relative), &t), dbf::Status::Ok) << relative.toStdString();
        return t;
    }
};

// Follows the tables from one to the next: the catalogue names the matrix, the matrix gives a
// format for each field name, and those names are then held against the statement's own field
// list. The page tables are checked last, by position and by number of check box values.
TEST_F(ShippedReport, TheMainReportPrintsEveryStatementValueOnTwoLetterPages)
{
    const printing::KeyValueTable catalogue = table(QStringLiteral("Kvoforms/reports.dbf"));
    ASSERT_EQ(catalogue.value(QStringLiteral("hud1reportpages")), QStringLiteral("3"));
    EXPECT_EQ(catalogue.value(QStringLiteral("hud1page1type")), QStringLiteral("ocx"));
    EXPECT_EQ(catalogue.value(QStringLiteral("hud1page2type")), QStringLiteral("ocx"));
    EXPECT_EQ(catalogue.value(QStringLiteral("hud1page3type")), QStringLiteral("wex"));
    const printing::KeyValueTable menus = table(QStringLiteral("Kvoforms/hud1menus.dbf"));
    EXPECT_EQ(catalogue.value(QStringLiteral("hud1menus")), QStringLiteral("\\Kvoforms\\hud1menus.dbf"));
    EXPECT_EQ(menus.value(QStringLiteral("menu1")), QStringLiteral("\\Inis\\Menu001.dbf"));

    // The catalogue holds the bare matrix name, so the folder and the extension are added here.
    const printing::KeyValueTable matrix =
        table(QStringLiteral("Kvoforms/") + catalogue.value(QStringLiteral("hud1matrix")) + QStringLiteral(".dbf"));
    QHash<QString, QString> formats;
    // A count that is not a number becomes 0, which leaves formats empty and makes the checks
    // below fail instead of passing unnoticed.
    const int fields = matrix.value(QStringLiteral("numfields")).toInt();
    for (int i = 1; i <= fields; ++i)
        formats.insert(matrix.value(QStringLiteral("field%1name").arg(i)), matrix.value(QStringLiteral("field%1format").arg(i)));
    EXPECT_EQ(formats.value(QStringLiteral("line101")), QStringLiteral("n@Z 999,999,999.99"));
    EXPECT_EQ(formats.value(QStringLiteral("line1400Borrower")), QStringLiteral("n@Z 999,999,999.99"));
    EXPECT_EQ(formats.value(QStringLiteral("lineD")), QStringLiteral("m"));
    EXPECT_EQ(formats.value(QStringLiteral("linei")), QStringLiteral("d"));
    EXPECT_EQ(formats.value(QStringLiteral("line901StartDate")), QStringLiteral("d"));
    EXPECT_EQ(formats.value(QStringLiteral("Line1")), QStringLiteral("c"));
    EXPECT_EQ(formats.value(QStringLiteral("line303a")), QStringLiteral("c"));
    EXPECT_EQ(formats.value(QStringLiteral("line6")), QStringLiteral("s"));

    // Every stored value of the statement is printed, but for the window's own switches and the
    // boxes that only feed a calculation.
    fieldgen::FieldTable statement;
    QString error;
    // These tables are read from the source tree, not from the report folder. A failed load must
    // stop the test, because an empty field list would let the loop below pass without checking
    // anything.
    ASSERT_TRUE(statement.load(QStringLiteral(KARVO_SOURCE_DIR "/statement/fields.tsv"),
                               QStringLiteral(KARVO_SOURCE_DIR "/statement/pages.tsv"),
                               QStringLiteral(KARVO_SOURCE_DIR "/statement/template.tsv"), &error));
    const QSet<QString> notPrinted{"line300", "line600", "line703", "Line1203EnableCheckbox", "line1203CalcOption",
                                   "line1203RetainValuesCheckBox"};
    for (const fieldgen::FieldRow &f : statement.fields()) {
        if (!f.stored || f.className == QLatin1String("ccmndbtn") || notPrinted.contains(f.name))
            continue;
        // EXPECT lets the loop run on, so one run lists all the fields that are missing from the
        // matrix.
        EXPECT_TRUE(formats.contains(f.name)) << f.name.toStdString() << " is not printed";
    }

    // Each page: items on the Letter page; check boxes with a box for each value.
    QHash<QString, int> values;
    for (const char *page : {"hud1page1", "hud1page2"}) {
        SCOPED_TRACE(page);
        const printing::KeyValueTable t = table(QStringLiteral("Kvoforms/%1.dbf").arg(QLatin1String(page)));
        const int n = t.value(QStringLiteral("numfields")).toInt();
        // A page table with few or no fields would make the loop below prove little, hence the
        // lower limit.
        EXPECT_GT(n, 100);
        for (int i = 1; i <= n; ++i) {
            const QString f = QStringLiteral("field%1").arg(i);
            const QString type = t.value(f + QStringLiteral("type"));
            // A check box is placed value by value, as in field4value1top, so it is counted here
            // and skips the bounds check, which reads the field's own left and top.
            if (type == QLatin1String("checkbox")) {
                values.insert(t.value(f + QStringLiteral("name")), t.value(f + QStringLiteral("values")).toInt());
                continue;
            }
            const double left = t.value(f + QStringLiteral("left")).toDouble();
            const double top = t.value(f + QStringLiteral("top")).toDouble();
            // A Letter page is 612 by 792 points, and an item may end exactly on its edge.
            EXPECT_LE(left + t.value(f + QStringLiteral("width")).toDouble(), 612) << f.toStdString();
            EXPECT_LE(top + t.value(f + QStringLiteral("height")).toDouble(), 792) << f.toStdString();
            if (type == QLatin1String("multilineeditbox")) {
                EXPECT_FALSE(t.value(f + QStringLiteral("extra")).isEmpty());
            }
        }
    }
    // The counts were gathered over both pages. A name found on neither gives 0 and fails.
    EXPECT_EQ(values.value(QStringLiteral("Line1")), 5);
    EXPECT_EQ(values.value(QStringLiteral("line303a")), 2);
    EXPECT_EQ(values.value(QStringLiteral("line603a")), 2);
}

} // namespace
} // namespace karvo::test
