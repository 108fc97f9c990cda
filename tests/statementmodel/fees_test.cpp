// Lines 801 and 802: the fee follows the principal and the rate, compared with the remembered texts.
#include "modelfixture.h"

namespace karvo::stmtmodel::test {
namespace {

class FeesTest : public ModelFixture {};

TEST_F(FeesTest, RateChangeGivesTheWholeFeeToTheBorrowerThenColumnsDivideIt)
{
    // The fee is 200 times 1.5 percent, 3.00, and both later divisions add up to it: 2.00 with
    // 1.00, then 2.50 with 0.50.
    load({{"line202", "200"}, {"line801", "1"}});
    type("line801", "1.5");
    expectTexts({{"line801Borrower", "3.00"}, {"line801Seller", "0.00"}}, "after the rate change");
    type("line801Seller", "1");
    expectTexts({{"line801Borrower", "2.00"}, {"line801Seller", "1.00"}}, "after the seller's part");
    type("line801Borrower", "2.5");
    expectTexts({{"line801Borrower", "2.50"}, {"line801Seller", "0.50"}}, "after the borrower's part");
    // The rate box has not gained the focus again, so leaving the principal unchanged still sees the change.
    type("line202", "200");
    expectTexts({{"line801Borrower", "3.00"}, {"line801Seller", "0.00"}}, "after leaving line202");
}

TEST_F(FeesTest, LeavingThePrincipalUnchangedAfterOpeningWritesNothing)
{
    load({{"line202", "200"}, {"line801", "1.5"}, {"line801Borrower", "2.00"}, {"line801Seller", "1.00"},
          {"line802", "0.5"}, {"line802Borrower", "0.40"}, {"line802Seller", "0.60"}});
    model.recalcAll();
    // Empties the list of written fields after the recalculation, so that what is read below comes
    // from leaving line202 alone.
    model.takeWrittenFields();
    type("line202", "200");
    const QStringList written = model.takeWrittenFields();
    for (const char *n : {"line801Borrower", "line801Seller", "line802Borrower", "line802Seller"})
        EXPECT_FALSE(written.contains(q(n))) << n;
    expectTexts({{"line801Borrower", "2.00"}, {"line801Seller", "1.00"}, {"line802Borrower", "0.40"},
                 {"line802Seller", "0.60"}});

    // A new principal gives both whole fees to the Borrower boxes.
    type("line202", "1000");
    expectTexts({{"line801Borrower", "15.00"}, {"line801Seller", "0.00"}, {"line802Borrower", "5.00"},
                 {"line802Seller", "0.00"}});
}

TEST_F(FeesTest, RateZeroOnlyNormalisesAndNounsStop)
{
    struct Case { const char *what; Texts start; const char *leave; Texts expected; };
    // With a zero or empty rate there is no fee to divide: the amounts are just put into two
    // decimals and an empty column becomes 0.00. A noun in a column or as principal stops the rule
    // before it writes, so empty columns stay empty.
    const Case cases[] = {
        {"rate 0, rate box left", {{"line202", "200"}, {"line802", "0"}, {"line802Borrower", "5"}}, "line802",
         {{"line802Borrower", "5.00"}, {"line802Seller", "0.00"}}},
        {"rate 0, seller left", {{"line202", "200"}, {"line802Seller", "7"}}, "line802Seller",
         {{"line802Borrower", "0.00"}, {"line802Seller", "7.00"}}},
        {"noun in a column", {{"line202", "200"}, {"line801", "1"}, {"line801Borrower", "POC"}}, "line801",
         {{"line801Borrower", "POC"}, {"line801Seller", ""}}},
        {"noun as principal", {{"line202", "Waived"}, {"line802", "1"}}, "line802",
         {{"line802Borrower", ""}, {"line802Seller", ""}}},
    };
    for (const Case &c : cases) {
        load(c.start);
        // The counter keeps running across the cases, so each one compares with its own starting
        // value.
        const int before = model.compMatrixRuns();
        // Changing the rate box after its focus so the fee rule sees a change.
        if (QString(c.leave) == "line801" || QString(c.leave) == "line802")
            model.fields().setRemembered(q(c.leave), "9");
        model.fieldLeft(q(c.leave));
        expectTexts(c.expected, c.what);
        EXPECT_GT(model.compMatrixRuns(), before) << c.what << ": the fee lines always run the totals";
    }
}

TEST_F(FeesTest, DiscountTriggersInAnyLetterCase)
{
    for (const char *trigger : {"line802seller", "LINE802SELLER", "Line802Seller"}) {
        // Loaded anew for each spelling, because the first pass leaves 6.00 in the Borrower box
        // and a spelling that did nothing would then pass unnoticed. The fee is 1000 times 1
        // percent, 10.00, less the seller's 4.00.
        load({{"line202", "1000"}, {"line802", "1"}, {"line802Borrower", "10.00"}, {"line802Seller", "4"}});
        model.calcLoanDiscount(q(trigger));
        expectTexts({{"line802Borrower", "6.00"}, {"line802Seller", "4.00"}}, trigger);
    }
}

} // namespace
} // namespace karvo::stmtmodel::test
