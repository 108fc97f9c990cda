// The field table compiled into the statement library and the blank statement built from it.
#include "tests/statement/qtprinters.h"
#include "statement/statementfields.h"

#include "tests/support/dbfread.h"
#include "tests/support/startfolder.h"

#include <QJsonArray>
#include <QSet>

#include <gtest/gtest.h>

using karvo::statement::FieldClass;
using karvo::statement::StatementField;
using karvo::statement::StatementFields;

namespace {

// Turns the table's C strings into QString so that they compare and hash by content. Comparing two
// const char pointers with == would compare addresses.
QString text(const char *s) { return QString::fromUtf8(s); }

// Controls per page: all of them, and the edit boxes among them.
struct PageCount {
    // Pages count from 1, as in StatementFields::page(); 0 and 14 lie outside the range.
    int page;
    int controls;
    int editBoxes;
};
// The first number after the page is the total, so it includes the edit boxes: page 1 has 18
// controls, 11 of them edit boxes and 7 of other kinds. Over the 13 rows the totals come to 393
// controls and 293 edit boxes. The 293 is written out again in the tests below, so adding or
// removing an edit box means changing both places.
const PageCount pageCounts[] = {
    {1, 18, 11}, {2, 43, 30}, {3, 23, 18}, {4, 33, 28},  {5, 15, 8},   {6, 21, 13}, {7, 48, 42},
    {8, 24, 17}, {9, 45, 33}, {10, 45, 39}, {11, 35, 22}, {12, 33, 26}, {13, 10, 6},
};

TEST(StatementFields, EveryPageHasItsControls)
{
    int controls = 0, boxes = 0;
    for (const PageCount &expected : pageCounts) {
        const auto rows = StatementFields::page(expected.page);
        int pageBoxes = 0;
        for (const StatementField &f : rows) {
            EXPECT_EQ(f.page, expected.page);
            // The comparison yields 0 or 1, so this counts the edit boxes.
            pageBoxes += f.fieldClass == FieldClass::EditBox;
        }
        EXPECT_EQ(int(rows.size()), expected.controls) << "page " << expected.page;
        EXPECT_EQ(pageBoxes, expected.editBoxes) << "page " << expected.page;
        controls += expected.controls;
        boxes += pageBoxes;
    }
    // The page totals add up to 393. If all() held a row outside pages 1 to 13, the pages could
    // each match and this would still fail.
    EXPECT_EQ(int(StatementFields::all().size()), controls);
    EXPECT_EQ(boxes, 293);
    // A page number just outside the range must give an empty range, not the rows of a
    // neighbouring page.
    EXPECT_TRUE(StatementFields::page(0).empty());
    EXPECT_TRUE(StatementFields::page(14).empty());
}

// Ties three views of the table together: the count of each kind, the distinct stored names and
// the list of keys. The kinds give 64 + 4 + 2 + 30 = 100 controls, which with the 293 edit boxes
// makes the 393 counted page by page.
TEST(StatementFields, KindsAddUpToTheStoredKeys)
{
    QMap<FieldClass, int> kinds;
    // Sets, so a name that several pages share counts once. The 26 page buttons leave just two
    // entries, NextPage1 and prevPage1.
    QSet<QString> storedEditBoxes, storedOthers;
    for (const StatementField &f : StatementFields::all()) {
        ++kinds[f.fieldClass];
        if (f.stored)
            (f.fieldClass == FieldClass::EditBox ? storedEditBoxes : storedOthers).insert(text(f.name));
    }
    EXPECT_EQ(kinds[FieldClass::Label], 64);
    EXPECT_EQ(kinds[FieldClass::OptionGroup], 4);
    EXPECT_EQ(kinds[FieldClass::CheckBox], 2);
    EXPECT_EQ(kinds[FieldClass::CommandButton], 30); // 26 page buttons, 3 notes, Transfer Values
    // There are 293 edit boxes in all, so 293 distinct stored names means that each one is stored
    // and no two share a name, even on different pages.
    EXPECT_EQ(storedEditBoxes.size(), 293);
    // Four option groups, two check boxes and five button names. Case matters in the comparison:
    // Line1 has a capital and line303a has none, and the keys in the statement file are spelled
    // the same way.
    EXPECT_EQ(storedOthers, (QSet<QString>{"Line1", "line303a", "line603a", "line1203CalcOption",
                                           "Line1203EnableCheckbox", "line1203RetainValuesCheckBox",
                                           "NextPage1", "prevPage1", "noteC", "note2", "note3"}));

    const QStringList keys = StatementFields::storedKeys();
    // 293 edit boxes + 11 other names = 304. A page button's name recurs on each page but must
    // yield a single key.
    EXPECT_EQ(keys.size(), 304);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size()) << "keys are unique";
    // Two records more than the stored keys: formcaption and csupertimer1, which belong to no
    // control and come first in the blank statement.
    EXPECT_EQ(StatementFields::templateRecords().size(), 306);
    // Keeps a key well inside the 40 characters of the theKey column, where a longer one would not
    // fit whole.
    for (const QString &key : keys)
        EXPECT_LE(key.size(), 28) << qPrintable(key);
}

TEST(StatementFields, NamesAreUniqueWithinAPageAndLabelsAreNeverStored)
{
    for (int page = 1; page <= StatementFields::pageCount; ++page) {
        // Made afresh for each page, because names need to be unique only within a page: NextPage1
        // and prevPage1 occur on all 13.
        QSet<QString> names;
        for (const StatementField &f : StatementFields::page(page)) {
            EXPECT_FALSE(names.contains(text(f.name))) << page << " " << f.name;
            names.insert(text(f.name));
            if (f.fieldClass == FieldClass::Label) {
                EXPECT_FALSE(f.stored) << f.name;
            }
        }
        EXPECT_TRUE(names.contains("NextPage1") && names.contains("prevPage1")) << page;
    }
    // Only a whole name matches: line120 is the beginning of line1201Deed on page 11, yet finds
    // nothing. The next check shows that case counts as well.
    EXPECT_FALSE(StatementFields::findAny("line120"));
    EXPECT_FALSE(StatementFields::findAny("line1301Borrower")) << "its key has a capital L";
    EXPECT_FALSE(StatementFields::find(11, "line1203CalcBtn")->stored);
}

// A few rows of each page, as the pages' tables give them.
struct SpotRow {
    // Rows are filled by position, and several neighbouring members are strings, so two swapped
    // texts still compile and show up only as a failed comparison. An unused text is "" and not
    // null, since EXPECT_STREQ treats the two as different.
    int page;
    const char *name;
    FieldClass kind;
    const char *caption;
    // In the rows below only command buttons have a face; their caption is a separate text, as
    // with "Last Page" and "Pr\<ev <--".
    const char *face;
    bool stored;
    const char *help;
    const char *change;
    const char *leave;
    const char *rightClick;
};
// The right-click rule that many amount boxes share. The doubled backslashes are C++ escapes; the
// text compared has single ones.
constexpr const char *menu = "MENU:\\inis\\Menu001.dbf";
// At least two rows for each of the 13 pages. The hooks are compared letter for letter, including
// an argument whose case differs from the control's name (line700PercentEqual passes
// "line700percentequal") and any misspelling in the help texts, so tidying a text here breaks the
// match.
const SpotRow spotRows[] = {
    {1, "Line1", FieldClass::OptionGroup, "", "", true,
     "Type of loan; FHA, FmHA, conv, Unins, VA or Conv Ins", "", "thisform.oxForm1.compMatrix()", ""},
    {1, "line8", FieldClass::EditBox, "8-Mortgage Insurance Case Number", "", true,
     "Mortgage Insurance Case Number", "", "thisform.oxForm1.compMatrix()", ""},
    {1, "prevPage1", FieldClass::CommandButton, "Last Page", "Pr\\<ev <--", true,
     "Return to the previous page", "", "", ""},
    {2, "line101", FieldClass::EditBox, "101-Price", "", true, "Contract Sales Price",
     "thisform.oxForm1.verifyMyNumber(\"line101\")", "thisform.oxForm1.calcPriceChange(\"line101\")", menu},
    {2, "line410", FieldClass::EditBox, "410", "", true, "410  [line 410]",
     "thisform.oxForm1.verifyMyNumber(\"line410\")", "thisform.oxForm1.compMatrix()", menu},
    {2, "Clabel10", FieldClass::Label, "$00.00", "", false, "Gross amount", "", "", ""},
    {3, "line202", FieldClass::EditBox, "202-Principal", "", true, "Principal amount of new loan(s)",
     "thisform.oxForm1.verifyMyNumber(\"line202\")", "thisform.oxForm1.calcLine202()", menu},
    {3, "line504", FieldClass::EditBox, "504-Payoff 1st", "", true, "Payoff of first mortgage loan",
     "thisform.oxForm1.verifyMyNumber(\"line504\")", "thisform.oxForm1.compMatrix()", menu},
    {4, "line212to", FieldClass::EditBox, "to", "", true, "Assessments to......", "", "", ""},
    {4, "line520", FieldClass::EditBox, "520-Tot. Reduc.", "", true, "Total Reduction Amount Due Seller",
     "", "", ""},
    {5, "line303a", FieldClass::OptionGroup, "303", "", true, "Cash (From/To Borrower)",
     "this.parent.parent.line603a.value = this.parent.value", "", ""},
    {5, "note3", FieldClass::CommandButton, "Click The Button For Note 3", "Click Here", true,
     "Click The Button For Note 3 - Section 4(a) of RESPA", "", "", ""},
    {6, "line700PercentEqual", FieldClass::EditBox, "Equals", "", true, "Total commission equals.......",
     "", "thisform.oxForm1.autoCalcCommission(\"line700percentequal\")", ""},
    {6, "lineL", FieldClass::Label, "\\<L.  Settlement Charges", "", false, "Settlement Charges", "", "", ""},
    {7, "line801Seller", FieldClass::EditBox, "", "", true,
     "Loan origination fee paid from Seller's funds at settlement",
     "thisform.oxForm1.verifyMyNumber(\"line801Seller\")",
     "thisform.oxForm1.calcLoanOriginationFee(\"line801seller\")", menu},
    {7, "line813", FieldClass::EditBox, "813-Doc. Fee", "", true, "Document preperation fee", "", "", ""},
    {8, "line901EndingDate", FieldClass::EditBox, "End", "", true, "Ending date", "",
     "this.parent.value = verifydate(this.parent.value)", ""},
    {8, "line901DollarsPerday", FieldClass::EditBox, "At $ p/d", "", true, "At dollars per day",
     "thisform.oxForm1.verifyMyNumber(\"line901DollarsPerday\")",
     "thisform.oxForm1.autoCalcInterest(\"line901dollarsperday\")", ""},
    {9, "line1004Borrower", FieldClass::EditBox, "", "", true,
     "County property taxes paid from Borrower's funds at settlement",
     "thisform.oxForm1.verifyMyNumber(\"line1004Borrower\")",
     "thisform.oxForm1.autoCalcCountyTax(\"line1004borrower\")", ""},
    {9, "line1006months", FieldClass::EditBox, "months at $", "", true, "Dollars of line 1006's item per month",
     "thisform.oxForm1.verifyMyNumber(\"line1006months\")",
     "thisform.oxForm1.autoCalcLine1006(\"line1006months\")", ""},
    {10, "line1108", FieldClass::EditBox, "1108-Title Ins.", "", true,
     "Title insurance lawyers title (includes item numbers 1103 and 1104)",
     "thisform.oxForm1.verifyMyNumber(\"line1108\")", "", ""},
    {10, "line1113Seller", FieldClass::EditBox, "", "", true, "Paid from Seller's funds at settlement",
     "thisform.oxForm1.verifyMyNumber(\"line1113Seller\")", "thisform.oxForm1.compMatrix()", menu},
    {11, "line1201Mortgage", FieldClass::EditBox, "Mortgage", "", true, "Recording fees: Mortgage",
     "thisform.oxForm1.verifyMyNumber(\"line1201Mortgage\")",
     "thisform.oxForm1.autoCalcRecordingFees(\"line1201mortgage\")", ""},
    {11, "line1203CalcBtn", FieldClass::CommandButton, "", "Transfer Values", false,
     "Calculate Line 1203 Borrower and Seller manually, with relation to Prefrences.", "", "", ""},
    {11, "Line1203EnableCheckbox", FieldClass::CheckBox, "Enable/Disable All", "", true,
     "Enable Or Disable Line 1203 Calculations", "thisform.oxForm1.line1203EnableCheckBoxClick()", "", ""},
    {12, "Line1301Borrower", FieldClass::EditBox, "", "", true, "Paid from Borrower's funds at settlement",
     "thisform.oxForm1.verifyMyNumber(\"Line1301Borrower\")", "thisform.oxForm1.compMatrix()", menu},
    {12, "line1400Seller", FieldClass::EditBox, "", "", true,
     "Total settlement charges paid from Seller's funds at settlement", "", "", ""},
    {13, "Borrower1", FieldClass::EditBox, "Borrower", "", true,
     "The borrower's name as it will appear on the form", "", "", ""},
    {13, "NextPage1", FieldClass::CommandButton, "First Page", "--> \\<Next", true, "Go on to the next page",
     "", "", ""},
};

TEST(StatementFields, SpotRowsMatchThePages)
{
    for (const SpotRow &row : spotRows) {
        // Adds the page and name to any failure in this pass, such as "2 line101"; the checks
        // themselves name only the member.
        SCOPED_TRACE(std::to_string(row.page) + " " + row.name);
        const StatementField *f = StatementFields::find(row.page, row.name);
        // Stops the test before f is dereferenced, so the rows after a missing one go unchecked in
        // that run.
        ASSERT_TRUE(f);
        EXPECT_EQ(f->fieldClass, row.kind);
        EXPECT_STREQ(f->caption, row.caption);
        EXPECT_STREQ(f->face, row.face);
        EXPECT_EQ(f->stored, row.stored);
        EXPECT_STREQ(f->help, row.help);
        EXPECT_STREQ(f->changeHook, row.change);
        EXPECT_STREQ(f->leaveHook, row.leave);
        EXPECT_STREQ(f->rightClickRule, row.rightClick);
    }
    // The choices form one string, separated by a bar. These members have no column in SpotRow and
    // are therefore checked by hand.
    EXPECT_STREQ(StatementFields::find(1, "Line1")->options, "1-FHA|2-FmHA|3-Conv. Unins.|4-VA|5-Conv. Ins.");
    EXPECT_STREQ(StatementFields::find(11, "line1203CalcOption")->options, "Auto|Manual");
    EXPECT_STREQ(StatementFields::find(3, "line202")->focusHook, "this.parent.oldValue = this.parent.value");
}

TEST(StatementFields, PageButtonsTurnThePagesInACircle)
{
    // The trailing space is part of the stored hook: "+ 1" or "- 1" is appended directly to it.
    const QString same = "thisform.oxPageset1.Pageframe1.ActivePage = thisform.oxPageset1.Pageframe1.ActivePage ";
    for (int page = 1; page <= StatementFields::pageCount; ++page) {
        // Page 12 steps on with "+ 1", while page 13 names page 1 outright; going back, page 1
        // names page 13. A plain step at either end would leave the range 1 to 13.
        const QString next = page == 13 ? "thisform.oxPageset1.Pageframe1.ActivePage = 1" : same + "+ 1";
        const QString prev = page == 1 ? "thisform.oxPageset1.Pageframe1.ActivePage = 13" : same + "- 1";
        EXPECT_EQ(text(StatementFields::find(page, "NextPage1")->clickHook), next) << page;
        EXPECT_EQ(text(StatementFields::find(page, "prevPage1")->clickHook), prev) << page;
        const auto *info = StatementFields::pageInfo(page);
        ASSERT_TRUE(info);
        EXPECT_EQ(text(info->statusText), "Page Number " + QString::number(page));
        // The first field is kept as a name, so renaming a control without changing the page's
        // entry fails here.
        ASSERT_TRUE(StatementFields::find(page, info->firstField)) << info->firstField;
    }
    EXPECT_STREQ(StatementFields::pageInfo(11)->firstField, "line1201Deed");
    EXPECT_STREQ(StatementFields::pageInfo(8)->tooltip, "900-Items Required by Lender to be Paid in Advance");
    EXPECT_FALSE(StatementFields::pageInfo(14));
}

TEST(StatementFields, SearchVisitsEveryEditBoxPageByPageInTabOrder)
{
    const auto order = StatementFields::searchOrder();
    // Fatal, because front() and back() below need a list that is not empty.
    ASSERT_EQ(order.size(), 293);
    for (qsizetype i = 1; i < order.size(); ++i) {
        const auto *a = order[i - 1], *b = order[i];
        // Strictly ascending by page and then by tab index, so two boxes on one page with the same
        // tab index fail, and so does a box listed twice.
        EXPECT_TRUE(a->page < b->page || (a->page == b->page && a->tabIndex < b->tabIndex)) << b->name;
    }
    // The first field of each page that is an edit box opens that page's part of the search.
    EXPECT_STREQ(order.front()->name, "line6");
    EXPECT_STREQ(order.back()->name, "settlementDate");
}

// The blank statement, as the build laid it out in the start folder.
TEST(BlankStatement, HoldsEveryStoredKeyWithItsDefault)
{
    karvo::test::StartFolder folder;
    ASSERT_TRUE(folder.isValid());
    QString error;
    // Reads the file with a separate DBF reader. An empty object means that the read failed, and
    // error then says why.
    const QJsonObject dump = karvo::test::dbfreadDump(folder.file("Kvoforms/default.dbf"), &error);
    ASSERT_FALSE(dump.isEmpty()) << qPrintable(error);

    const QJsonArray fields = dump["fields"].toArray();
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0].toObject()["name"].toString(), "theKey");
    EXPECT_EQ(fields[0].toObject()["type"].toString(), "C");
    EXPECT_EQ(fields[0].toObject()["length"].toInt(), 40);
    EXPECT_EQ(fields[1].toObject()["name"].toString(), "theData");
    EXPECT_EQ(fields[1].toObject()["length"].toInt(), 254);
    EXPECT_TRUE(dump["deleted"].toArray().isEmpty());

    const QJsonArray records = dump["records"].toArray();
    ASSERT_EQ(records.size(), 306);
    QMap<QString, QString> values;
    QStringList keys;
    for (const auto &record : records) {
        // Character columns in a DBF are padded with spaces to their full width, so both texts are
        // trimmed before comparing.
        const QString key = record.toObject()["theKey"].toString().trimmed();
        keys.append(key);
        // The map keeps only the last value of a repeated key; the list of keys keeps both, and
        // the order check below would catch the repeat.
        values.insert(key, record.toObject()["theData"].toString().trimmed());
    }
    EXPECT_EQ(keys.mid(0, 2), (QStringList{"formcaption", "csupertimer1"}));
    EXPECT_EQ(keys.mid(2), StatementFields::storedKeys()) << "one record per stored key, in order";

    // The 14 records that are not blank. A key missing from this map yields an empty string, so
    // the other 292 records, line101 among them, must hold no data. A new default therefore needs
    // an entry here.
    const QMap<QString, QString> special = {
        {"formcaption", "Untitled"},       {"csupertimer1", "000:00:00"},
        {"line700at", "6"},                {"Line1203EnableCheckbox", "T"},
        {"line1203CalcOption", "1"},       {"line1203RetainValuesCheckBox", "F"},
        {"Line1", "0"},                    {"line303a", "0"},
        {"line603a", "0"},                 {"NextPage1", "F"},
        {"prevPage1", "F"},                {"noteC", "F"},
        {"note2", "F"},                    {"note3", "F"},
    };
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        EXPECT_EQ(it.value(), special.value(it.key())) << qPrintable(it.key());
}

} // namespace
