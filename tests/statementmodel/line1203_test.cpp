// Line 1203: the state tax stamps, their transfer into whole-unit columns, the round robin of Manual
// mode and switching the line off and on.
#include "modelfixture.h"

namespace karvo::stmtmodel::test {
namespace {

// Fixes the shares from which the expected columns in these tests follow: deed stamps are split
// 50/50, mortgage stamps fall wholly to the borrower. Tests that need the automatic stamps turn on
// their switches themselves, before load().
class Line1203Test : public ModelFixture
{
protected:
    Line1203Test()
    {
        settings().line1203deedBorrowerPercentage = "50";
        settings().line1203deedSellerPercentage = "50";
        settings().line1203mortgageBorrowerPercentage = "100";
        settings().line1203mortgageSellerPercentage = "0";
    }
    // setText() only changes the text in the box; the model reacts to fieldChanged(), so both
    // calls are needed, in this order.
    void switchLine(const char *ticked)
    {
        model.setText("Line1203EnableCheckbox", q(ticked));
        model.fieldChanged("Line1203EnableCheckbox");
    }
};

TEST_F(Line1203Test, StampsFollowThePriceAndThePrincipal)
{
    // The first four members are inputs that go in before the call, the next two are what the
    // stamp boxes hold at that moment, and the last two are what they must hold afterwards.
    struct Case {
        const char *deedSwitch, *mortgageSwitch, *price, *principal, *deedBox, *mortgageBox, *deed, *mortgage;
    };
    // Deed stamps come to 0.10 for each started 100 of the price: 101 and 150.50 both count as two
    // units and give 0.20. Mortgage stamps come to 1.50 for each started 500 of the principal, so
    // 501 already gives 3.00 and 120000 gives 240 units, or 360.00. An unreadable stamp such as
    // "x" normalises to 0.00.
    const Case cases[] = {
        {"T", "", "100", "", "", "", "0.10", "0.00"},
        {"T", "", "101", "", "", "", "0.20", "0.00"},
        {"T", "", "150.50", "", "", "", "0.20", "0.00"},
        {"T", "", "250000", "", "9", "", "250.00", "0.00"},
        {"T", "", "0", "", "9", "", "0.00", "0.00"},      // a base of zero gives no units
        {"T", "", "-150", "", "9", "", "0.00", "0.00"},   // nor does a negative one
        {"T", "", "-200", "", "9", "", "0.00", "0.00"},
        {"T", "", "0", "", "9", "-5", "0.00", "-5.00"},   // a sum below zero is written as well
        {"", "T", "", "500", "", "", "0.00", "1.50"},
        {"", "T", "", "501", "", "", "0.00", "3.00"},
        {"", "T", "", "1000", "", "", "0.00", "3.00"},
        {"T", "", "100", "", "", "2", "0.10", "2.00"},     // a stamp switched off keeps its reading
        {"", "", "100", "500", "5", "x", "5.00", "0.00"},  // both off only normalise
        {"T", "T", "150000", "120000", "", "", "150.00", "360.00"},
    };
    for (const Case &c : cases) {
        settings().autoStateStampsDeeds = c.deedSwitch;
        settings().autoStateStampsMortgage = c.mortgageSwitch;
        load({{"line101", c.price}, {"line202", c.principal}, {"line1203Deed", c.deedBox},
              {"line1203Mortgage", c.mortgageBox}});
        // Calls the routine directly instead of leaving a box, so only the stamps themselves are
        // under test here, not the columns.
        model.autoStateTaxStamps("line1203Deed");
        expectTexts({{"line1203Deed", c.deed}, {"line1203Mortgage", c.mortgage}}, c.price);
    }
}

TEST_F(Line1203Test, StampsOfZeroClearStaleColumnsInAuto)
{
    settings().autoStateStampsDeeds = "T";
    // No price is loaded, so the deed stamps come out as zero and replace the old 150.10. The
    // columns must then lose their 75s: a transfer that skipped a zero sum would leave them in the
    // totals.
    load({{"Line1203EnableCheckbox", "T"}, {"line1203CalcOption", "1"}, {"line1203Borrower", "75"},
          {"line1203Seller", "75"}, {"line1203Deed", "150.10"}});
    model.fieldLeft("line1203Deed");
    // The columns hold whole units, hence "0", while stamps and totals keep two decimals, hence
    // "0.00".
    expectTexts({{"line1203Deed", "0.00"}, {"line1203Borrower", "0"}, {"line1203Seller", "0"},
                 {"line1400Borrower", "0.00"}, {"line1400Seller", "0.00"}});
}

TEST_F(Line1203Test, NounsStopTheStamps)
{
    settings().autoStateStampsDeeds = "T";
    // A noun in any one of the four inputs is enough to stop the routine, including the principal,
    // although only the deed switch is on.
    for (const char *box : {"line101", "line202", "line1203Deed", "line1203Mortgage"}) {
        load({{"line101", "1000"}, {"line1203Deed", "3"}, {"line1203CalcOption", "1"}});
        // The noun goes in after load(), replacing whatever the box held, so each pass starts from
        // the same clean set of texts.
        model.setText(q(box), "POC");
        const int before = model.compMatrixRuns();
        model.autoStateTaxStamps("line1203Mortgage");
        // When the noun sits in the deed box itself the old "3" is gone, so there is nothing to
        // compare.
        if (QString(box) != "line1203Deed") {
            EXPECT_EQ(t("line1203Deed"), "3") << box;
        }
        // Auto is selected, so a blank column shows that the noun stopped the transfer as well as
        // the stamps; the totals are still run.
        EXPECT_EQ(t("line1203Borrower"), "") << box;
        EXPECT_GT(model.compMatrixRuns(), before) << box;
    }
}

TEST_F(Line1203Test, AutoTransfersIntoWholeUnits)
{
    load({{"Line1203EnableCheckbox", "T"}, {"line1203CalcOption", "1"}, {"line1203Deed", "150.10"},
          {"line1203Mortgage", "0"}});
    model.fieldLeft("line1203Deed");
    // Half of 150.10 is 75.05, written as 75. The two columns add up to 150, so the ten cents
    // appear in neither column nor total, while the stamp box keeps them.
    expectTexts({{"line1203Borrower", "75"}, {"line1203Seller", "75"}, {"line1400Borrower", "75.00"},
                 {"line1400Seller", "75.00"}, {"line1203Deed", "150.10"}, {"line1203Mortgage", "0.00"}});
    // The transfer must also update the remembered texts, because the round robin of Manual mode
    // takes its previous sum from them and not from the boxes.
    EXPECT_EQ(model.fields().remembered("line1203Borrower"), "75");
    EXPECT_EQ(model.fields().remembered("line1203Seller"), "75");

    // An amount typed into a column is replaced when the box is left, in Auto and with no option.
    for (const char *option : {"1", "0"}) {
        model.setText("line1203CalcOption", q(option));
        type("line1203Borrower", "99");
        expectTexts({{"line1203Borrower", "75"}, {"line1203Seller", "75"}}, option);
    }
}

TEST_F(Line1203Test, ManualRoundRobin)
{
    // retain is the text of the Retain Values box; borrower and seller are the columns after typed
    // was entered into box, both starting from 60 and 40.
    struct Case { const char *retain, *box, *typed, *borrower, *seller; };
    // With Retain Values on, the other column becomes the remembered sum less the typed amount: 60
    // + 40 - 70 = 30. With it off, only the typed column is rewritten, in whole units. The
    // remainder is taken from the unrounded amount, so 75.50 ends as 76 and 25, which add up to
    // 101.
    const Case cases[] = {
        {"T", "line1203Borrower", "70", "70", "30"},
        {"T", "line1203Seller", "55", "45", "55"},
        {"F", "line1203Borrower", "70", "70", "40"},
        {"F", "line1203Borrower", "75.50", "76", "40"},
        {"T", "line1203Borrower", "75.50", "76", "25"},  // 100 - 75.50 = 24.50, written as whole units
        {"T", "line1203Borrower", "", "0", "40"},        // a blank column changes nothing else
    };
    for (const Case &c : cases) {
        load({{"Line1203EnableCheckbox", "T"}, {"line1203CalcOption", "2"}, {"line1203RetainValuesCheckBox", c.retain},
              {"line1203Borrower", "60"}, {"line1203Seller", "40"}});
        type(c.box, c.typed);
        expectTexts({{"line1203Borrower", c.borrower}, {"line1203Seller", c.seller}}, c.typed);
        // The remembered text follows the written one, not the typed one, so "75.50" is remembered
        // as "76" and the next round starts from there.
        EXPECT_EQ(model.fields().remembered("line1203Borrower"), q(c.borrower));
    }
}

TEST_F(Line1203Test, NounInARememberedTextStopsTheRoundRobin)
{
    load({{"Line1203EnableCheckbox", "T"}, {"line1203CalcOption", "2"}, {"line1203RetainValuesCheckBox", "T"},
          {"line1203Borrower", "POC"}, {"line1203Seller", "40"}});
    // Only the box changes here; the remembered text is still the loaded "POC", and that is where
    // the round robin meets the noun.
    model.setText("line1203Borrower", "70");
    const int before = model.compMatrixRuns();
    model.fieldLeft("line1203Borrower");
    // Without the noun check the seller column would have been recomputed. The typed 70 still
    // reaches the totals.
    expectTexts({{"line1203Borrower", "70"}, {"line1203Seller", "40"}, {"line1400Borrower", "70.00"}});
    EXPECT_GT(model.compMatrixRuns(), before);
}

TEST_F(Line1203Test, SwitchingOffKeepsTheColumnsAndManualRestoresThem)
{
    load({{"Line1203EnableCheckbox", "T"}, {"line1203CalcOption", "2"}, {"line1203RetainValuesCheckBox", "T"},
          {"line1203Borrower", "60"}, {"line1203Seller", "40"}});
    model.recalcAll();
    expectTexts({{"line1400Borrower", "60.00"}, {"line1400Seller", "40.00"}});

    // Switching off moves the column texts into the kept ones and blanks the boxes, which takes
    // them out of the totals.
    switchLine("F");
    expectTexts({{"line1203Borrower", ""}, {"line1203Seller", ""}, {"line1400Borrower", "0.00"}, {"line1400Seller", "0.00"}});
    EXPECT_EQ(model.disabled1203Borrower(), "60");
    for (const char *n : {"line1203Borrower", "line1203Seller", "line1203Deed", "line1203Mortgage", "line1203CalcOption",
                          "line1203CalcBtn", "line1203RetainValuesCheckBox"})
        EXPECT_FALSE(model.isEnabled(q(n))) << n;

    switchLine("T");
    expectTexts({{"line1203Borrower", "60"}, {"line1203Seller", "40"}, {"line1400Borrower", "60.00"}, {"line1400Seller", "40.00"}});
    EXPECT_EQ(model.disabled1203Borrower(), "") << "kept texts are cleared once restored";
    for (const char *n : {"line1203Borrower", "line1203CalcBtn", "line1203RetainValuesCheckBox"})
        EXPECT_TRUE(model.isEnabled(q(n))) << n;

    // Restoring set the remembered texts, so the round robin keeps the restored sum.
    model.setText("line1203Borrower", "70");
    // The restored sum is 60 + 40 = 100, so 70 for the borrower leaves 30 for the seller.
    model.fieldLeft("line1203Borrower");
    expectTexts({{"line1203Seller", "30"}});

    // With only one kept text the columns stay empty.
    model.setText("line1203Seller", "");
    // Borrower holds 70 and seller is blank at this point, so switching off keeps just one text; a
    // restore needs both, and the 70 does not come back.
    switchLine("F");
    switchLine("T");
    expectTexts({{"line1203Borrower", ""}, {"line1203Seller", ""}});
}

TEST_F(Line1203Test, InAutoTheFreshTransferWinsOverKeptTexts)
{
    load({{"Line1203EnableCheckbox", "T"}, {"line1203CalcOption", "1"}, {"line1203Deed", "100"}});
    model.recalcAll();
    expectTexts({{"line1203Borrower", "50"}, {"line1203Seller", "50"}});
    switchLine("F");
    EXPECT_TRUE(model.isEnabled("line1203CalcOption") == false);
    // New stamps while the line is off still transfer in Auto; the totals ignore them.
    type("line1203Deed", "200");
    expectTexts({{"line1203Deed", "200.00"}, {"line1203Borrower", "100"}, {"line1203Seller", "100"},
                 {"line1400Borrower", "0.00"}});
    switchLine("T");
    // The texts kept at switching off were 50 and 50; had they been restored, they would have
    // overwritten the newer 100 and 100.
    expectTexts({{"line1203Borrower", "100"}, {"line1203Seller", "100"}, {"line1400Borrower", "100.00"}});
    EXPECT_EQ(model.disabled1203Borrower(), "");
    EXPECT_FALSE(model.isEnabled("line1203CalcBtn"));
}

TEST_F(Line1203Test, OpeningWithTheLineOffKeepsItsStoredColumns)
{
    // The switch runs before the stamps at opening: it keeps the stored columns, and only then does
    // Auto transfer the stamps into them (which the totals leave out while the line is off).
    struct Case { const char *option, *openB, *openS, *onB, *onS, *onTotal; };
    // Manual brings back the stored 12 and 8. Auto splits the deed stamps of 20 into 10 and 10,
    // and these stay after switching on.
    const Case cases[] = {
        {"2", "", "", "12", "8", "12.00"},
        {"1", "10", "10", "10", "10", "10.00"},
    };
    for (const Case &c : cases) {
        load({{"Line1203EnableCheckbox", "F"}, {"line1203CalcOption", c.option}, {"line1203Borrower", "12"},
              {"line1203Seller", "8"}, {"line1203Deed", "20"}});
        model.recalcAll();
        expectTexts({{"line1203Borrower", c.openB}, {"line1203Seller", c.openS}, {"line1203Deed", "20.00"},
                     {"line1400Borrower", "0.00"}}, c.option);
        // Holds in Auto too, where the column already shows 10: the stored 12 was kept before the
        // transfer wrote over it.
        EXPECT_EQ(model.disabled1203Borrower(), "12") << c.option;
        switchLine("T");
        expectTexts({{"line1203Borrower", c.onB}, {"line1203Seller", c.onS}, {"line1400Borrower", c.onTotal}}, c.option);
    }
}

TEST_F(Line1203Test, ModeClicksAndTheTransferButton)
{
    load({{"Line1203EnableCheckbox", "T"}, {"line1203CalcOption", "2"}, {"line1203Deed", "40"},
          {"line1203Borrower", "1"}, {"line1203Seller", "2"}});
    model.fieldClicked("line1203CalcOption");
    expectTexts({{"line1203Borrower", "1"}, {"line1203Seller", "2"}}, "Manual transfers nothing by itself");
    EXPECT_TRUE(model.isEnabled("line1203CalcBtn"));
    model.fieldClicked("line1203CalcBtn");
    expectTexts({{"line1203Borrower", "20"}, {"line1203Seller", "20"}}, "Transfer Values");

    // Neither text is followed by fieldLeft(), so the 30s expected below can only come from the
    // click on the mode.
    model.setText("line1203Deed", "60");
    model.setText("line1203CalcOption", "1");
    model.fieldClicked("line1203CalcOption");
    expectTexts({{"line1203Borrower", "30"}, {"line1203Seller", "30"}}, "switching to Auto transfers at once");
    EXPECT_FALSE(model.isEnabled("line1203CalcBtn"));
    EXPECT_FALSE(model.isEnabled("line1203RetainValuesCheckBox"));
}

TEST_F(Line1203Test, RetainValuesOnlyStoresItsSetting)
{
    load({{"Line1203EnableCheckbox", "T"}, {"line1203CalcOption", "2"}, {"line1203Borrower", "60"}, {"line1203Seller", "40"}});
    model.recalcAll();
    switchLine("F");
    // Discards the writes recorded by recalcAll() and the switching, which the check below would
    // otherwise pick up.
    model.takeWrittenFields();
    model.setText("line1203RetainValuesCheckBox", "T");
    model.fieldChanged("line1203RetainValuesCheckBox");
    EXPECT_TRUE(model.takeWrittenFields().isEmpty());
    // The kept 60 and 40 must stay put: this box may not restore the columns while the line is
    // off.
    EXPECT_EQ(t("line1203Borrower"), "");
}

} // namespace
} // namespace karvo::stmtmodel::test
