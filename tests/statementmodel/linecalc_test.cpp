// The line calculations of the charges: commission, interest, reserves, recording fees, city/county
// stamps and a new sales price, each with its switch on and off, its check, nouns and triggers.
#include "modelfixture.h"

namespace karvo::stmtmodel::test {
namespace {

using Settings = std::function<void(CalcSettings &)>;

// One row of a table for run(): settings and start texts, the box that is left, and the texts
// expected afterwards. The struct owns none of its C strings, so names built at run time must live
// until run() returns.
struct CalcCase {
    const char *what;
    // May be empty, which leaves a default CalcSettings with the line's switch off.
    Settings settings;
    Texts start;
    const char *leave;
    Texts expected;
    // Whether leaving the box must run the totals. A failed check expects false; a noun or a
    // switch that is off still expects true.
    bool totals;
};

class LineCalcTest : public ModelFixture
{
protected:
    // Plays each row from a fresh state: default settings, then the row's own, then load(), and
    // only then is the box left. The settings have to be in place before load() and fieldLeft().
    void run(const std::vector<CalcCase> &cases)
    {
        for (const CalcCase &c : cases) {
            // Without this reset a switch turned on by one row would stay on for the rows after
            // it.
            source.settings() = CalcSettings();
            // Calling an empty std::function throws, so rows that pass nullptr must skip this.
            if (c.settings)
                c.settings(source.settings());
            load(c.start);
            // Read after load(), so that only runs caused by leaving the box count.
            const int before = model.compMatrixRuns();
            model.fieldLeft(q(c.leave));
            expectTexts(c.expected, c.what);
            // Compares only whether the counter moved, not by how much, so a routine may run the
            // totals more than once.
            EXPECT_EQ(model.compMatrixRuns() > before, c.totals) << c.what;
        }
    }
};

// Kept outside the tests because the trigger and sales price tests use it too. A price of 200 at 6
// gives a total of 12.00, hence 6.00 in each column.
const Settings commission5050 = [](CalcSettings &s) {
    s.autoCommission = "T";
    s.line701percentage = "50";
    s.line702percentage = "50";
};

// A rate of 1 or more is a percentage and a smaller one a fraction: 6 and 0.06 both give 12.00 on
// a price of 200, 1 gives 2.00, but 0.5 gives 100.00. A rate of zero or a blank price fails the
// check, and the boxes are then left exactly as they were, not even normalised.
TEST_F(LineCalcTest, Commission)
{
    // Leaving a column keeps its amount and gives the other the rest: 12 - 10 = 2. Leaving an
    // input keeps a division whose sum is within half a cent of the total: 200.10 at 6 is 12.006,
    // so 7.00 + 5.01 = 12.01 survives, while 7.00 + 5.00 = 12.00 is off by 0.006 and is split
    // anew. Shares need not add up to 100: 60 and 60 of a total of 100 write 60.00 twice.
    run({
        {"price 200 at 6", commission5050, {{"line700price", "200"}, {"line700at", "6"}}, "line700price",
         {{"line701dollar", "6.00"}, {"line702dollar", "6.00"}, {"line700PercentEqual", "12.00"}}, true},
        {"rate as a fraction", commission5050, {{"line700price", "200"}, {"line700at", "0.06"}}, "line700at",
         {{"line701dollar", "6.00"}, {"line702dollar", "6.00"}, {"line700PercentEqual", "12.00"}}, true},
        {"rate 1 is one percent", commission5050, {{"line700price", "200"}, {"line700at", "1"}}, "line700at",
         {{"line701dollar", "1.00"}, {"line702dollar", "1.00"}, {"line700PercentEqual", "2.00"}}, true},
        {"rate 0.5 is fifty percent", commission5050, {{"line700price", "200"}, {"line700at", "0.5"}}, "line700at",
         {{"line701dollar", "50.00"}, {"line702dollar", "50.00"}, {"line700PercentEqual", "100.00"}}, true},
        {"rate 0 fails the check", commission5050, {{"line700price", "200"}, {"line700at", "0"}, {"line701dollar", "3"}},
         "line700at", {{"line701dollar", "3"}, {"line702dollar", ""}, {"line700PercentEqual", ""}}, false},
        {"blank price fails the check", commission5050, {{"line700at", "6"}}, "line700price",
         {{"line701dollar", ""}, {"line700PercentEqual", ""}}, false},
        {"first column typed", commission5050,
         {{"line700price", "200"}, {"line700at", "6"}, {"line701dollar", "10"}, {"line702dollar", "6.00"}},
         "line701dollar", {{"line701dollar", "10.00"}, {"line702dollar", "2.00"}}, true},
        {"second column typed, first blank", commission5050,
         {{"line700price", "200"}, {"line700at", "6"}, {"line702dollar", "4"}}, "line702dollar",
         {{"line701dollar", "8.00"}, {"line702dollar", "4.00"}}, true},
        {"a column holding 0 moves the whole total", commission5050,
         {{"line700price", "200"}, {"line700at", "6"}, {"line701dollar", "0"}, {"line702dollar", "6.00"}},
         "line701dollar", {{"line701dollar", "0.00"}, {"line702dollar", "12.00"}}, true},
        {"shares 60 and 60 are applied each on its own",
         [](CalcSettings &s) { s.autoCommission = "T"; s.line701percentage = "60"; s.line702percentage = "60"; },
         {{"line700price", "1000"}, {"line700at", "10"}}, "line700price",
         {{"line701dollar", "60.00"}, {"line702dollar", "60.00"}}, true},
        {"division within half a cent of the total survives", commission5050,
         {{"line700price", "200.10"}, {"line700at", "6"}, {"line701dollar", "7.00"}, {"line702dollar", "5.01"}},
         "line700at", {{"line701dollar", "7.00"}, {"line702dollar", "5.01"}, {"line700PercentEqual", "12.01"}}, true},
        {"division off by more than half a cent is redone", commission5050,
         {{"line700price", "200.10"}, {"line700at", "6"}, {"line701dollar", "7.00"}, {"line702dollar", "5.00"}},
         "line700at", {{"line701dollar", "6.00"}, {"line702dollar", "6.00"}}, true},
        {"switched off only normalises", nullptr,
         {{"line700price", "200"}, {"line700at", "6"}, {"line701dollar", "7"}, {"line700PercentEqual", "1,250.00"}},
         "line700price", {{"line701dollar", "7.00"}, {"line702dollar", "0.00"}, {"line700PercentEqual", "1250.00"}}, true},
        {"switch text other than T is off", [](CalcSettings &s) { s.autoCommission = "t"; },
         {{"line700price", "200"}, {"line700at", "6"}}, "line700price",
         {{"line701dollar", "0.00"}, {"line700PercentEqual", "0.00"}}, true},
        {"a noun stops the calculation but not the totals", commission5050,
         {{"line700price", "200"}, {"line700at", "6"}, {"line701dollar", " POC "}}, "line700price",
         {{"line701dollar", " POC "}, {"line702dollar", ""}, {"line700PercentEqual", ""}}, true},
    });
}

// The amount is the difference between the dates in days times the amount per day: 05/01 to 05/31
// is 30 days, and 02/01 to 03/01 in 2004 is 29, so 29 * 1.5 = 43.50. The start must lie before the
// end, and the amount per day may be negative but not zero.
TEST_F(LineCalcTest, Interest)
{
    // The seller share is 0, so a successful run writes "0.00" there. A seller column that stays
    // blank therefore means that nothing was calculated.
    const Settings on = [](CalcSettings &s) {
        s.autoInterest = "T";
        s.line901BorrowerPercentage = "100";
        s.line901SellerPercentage = "0";
    };
    // Dates need two digits for month and day, so 2/29/2004 is refused although that day exists,
    // and 02/30/2004 is refused because it does not. A refused date leaves a typed "5" as it is.
    // With the switch off the dates are not looked at: the row without any still normalises and
    // runs the totals.
    run({
        {"a month at 10 a day", on,
         {{"line901StartDate", "05/01/2003"}, {"line901EndingDate", "05/31/2003"}, {"line901DollarsPerday", "10"}},
         "line901DollarsPerday", {{"line901Borrower", "300.00"}, {"line901Seller", "0.00"}}, true},
        {"two-digit years", on,
         {{"line901StartDate", "05/01/03"}, {"line901EndingDate", "05/31/03"}, {"line901DollarsPerday", "10"}},
         "line901DollarsPerday", {{"line901Borrower", "300.00"}}, true},
        {"across a leap day", on,
         {{"line901StartDate", "02/01/2004"}, {"line901EndingDate", "03/01/2004"}, {"line901DollarsPerday", "1.5"}},
         "line901Borrower", {{"line901Borrower", "43.50"}, {"line901Seller", "0.00"}}, true},
        {"a negative amount per day passes", on,
         {{"line901StartDate", "05/01/2003"}, {"line901EndingDate", "05/31/2003"}, {"line901DollarsPerday", "-10"}},
         "line901DollarsPerday", {{"line901Borrower", "-300.00"}}, true},
        {"equal dates fail", on,
         {{"line901StartDate", "05/01/2003"}, {"line901EndingDate", "05/01/2003"}, {"line901DollarsPerday", "10"}},
         "line901DollarsPerday", {{"line901Borrower", ""}, {"line901Seller", ""}}, false},
        {"start after end fails", on,
         {{"line901StartDate", "06/01/2003"}, {"line901EndingDate", "05/01/2003"}, {"line901DollarsPerday", "10"}},
         "line901DollarsPerday", {{"line901Borrower", ""}}, false},
        {"amount per day 0 fails", on,
         {{"line901StartDate", "05/01/2003"}, {"line901EndingDate", "05/31/2003"}, {"line901DollarsPerday", "0"}},
         "line901DollarsPerday", {{"line901Borrower", ""}}, false},
        {"an empty start date is not used", on,
         {{"line901EndingDate", "05/31/2003"}, {"line901DollarsPerday", "10"}, {"line901Borrower", "5"}},
         "line901DollarsPerday", {{"line901Borrower", "5"}}, false},
        {"an invalid date is not used", on,
         {{"line901StartDate", "2/29/2004"}, {"line901EndingDate", "03/31/2004"}, {"line901DollarsPerday", "10"}},
         "line901DollarsPerday", {{"line901Borrower", ""}}, false},
        {"no real date is not used", on,
         {{"line901StartDate", "02/30/2004"}, {"line901EndingDate", "03/31/2004"}, {"line901DollarsPerday", "10"}},
         "line901DollarsPerday", {{"line901Borrower", ""}}, false},
        {"switched off only normalises", nullptr,
         {{"line901DollarsPerday", "10"}, {"line901Borrower", "7"}}, "line901Borrower",
         {{"line901Borrower", "7.00"}, {"line901Seller", "0.00"}}, true},
        {"a noun stops it", on,
         {{"line901StartDate", "05/01/2003"}, {"line901EndingDate", "05/31/2003"}, {"line901DollarsPerday", "10"},
          {"line901Seller", "Waived"}},
         "line901DollarsPerday", {{"line901Borrower", ""}, {"line901Seller", "Waived"}}, true},
        {"leaving a date box runs nothing", on,
         {{"line901StartDate", "05/01/2003"}, {"line901EndingDate", "05/31/2003"}, {"line901DollarsPerday", "10"}},
         "line901StartDate", {{"line901Borrower", ""}}, false},
    });
}

// Describes one reserve line through pointers to members of CalcSettings, so that a single set of
// cases can drive all the lines in kReserves.
struct ReserveLine {
    // The box names are built from this number, so it must match the settings in the same row.
    int line;
    // The text that switches the line's calculation on when it is "T".
    QString CalcSettings::*sw;
    QString CalcSettings::*bShare;
    QString CalcSettings::*sShare;
};

// The switches have names of their own while the shares carry the line number; a row that paired
// the wrong ones would test one line with another's switch.
const ReserveLine kReserves[] = {
    {1001, &CalcSettings::autoHazard, &CalcSettings::line1001BorrowerPercentage, &CalcSettings::line1001SellerPercentage},
    {1002, &CalcSettings::autoMortgage, &CalcSettings::line1002BorrowerPercentage, &CalcSettings::line1002SellerPercentage},
    {1003, &CalcSettings::autoCityTax, &CalcSettings::line1003BorrowerPercentage, &CalcSettings::line1003SellerPercentage},
    {1004, &CalcSettings::autoCountyTax, &CalcSettings::line1004BorrowerPercentage, &CalcSettings::line1004SellerPercentage},
    {1005, &CalcSettings::autoAssessments, &CalcSettings::line1005BorrowerPercentage, &CalcSettings::line1005SellerPercentage},
    {1006, &CalcSettings::autoLine1006, &CalcSettings::line1006BorrowerPercentage, &CalcSettings::line1006SellerPercentage},
};

TEST_F(LineCalcTest, ReservesOfEveryLine)
{
    for (const ReserveLine &r : kReserves) {
        const std::string n = std::to_string(r.line);
        // The names mislead: the box "line1001" holds the number of months, and "line1001months"
        // holds the amount per month.
        const std::string months = "line" + n, perMonth = months + "months", b = months + "Borrower",
                          s = months + "Seller";
        // The names must outlive the cases.
        const char *M = months.c_str(), *P = perMonth.c_str(), *B = b.c_str(), *S = s.c_str();
        // Capturing r by reference is fine here, since it refers to an element of the static table
        // and the function is used only within this pass.
        const Settings on = [&r](CalcSettings &cs) {
            cs.*r.sw = "T";
            cs.*r.bShare = "50";
            cs.*r.sShare = "50";
        };
        // Another line's switch must not switch this one on.
        const Settings otherOn = [&r](CalcSettings &cs) {
            for (const ReserveLine &o : kReserves) {
                if (o.line != r.line) {
                    cs.*o.sw = "T";
                    cs.*o.bShare = "50";
                    cs.*o.sShare = "50";
                }
            }
        };
        // The case labels are the same for every line, so the number is needed to tell which line
        // a failure belongs to.
        SCOPED_TRACE(n);
        // Rounding comes after the split: 3 * 33.333 = 99.999, and half of it is written as 50.00.
        // Reading "1,25" stops at the misplaced comma, so the first column counts as 1 and the
        // other gets 150 - 1 = 149.00. If the box just left is blank there is no amount to keep,
        // and the shares decide: 2 * 50 is split into 50.00 and 50.00, and the 30 in the other
        // column is lost.
        run({
            {"3 months at 33.333", on, {{M, "3"}, {P, "33.333"}}, P, {{B, "50.00"}, {S, "50.00"}}, true},
            {"thousands separator in the first column", on, {{M, "3"}, {P, "500"}, {B, "1,000.00"}}, B,
             {{B, "1000.00"}, {S, "500.00"}}, true},
            {"a comma out of place reads up to it", on, {{M, "3"}, {P, "50"}, {B, "1,25"}}, B,
             {{B, "1.00"}, {S, "149.00"}}, true},
            {"seller holding 0 gets nothing", on, {{M, "3"}, {P, "50"}, {B, "75.00"}, {S, "0"}}, S,
             {{B, "150.00"}, {S, "0.00"}}, true},
            {"blank trigger box falls to the shares", on, {{M, "2"}, {P, "50"}, {S, "30"}}, B,
             {{B, "50.00"}, {S, "50.00"}}, true},
            {"no months fails the check", on, {{P, "50"}, {B, "x"}}, M, {{B, "x"}, {S, ""}}, false},
            {"negative amount per month fails", on, {{M, "3"}, {P, "-50"}}, P, {{B, ""}}, false},
            {"switched off only normalises", otherOn, {{M, "3"}, {P, "50"}, {B, "7"}}, B, {{B, "7.00"}, {S, "0.00"}}, true},
            {"a noun in the months box stops it", on, {{M, "N/A"}, {P, "50"}}, P, {{B, ""}, {S, ""}}, true},
        });
    }
}

// Blank fees count as zero here and fail no check, so leaving a box with nothing filled in still
// writes 0.00 twice and runs the totals.
TEST_F(LineCalcTest, RecordingFees)
{
    // Method "1" gives the deed and mortgage fees to the borrower, 10 + 20 = 30, and the release
    // fee of 5 to the seller. The shares of 50 are set to show that this method ignores them.
    const Settings standard = [](CalcSettings &s) {
        s.autoRecordingFees = "T";
        s.recordingFeesMethod = "1";
        s.line1201BorrowerPercentage = "50";
        s.line1201SellerPercentage = "50";
    };
    // Method "2" adds up all three fees and applies the shares: half of 35 is 17.50.
    const Settings byShares = [](CalcSettings &s) {
        s.autoRecordingFees = "T";
        s.recordingFeesMethod = "2";
        s.line1201BorrowerPercentage = "50";
        s.line1201SellerPercentage = "50";
    };
    const Texts fees = {{"line1201Deed", "10"}, {"line1201Mortgage", "20"}, {"line1201Release", "5"}};
    // Adds column texts to a copy of the fees, leaving the shared list unchanged for the other
    // rows.
    auto with = [&fees](Texts more) {
        Texts t = fees;
        t.insert(t.end(), more.begin(), more.end());
        return t;
    };
    // The total may be zero, so 5 typed into one column puts -5.00 into the other. A division that
    // already adds up to the total is kept even if the method would divide differently: 35 and 0
    // stay, although method "1" would write 30 and 5.
    run({
        {"standard method", standard, fees, "line1201Deed", {{"line1201Borrower", "30.00"}, {"line1201Seller", "5.00"}}, true},
        {"method with trailing blank is standard", [&](CalcSettings &s) { standard(s); s.recordingFeesMethod = "1 "; },
         fees, "line1201Release", {{"line1201Borrower", "30.00"}, {"line1201Seller", "5.00"}}, true},
        {"percentage method", byShares, fees, "line1201Mortgage",
         {{"line1201Borrower", "17.50"}, {"line1201Seller", "17.50"}}, true},
        {"all blank computes zeros", standard, {}, "line1201Deed", {{"line1201Borrower", "0.00"}, {"line1201Seller", "0.00"}}, true},
        {"an amount typed into one column moves its negative", standard,
         {{"line1201Borrower", "5"}, {"line1201Seller", "0.00"}}, "line1201Borrower",
         {{"line1201Borrower", "5.00"}, {"line1201Seller", "-5.00"}}, true},
        {"seller column typed", standard, with({{"line1201Seller", "10"}}), "line1201Seller",
         {{"line1201Borrower", "25.00"}, {"line1201Seller", "10.00"}}, true},
        {"an equal sum keeps the division", standard, with({{"line1201Borrower", "35"}, {"line1201Seller", "0"}}),
         "line1201Deed", {{"line1201Borrower", "35.00"}, {"line1201Seller", "0.00"}}, true},
        {"switched off only normalises", nullptr, with({{"line1201Borrower", "7"}}), "line1201Deed",
         {{"line1201Borrower", "7.00"}, {"line1201Seller", "0.00"}}, true},
        {"a noun stops it", standard, with({{"line1201Release", "POC"}}), "line1201Deed",
         {{"line1201Borrower", ""}, {"line1201Seller", ""}}, true},
    });
}

// Unlike the recording fees, this line needs both inputs: a deed amount without a mortgage amount
// fails the check and leaves the columns blank.
TEST_F(LineCalcTest, CityCountyStamps)
{
    const Settings on = [](CalcSettings &s) {
        s.autoCityCountyStamps = "T";
        s.line1202BorrowerPercentage = "50";
        s.line1202SellerPercentage = "50";
    };
    // Deed and mortgage are added before the split: 10 + 20 = 30 gives 15.00 each, and 20 typed
    // for the seller leaves 10.00. In the switched-off row the mortgage is blank as well, yet the
    // columns are normalised, so the switch is looked at before the check.
    run({
        {"deed and mortgage", on, {{"line1202Deed", "10"}, {"line1202Mortgage", "20"}}, "line1202Deed",
         {{"line1202Borrower", "15.00"}, {"line1202Seller", "15.00"}}, true},
        {"seller typed", on, {{"line1202Deed", "10"}, {"line1202Mortgage", "20"}, {"line1202Seller", "20"}},
         "line1202Seller", {{"line1202Borrower", "10.00"}, {"line1202Seller", "20.00"}}, true},
        {"deed only is not calculated", on, {{"line1202Deed", "10"}}, "line1202Deed",
         {{"line1202Borrower", ""}, {"line1202Seller", ""}}, false},
        {"switched off only normalises", nullptr, {{"line1202Deed", "10"}, {"line1202Seller", "3.5"}}, "line1202Deed",
         {{"line1202Borrower", "0.00"}, {"line1202Seller", "3.50"}}, true},
        {"a noun stops it", on, {{"line1202Deed", "10"}, {"line1202Mortgage", "20"}, {"line1202Borrower", "Waived"}},
         "line1202Mortgage", {{"line1202Borrower", "Waived"}, {"line1202Seller", ""}}, true},
    });
}

TEST_F(LineCalcTest, TriggersMatchInAnyLetterCase)
{
    // This test does not go through run(), so it sets up its own settings, with two lines switched
    // on at once.
    settings() = CalcSettings();
    commission5050(settings());
    settings().autoHazard = "T";
    settings().line1001BorrowerPercentage = "50";
    settings().line1001SellerPercentage = "50";
    for (const char *trigger : {"line701dollar", "LINE701DOLLAR", "Line701Dollar"}) {
        load({{"line700price", "200"}, {"line700at", "6"}, {"line701dollar", "10"}, {"line702dollar", "6.00"}});
        // The routine is called directly so that the trigger arrives in exactly this spelling. If
        // it were not recognised, the typed 10 would not be kept and the second column would not
        // become 12 - 10 = 2.00.
        model.autoCalcCommission(q(trigger));
        expectTexts({{"line702dollar", "2.00"}}, trigger);
    }
    for (const char *trigger : {"line1001seller", "LINE1001SELLER", "line1001Seller"}) {
        load({{"line1001", "2"}, {"line1001months", "50"}, {"line1001Seller", "30"}});
        model.autoCalcHazard(q(trigger));
        // The total is 2 * 50 = 100, so the 30 typed for the seller leaves 70.00.
        expectTexts({{"line1001Borrower", "70.00"}}, trigger);
    }
    // "none" matches no box and runs no totals.
    load({{"line1001", "2"}, {"line1001months", "50"}, {"line1001Seller", "30"}});
    const int before = model.compMatrixRuns();
    model.autoCalcHazard("none");
    // With no column named, the 30 is not treated as typed: it does not add up to 100 with the
    // blank column, so the shares replace it.
    expectTexts({{"line1001Borrower", "50.00"}, {"line1001Seller", "50.00"}});
    EXPECT_EQ(model.compMatrixRuns(), before);
}

// Leaving line101 sets off a chain: the price is copied to line401 and line700price, line703 is
// copied to line703Seller, and then commission and state stamps are worked out from the new price.
TEST_F(LineCalcTest, NewSalesPrice)
{
    const Settings on = [](CalcSettings &s) {
        commission5050(s);
        s.autoStateStampsDeeds = "T";
    };
    // The 9, 1 and 2 are stale on purpose. They must give way to 5, 150.00 and 0.00, which shows
    // that the old texts were replaced and not added to.
    const Texts start = {{"line101", "150000"}, {"line703", "5"}, {"line703Seller", "9"}, {"line700at", "6"},
                         {"line1203Deed", "1"}, {"line1203Mortgage", "2"}};
    // A price of 150000 at 6 gives 9000.00, split into 4500.00 twice, and deed stamps of 1500 *
    // 0.10 = 150.00. The seller total is just the 5.00 of line703Seller; the commission columns
    // are not added to it. A noun in line101 stops only the copying of the price, so line703Seller
    // is still replaced. A noun in the mortgage stamp box keeps its place and stops the deed
    // stamps too.
    run({
        {"copies, clears and recomputes", on, start, "line101",
         {{"line401", "150000"}, {"line700price", "150000"}, {"line703Seller", "5"}, {"line700PercentEqual", "9000.00"},
          {"line701dollar", "4500.00"}, {"line702dollar", "4500.00"}, {"line1203Deed", "150.00"},
          {"line1203Mortgage", "0.00"}, {"line1400Seller", "5.00"}},
         true},
        {"a price that is a noun is not copied", on,
         {{"line101", "POC"}, {"line401", "1"}, {"line700price", "2"}, {"line703", "5"}, {"line703Seller", "9"}},
         "line101", {{"line401", "1"}, {"line700price", "2"}, {"line703Seller", "5"}}, true},
        {"a blank before the noun makes it no noun", on, {{"line101", " POC"}, {"line401", "1"}}, "line101",
         {{"line401", " POC"}, {"line700price", " POC"}}, true},
        {"boxes holding nouns are not cleared", on,
         {{"line101", "100"}, {"line703", "5"}, {"line703Seller", "N/A"}, {"line1203Mortgage", "Waived"}}, "line101",
         {{"line703Seller", "N/A"}, {"line1203Mortgage", "Waived"}, {"line1203Deed", ""}}, true},
    });
}

} // namespace
} // namespace karvo::stmtmodel::test

namespace karvo::stmtmodel::test {
namespace {

// Every routine that divides a total: the trigger names its first or second column in any letter case.
TEST_F(LineCalcTest, EveryColumnTriggerInAnyLetterCase)
{
    using Routine = void (StatementModel::*)(const QString &);
    // first and second name the line's two columns as the model spells them; the test derives the
    // other spellings from these.
    struct Case {
        Routine routine;
        Settings settings;
        Texts start;        // the line's inputs; the total is 100 in every case
        const char *first, *second;
    };
    // Builds settings that only turn a switch on. No shares are needed, because a typed column
    // takes its amount and the other gets the remainder. The inner function must copy sw, since
    // the parameter is gone by the time it runs.
    auto reserve = [](QString CalcSettings::*sw) { return [sw](CalcSettings &s) { s.*sw = "T"; }; };
    // Each set of inputs comes to 100, for example 10 days at 10, 4 months at 25, fees of 60 + 30
    // + 10, or 1 percent of 10000. The last two routines get no settings at all, as they calculate
    // without a switch.
    const Case cases[] = {
        {&StatementModel::autoCalcCommission, commission5050, {{"line700price", "1000"}, {"line700at", "10"}},
         "line701dollar", "line702dollar"},
        {&StatementModel::autoCalcInterest, [](CalcSettings &s) { s.autoInterest = "T"; },
         {{"line901StartDate", "05/01/2003"}, {"line901EndingDate", "05/11/2003"}, {"line901DollarsPerday", "10"}},
         "line901Borrower", "line901Seller"},
        {&StatementModel::autoCalcHazard, reserve(&CalcSettings::autoHazard), {{"line1001", "4"}, {"line1001months", "25"}},
         "line1001Borrower", "line1001Seller"},
        {&StatementModel::autoCalcMortgage, reserve(&CalcSettings::autoMortgage), {{"line1002", "4"}, {"line1002months", "25"}},
         "line1002Borrower", "line1002Seller"},
        {&StatementModel::autoCalcCityTax, reserve(&CalcSettings::autoCityTax), {{"line1003", "4"}, {"line1003months", "25"}},
         "line1003Borrower", "line1003Seller"},
        {&StatementModel::autoCalcCountyTax, reserve(&CalcSettings::autoCountyTax), {{"line1004", "4"}, {"line1004months", "25"}},
         "line1004Borrower", "line1004Seller"},
        {&StatementModel::autoCalcAssessments, reserve(&CalcSettings::autoAssessments),
         {{"line1005", "4"}, {"line1005months", "25"}}, "line1005Borrower", "line1005Seller"},
        {&StatementModel::autoCalcLine1006, reserve(&CalcSettings::autoLine1006), {{"line1006", "4"}, {"line1006months", "25"}},
         "line1006Borrower", "line1006Seller"},
        {&StatementModel::autoCalcRecordingFees, [](CalcSettings &s) { s.autoRecordingFees = "T"; s.recordingFeesMethod = "1"; },
         {{"line1201Deed", "60"}, {"line1201Mortgage", "30"}, {"line1201Release", "10"}}, "line1201Borrower", "line1201Seller"},
        {&StatementModel::autoCityCntyStamps, reserve(&CalcSettings::autoCityCountyStamps),
         {{"line1202Deed", "60"}, {"line1202Mortgage", "40"}}, "line1202Borrower", "line1202Seller"},
        {&StatementModel::calcLoanOriginationFee, nullptr, {{"line202", "10000"}, {"line801", "1"}},
         "line801Borrower", "line801Seller"},
        {&StatementModel::calcLoanDiscount, nullptr, {{"line202", "10000"}, {"line802", "1"}},
         "line802Borrower", "line802Seller"},
    };
    for (const Case &c : cases) {
        // Both directions are tried, since recognising the first column says nothing about the
        // second.
        for (bool typedFirst : {true, false}) {
            const QString box = q(typedFirst ? c.first : c.second);
            for (const QString &trigger : {box.toLower(), box.toUpper(), box}) {
                source.settings() = CalcSettings();
                if (c.settings)
                    c.settings(source.settings());
                load(c.start);
                // Done after load(), which would otherwise replace the typed amount with the start
                // texts.
                model.setText(box, "30");
                (model.*c.routine)(trigger);
                const char *other = typedFirst ? c.second : c.first;
                // 100 - 30 = 70 appears only if the trigger was recognised as the typed column.
                EXPECT_EQ(t(other), "70.00") << trigger.toStdString();
                // The typed column must survive with its amount, changed only to two decimals.
                EXPECT_EQ(model.text(box), "30.00") << trigger.toStdString();
            }
        }
    }
}

} // namespace
} // namespace karvo::stmtmodel::test
