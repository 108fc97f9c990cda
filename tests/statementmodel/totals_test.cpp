// The totals and carried lines, a whole statement checked to the cent, the opening's calculations,
// the record of written fields, the hooks' entry points and the settings read at every calculation.
#include "modelfixture.h"

namespace karvo::stmtmodel::test {
namespace {

// Loads field texts into the inherited model, runs its calculations directly or through the focus,
// change and leave hooks, and compares the resulting texts as exact strings, so "5" and "5.00"
// count as different. GoogleTest builds a new fixture for each test, so settings, remembered texts
// and the written-field record do not pass from one test to the next. Inside a test they do
// persist, and the order of load, settings changes and calculations matters. The tests at the end
// cover CalcSettings on its own, filled from a globals object or from a key lookup.
class TotalsTest : public ModelFixture {};

// Fields that are sums come out as "0.00" from nothing at all, while fields that copy another
// field's text stay empty.
TEST_F(TotalsTest, BlankStatementShowsZeros)
{
    load({});
    model.compMatrix();
    for (const char *n : {"line1400Borrower", "line1400Seller", "line103", "line502", "Clabel8", "Clabel10", "line220",
                          "line520", "line301", "line302", "line303b", "line300", "line601", "line602", "line603b",
                          "line600", "line303realvalue", "line603realvalue"})
        EXPECT_EQ(t(n), "0.00") << n;
    // A difference of zero gives the choice fields 2, the same as a negative one; 1 needs a
    // difference above zero.
    expectTexts({{"line303a", "2"}, {"line603a", "2"}, {"agentName", ""}, {"line703Seller", ""}});
}

// Each side keeps its difference three ways: signed in the realvalue field, without its sign in
// the b field and the plain total, and as a choice of 1 or 2 in the a field. For 230 against 250
// that is -20.00, 20.00 and 2.
TEST_F(TotalsTest, CashAtSettlement)
{
    struct Case { Texts start; Texts expected; };
    const Case cases[] = {
        {{{"line101", "250"}, {"line201", "230"}},
         {{"line303b", "20.00"}, {"line300", "20.00"}, {"line303a", "1"}, {"line303realvalue", "20.00"}}},
        {{{"line101", "230"}, {"line201", "250"}},
         {{"line303b", "20.00"}, {"line300", "20.00"}, {"line303a", "2"}, {"line303realvalue", "-20.00"}}},
        {{{"line101", "230"}, {"line201", "230"}}, {{"line303b", "0.00"}, {"line303a", "2"}, {"line303realvalue", "0.00"}}},
        {{{"line401", "250"}, {"line501", "30"}},
         {{"line603b", "220.00"}, {"line600", "220.00"}, {"line603a", "1"}, {"line603realvalue", "220.00"}}},
        {{{"line401", "30"}, {"line519", "250.004"}},
         {{"line603b", "220.00"}, {"line603a", "2"}, {"line603realvalue", "-220.00"}, {"line520", "250.00"}}},
    };
    for (const Case &c : cases) {
        // One model serves all the cases, so load has to drop the texts of the case before. A
        // leftover 30 in line501 would turn the last difference into -250.00.
        load(c.start);
        model.compMatrix();
        expectTexts(c.expected);
    }
}

TEST_F(TotalsTest, ChargesCarriedAndReadByTheAmountRule)
{
    // The Seller total of 18.50 is the 5 copied from line703, then 2.5, 4 and 7; "POC" counts as
    // nothing. The text "typed" in line1400Borrower must be overwritten, and agentName takes the
    // text of lineH in place of its own.
    load({{"line703", "5"}, {"line704Borrower", "12abc"}, {"line814Seller", "POC"}, {"line905Borrower", "1,250.00"},
          {"line1009Seller", "2.5"}, {"line1113Borrower", "3,5"}, {"line1206Seller", "4"}, {"Line1301Borrower", "6"},
          {"line1301Seller", "7"}, {"line1308Borrower", "8"}, {"line1203Borrower", "100"}, {"line1203Seller", "50"},
          {"line701dollar", "999"}, {"lineH", "Acme Title"}, {"agentName", "Someone"}, {"line1400Borrower", "typed"}});
    model.compMatrix();
    // 12 + 1,250 (its separator in place) + 3 (a comma out of place ends the number) + 6 + 8; the
    // commission division and the unticked line 1203 are not added
    expectTexts({{"line703Seller", "5"}, {"line1400Borrower", "1279.00"}, {"line103", "1279.00"},
                 {"line1400Seller", "18.50"}, {"line502", "18.50"}, {"agentName", "Acme Title"}});
    model.setText("Line1203EnableCheckbox", "T");
    model.compMatrix();
    expectTexts({{"line1400Borrower", "1379.00"}, {"line1400Seller", "68.50"}, {"line103", "1379.00"}, {"line502", "68.50"}});

    // A Seller column of line 703 that holds any text is never overwritten.
    model.setText("line703", "6");
    model.compMatrix();
    expectTexts({{"line703Seller", "5"}});
}

// Ties two results together for one typed text: the amount that enters the totals and the colours
// the number check returns. A well-placed separator must satisfy both, and a misplaced one must
// show in both.
TEST_F(TotalsTest, AnAmountWithThousandsSeparatorsCountsAsTyped)
{
    const BoxColours plain{{0, 0, 0}, {255, 255, 255}};
    const BoxColours error{{255, 255, 255}, {255, 0, 0}};
    // The totals are checked after the box is left, while the colours are those returned at the
    // change.
    struct Case {
        const char *field;
        const char *typed;
        Texts totals;
        BoxColours colours;
    };
    // Groups of three digits are read whole, with or without a sign or cents. In "12,50" only two
    // digits follow the comma, so the reading ends there and 12.00 is carried.
    const Case cases[] = {
        {"line801Borrower", "1,250.00", {{"line1400Borrower", "1250.00"}, {"line103", "1250.00"}}, plain},
        {"line905Borrower", "1,250.00", {{"line1400Borrower", "1250.00"}, {"line103", "1250.00"}}, plain},
        {"line905Seller", "250,000", {{"line1400Seller", "250000.00"}, {"line502", "250000.00"}}, plain},
        {"line101", "1,250.00", {{"Clabel8", "1250.00"}, {"line303b", "1250.00"}}, plain},
        {"line401", "-1,234,567.89", {{"Clabel10", "-1234567.89"}}, plain},
        // a comma out of place keeps the reading up to it and the number check's red
        {"line905Borrower", "1,25", {{"line1400Borrower", "1.00"}}, error},
        {"line905Borrower", "12,50", {{"line1400Borrower", "12.00"}}, error},
    };
    // The steps of type() are written out here because the return value of fieldChanged is needed.
    for (const Case &c : cases) {
        load({});
        model.fieldFocused(q(c.field));
        model.setText(q(c.field), q(c.typed));
        const auto colours = model.fieldChanged(q(c.field));
        model.fieldLeft(q(c.field));
        model.compMatrix();
        expectTexts(c.totals, c.field);
        // The text stays as typed, unless the line's own rule writes it with two decimals.
        EXPECT_TRUE(t(c.field) == q(c.typed) || (c.colours == plain && Amount::read(t(c.field)) == Amount::read(q(c.typed))))
            << c.field << " " << t(c.field).toStdString();
        // The assertion has to come before the dereference below, since fieldChanged returns an
        // empty optional for boxes it does not check.
        ASSERT_TRUE(colours.has_value()) << c.field;
        EXPECT_EQ(*colours, c.colours) << c.field << " " << c.typed;
    }
}

// Runs nearly every automatic line together, so that a change in one rule shows up in the sums
// that depend on it. The figures can be followed by hand from the loaded texts.
TEST_F(TotalsTest, FullStatementToTheCent)
{
    CalcSettings &s = settings();
    s.autoCommission = "T";
    s.line701percentage = "60";
    s.line702percentage = "40";
    s.autoInterest = "T";
    s.line901BorrowerPercentage = "100";
    s.line901SellerPercentage = "0";
    s.autoHazard = "T";
    s.line1001BorrowerPercentage = "100";
    s.line1001SellerPercentage = "0";
    s.autoCityTax = "T";
    s.line1003BorrowerPercentage = "50";
    s.line1003SellerPercentage = "50";
    s.autoRecordingFees = "T";
    s.recordingFeesMethod = "1";
    s.autoCityCountyStamps = "T";
    s.line1202BorrowerPercentage = "0";
    s.line1202SellerPercentage = "100";
    s.autoStateStampsDeeds = "T";
    s.autoStateStampsMortgage = "T";
    s.line1203deedBorrowerPercentage = "50";
    s.line1203deedSellerPercentage = "50";
    s.line1203mortgageBorrowerPercentage = "100";
    s.line1203mortgageSellerPercentage = "0";

    load({{"line101", "250000"}, {"line401", "250000"}, {"line106", "1250.37"}, {"line406", "1250.37"},
          {"line201", "10000"}, {"line202", "200000"}, {"line210", "432.18"}, {"line504", "123456.78"},
          {"line510", "432.18"}, {"line700price", "250000"}, {"line700at", "6"}, {"line703", "15000"},
          {"line801", "1"}, {"line801Borrower", "2000.00"}, {"line801Seller", "0.00"}, {"line802", "0.5"},
          {"line802Borrower", "500.00"}, {"line802Seller", "500.00"}, {"line803Borrower", "450"},
          {"line804Borrower", "35.50"}, {"line901StartDate", "06/15/2024"}, {"line901EndingDate", "07/01/2024"},
          {"line901DollarsPerday", "27.40"}, {"line1001", "12"}, {"line1001months", "85.25"}, {"line1003", "3"},
          {"line1003months", "210.105"}, {"line1101Borrower", "395"}, {"line1101Seller", "395"},
          {"line1108Borrower", "1187.25"}, {"line1108Seller", "1311.75"}, {"line1201Deed", "18.50"},
          {"line1201Mortgage", "96.00"}, {"line1201Release", "12.00"}, {"line1202Deed", "250"},
          {"line1202Mortgage", "200"}, {"Line1203EnableCheckbox", "T"}, {"line1203CalcOption", "1"},
          {"lineH", "Acme Title"}});
    // One call has to settle everything, since the totals read the columns that the line
    // calculations write.
    model.recalcAll();
    expectTexts({
        {"line701dollar", "9000.00"}, {"line702dollar", "6000.00"}, {"line700PercentEqual", "15000.00"},
        {"line703Seller", "15000"},
        {"line801Borrower", "2000.00"}, {"line801Seller", "0.00"}, {"line802Borrower", "500.00"}, {"line802Seller", "500.00"},
        {"line901Borrower", "438.40"}, {"line901Seller", "0.00"},
        {"line1001Borrower", "1023.00"}, {"line1001Seller", "0.00"},
        {"line1003Borrower", "315.16"}, {"line1003Seller", "315.16"},  // 630.315 halved, each rounded
        {"line1002Borrower", "0.00"}, {"line1004Seller", "0.00"}, {"line1005Borrower", "0.00"}, {"line1006Seller", "0.00"},
        {"line1201Borrower", "114.50"}, {"line1201Seller", "12.00"},
        {"line1202Borrower", "0.00"}, {"line1202Seller", "450.00"},
        {"line1203Deed", "250.00"}, {"line1203Mortgage", "600.00"}, {"line1203Borrower", "725"}, {"line1203Seller", "125"},
        {"line1400Borrower", "7183.81"}, {"line1400Seller", "18108.91"}, {"line103", "7183.81"}, {"line502", "18108.91"},
        {"Clabel8", "258434.18"}, {"Clabel10", "251250.37"}, {"line301", "258434.18"}, {"line601", "251250.37"},
        {"line220", "210432.18"}, {"line520", "141997.87"}, {"line302", "210432.18"}, {"line602", "141997.87"},
        {"line303b", "48002.00"}, {"line300", "48002.00"}, {"line303a", "1"}, {"line303realvalue", "48002.00"},
        {"line603b", "109252.50"}, {"line600", "109252.50"}, {"line603a", "1"}, {"line603realvalue", "109252.50"},
        {"agentName", "Acme Title"},
    }, "after opening");

    // A new sales price: commission, deed stamps and every total follow.
    type("line101", "260000");
    expectTexts({
        {"line401", "260000"}, {"line700price", "260000"}, {"line700PercentEqual", "15600.00"},
        {"line701dollar", "9360.00"}, {"line702dollar", "6240.00"}, {"line703Seller", "15000"},
        {"line1203Deed", "260.00"}, {"line1203Mortgage", "600.00"}, {"line1203Borrower", "730"}, {"line1203Seller", "130"},
        {"line1400Borrower", "7188.81"}, {"line1400Seller", "18113.91"},
        {"Clabel8", "268439.18"}, {"Clabel10", "261250.37"}, {"line520", "142002.87"},
        {"line303b", "58007.00"}, {"line603b", "119247.50"},
    }, "after a new price");
}

// The record lists fields whose text a calculation really altered, leaving out those it read,
// wrote unchanged, or that the agent typed.
TEST_F(TotalsTest, WrittenFieldsAreThoseTheCalculationsChanged)
{
    load({{"line1101Borrower", "10"}});
    model.recalcAll();
    // Taking the record also empties it, which the check after the second compMatrix relies on.
    QStringList written = model.takeWrittenFields();
    EXPECT_TRUE(written.contains("line1400Borrower"));
    EXPECT_TRUE(written.contains("line1003Borrower")) << "normalised from blank";
    EXPECT_FALSE(written.contains("line1101Borrower")) << "read, not written";
    EXPECT_FALSE(written.contains("agentName")) << "empty stays empty";
    // A set drops duplicates, so equal sizes prove that no field is listed twice, even if several
    // calculations wrote it.
    EXPECT_EQ(written.size(), QSet<QString>(written.begin(), written.end()).size());

    // Running the totals again changes nothing, so nothing is recorded.
    model.compMatrix();
    EXPECT_TRUE(model.takeWrittenFields().isEmpty());

    // The new amount moves the Borrower total from 10.00 to 12.00, so the total is recorded again
    // while the box typed into is not.
    type("line1101Borrower", "12");
    written = model.takeWrittenFields();
    EXPECT_TRUE(written.contains("line1400Borrower"));
    EXPECT_FALSE(written.contains("line1101Borrower")) << "the agent's own text";
}

// Calls the hooks singly, without the full sequence of type(), to show which boxes each one reacts
// to.
TEST_F(TotalsTest, HookEntryPoints)
{
    load({{"line101", "12-"}});
    // A changed amount box returns its colours at once; the unfinished "12-" scores 1, where a
    // plain word further down scores 2.
    EXPECT_EQ(model.fieldChanged("line101"), NumberCheck::coloursForScore(1));
    model.setText("line1104", "Binder");
    EXPECT_EQ(model.fieldChanged("line1104"), NumberCheck::coloursForScore(2)) << "title description boxes are checked";
    EXPECT_FALSE(model.fieldChanged("line1007").has_value()) << "other description boxes are not";
    EXPECT_FALSE(model.fieldChanged("line700PercentEqual").has_value());

    // The choices in line303a and line603a mirror each other: changing either one copies its value
    // to the other.
    model.setText("line303a", "1");
    model.fieldChanged("line303a");
    EXPECT_EQ(t("line603a"), "1");
    model.setText("line603a", "2");
    model.fieldChanged("line603a");
    EXPECT_EQ(t("line303a"), "2");

    // Leaving a field without a leave hook runs nothing; an amount box runs the totals.
    int before = model.compMatrixRuns();
    model.fieldLeft("line1007");
    model.fieldLeft("line106to");
    model.fieldLeft("line703");
    EXPECT_EQ(model.compMatrixRuns(), before);
    for (const char *n : {"lineH", "Line1", "line1007Borrower", "Line1301Borrower", "line502", "line1206Seller"}) {
        // The count is taken afresh for each box, because the boxes before it have already raised
        // it.
        before = model.compMatrixRuns();
        model.fieldLeft(q(n));
        EXPECT_GT(model.compMatrixRuns(), before) << n;
    }

    // Gaining the focus remembers the text only for the boxes whose hooks say so.
    model.setText("line202", "5");
    model.setText("line803Borrower", "6");
    model.fieldFocused("line202");
    model.fieldFocused("line803Borrower");
    // Only line202 remembers its text on focus; line803Borrower yields an empty string although it
    // holds "6".
    EXPECT_EQ(model.fields().remembered("line202"), "5");
    EXPECT_EQ(model.fields().remembered("line803Borrower"), "");
}

// The model keeps no copy of the settings: a change has no effect until a calculation runs, and
// then applies in full.
TEST_F(TotalsTest, SettingsAreReadAtEveryCalculation)
{
    settings().autoHazard = "T";
    settings().line1001BorrowerPercentage = "50";
    settings().line1001SellerPercentage = "50";
    load({{"line1001", "2"}, {"line1001months", "50"}});
    // Leaving the box is enough to run the line: 2 times 50 is 100, divided evenly.
    model.fieldLeft("line1001");
    expectTexts({{"line1001Borrower", "50.00"}, {"line1001Seller", "50.00"}});

    // New settings recalculate nothing by themselves.
    model.takeWrittenFields();
    settings().line1001BorrowerPercentage = "70";
    settings().line1001SellerPercentage = "30";
    EXPECT_TRUE(model.takeWrittenFields().isEmpty());
    expectTexts({{"line1001Borrower", "50.00"}});

    // The next calculation takes them.
    type("line1001months", "60");
    // 2 times 60 is 120, of which 70 percent is 84.00 and 30 percent 36.00.
    expectTexts({{"line1001Borrower", "84.00"}, {"line1001Seller", "36.00"}});
    // The source counts its reads, so a rise shows that the calculation asked for the settings
    // again.
    const int reads = source.reads();
    model.autoCalcHazard("none");
    EXPECT_GT(source.reads(), reads);

    // With the switch off, the new 3 is ignored. A calculation would have given 180, or 126.00 and
    // 54.00, but the earlier amounts stay.
    settings().autoHazard = "F";
    type("line1001", "3");
    expectTexts({{"line1001Borrower", "84.00"}, {"line1001Seller", "36.00"}}) ;
}

TEST_F(TotalsTest, OpeningNormalisesSwitchedOffLinesAndLeavesFailedChecksAlone)
{
    settings().autoHazard = "T";
    load({{"line1001Borrower", "12"}, {"line1002Borrower", "7"}});
    model.recalcAll();
    expectTexts({{"line1001Borrower", "12"}, {"line1001Seller", ""}, {"line1002Borrower", "7.00"}, {"line1002Seller", "0.00"}});
}

} // namespace
} // namespace karvo::stmtmodel::test

namespace karvo::stmtmodel::test {
namespace {

// The filled date has a two-digit year; a date already present keeps its own form, here with four
// digits.
TEST_F(TotalsTest, TodaysDateFillsOnlyAnEmptyLineI)
{
    load({});
    model.fillSettlementDate(QDate(2026, 3, 7));
    EXPECT_EQ(t("linei"), "03/07/26");
    load({{"linei", "12/01/2025"}});
    model.fillSettlementDate(QDate(2026, 3, 7));
    EXPECT_EQ(t("linei"), "12/01/2025");
}

// Has one string member for each of the 37 settings, named as fromGlobals reads them, plus cwd,
// which no check uses. It is unrelated to CalcSettings by type, so the member names are what must
// match.
struct FakeGlobals {
    QString autoCommission = "T", line701percentage = "60", line702percentage = "40";
    QString autoInterest, line901BorrowerPercentage, line901SellerPercentage;
    QString autoHazard, line1001BorrowerPercentage, line1001SellerPercentage;
    QString autoMortgage, line1002BorrowerPercentage, line1002SellerPercentage;
    QString autoCityTax, line1003BorrowerPercentage, line1003SellerPercentage;
    QString autoCountyTax, line1004BorrowerPercentage, line1004SellerPercentage;
    QString autoAssessments, line1005BorrowerPercentage, line1005SellerPercentage;
    QString autoLine1006, line1006BorrowerPercentage, line1006SellerPercentage;
    QString autoRecordingFees, recordingFeesMethod = "1", line1201BorrowerPercentage, line1201SellerPercentage;
    QString autoCityCountyStamps, line1202BorrowerPercentage, line1202SellerPercentage;
    QString autoStateStampsDeeds, autoStateStampsMortgage;
    QString line1203deedBorrowerPercentage, line1203deedSellerPercentage;
    QString line1203mortgageBorrowerPercentage = "100", line1203mortgageSellerPercentage;
    QString cwd = "/somewhere";
};

// Both sources must fill the same settings, though the keys are not spelt like the global names:
// line702percentage comes from line701sellerSpinner.
TEST(CalcSettingsTest, ComeFromTheGlobalsOrFromTheirKeys)
{
    const CalcSettings g = CalcSettings::fromGlobals(FakeGlobals());
    EXPECT_EQ(g.autoCommission, "T");
    EXPECT_EQ(g.line702percentage, "40");
    EXPECT_EQ(g.recordingFeesMethod, "1");
    EXPECT_EQ(g.line1203mortgageBorrowerPercentage, "100");

    ASSERT_EQ(CalcSettings::entries().size(), 37u);
    QSet<QString> keys;
    for (const CalcSettings::Entry &e : CalcSettings::entries())
        keys.insert(QString::fromLatin1(e.key));
    // Two settings sharing a key would always receive the same value, so the keys have to be
    // distinct.
    EXPECT_EQ(keys.size(), 37);
    // The lookup answers two keys and returns an empty string for the others, which is what a
    // setting without a stored value ends up with.
    const CalcSettings k = CalcSettings::fromKeys([](const QString &key) {
        if (key == "line701sellerSpinner")
            return QString("35");
        if (key == "line1203MortgageEnabledCheckbox")
            return QString("T");
        return QString();
    });
    EXPECT_EQ(k.line702percentage, "35");
    EXPECT_EQ(k.autoStateStampsMortgage, "T");
    EXPECT_EQ(k.autoStateStampsDeeds, "");
    CalcSettings m;
    // byGlobalName returns a pointer into the object itself, so writing through it changes the
    // setting. An unknown name gives null, hence the check before the write.
    ASSERT_NE(m.byGlobalName("line1201SellerPercentage"), nullptr);
    *m.byGlobalName("line1201SellerPercentage") = "25";
    EXPECT_EQ(m.line1201SellerPercentage, "25");
    EXPECT_EQ(m.byGlobalName("nothing"), nullptr);
}

} // namespace
} // namespace karvo::stmtmodel::test
