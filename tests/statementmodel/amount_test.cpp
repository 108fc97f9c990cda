// Reading box texts as amounts and writing the two-decimal and whole-unit texts.
#include "statement/model/amount.h"

#include <gtest/gtest.h>

namespace karvo::stmtmodel {
namespace {

// Feeds texts through Amount::read and compares what comes out again as text, so reading,
// arithmetic and rounding are checked together on exact decimal figures. The tables hold an input
// beside its expected output, and a failure names the input. The later tests build their operands
// with the same helper, which keeps binary floating point out of the expected values as well. No
// state is shared, so the tests can run in any order.
Amount a(const char *s) { return Amount::read(QString::fromUtf8(s)); }

TEST(AmountTest, ReadsTheNumberAtTheStartOfTheText)
{
    // Leading blanks are skipped, then a sign, digits and one decimal point are taken, and the
    // first character that does not fit ends the number: "1.2.3" gives 1.20 and "2E5" gives 2.00.
    // A sign must touch its number, so "- 5" is zero, as is a text without a leading number.
    struct Case { const char *text; const char *twoDecimals; };
    const Case cases[] = {
        {"", "0.00"},          {"1,250.00", "1250.00"}, {"12 apples", "12.00"}, {"12apples", "12.00"},
        {"POC", "0.00"},       {"-3", "-3.00"},      {".5", "0.50"},         {"1.2.3", "1.20"},
        {"   42", "42.00"},    {"+7", "7.00"},       {"-", "0.00"},          {".", "0.00"},
        {"5.", "5.00"},        {"-.5", "-0.50"},     {"$5", "0.00"},         {"2E5", "2.00"},
        {"12 34", "12.00"},    {"007.10", "7.10"},   {"- 5", "0.00"},        {"0.0000000000000000004", "0.00"},
        {"123456789012.345", "123456789012.35"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(a(c.text).toTwoDecimalText().toStdString(), c.twoDecimals) << "text \"" << c.text << "\"";
}

TEST(AmountTest, ThousandsSeparatorsInTheirPlacesAreReadPast)
{
    // The first group has one to three digits and no leading zero, and each comma is followed by
    // exactly three digits. One misplaced comma later in the text cancels the rule for the whole
    // of it: "1,250 and 3,5" stops at the first comma and gives 1.00, while "1,250 apples" gives
    // 1250.00.
    struct Case { const char *text; const char *twoDecimals; };
    const Case cases[] = {
        // in their places: the number without them
        {"1,250.00", "1250.00"},   {"250,000", "250000.00"}, {"1,234,567.89", "1234567.89"},
        {"-1,250", "-1250.00"},    {"+12,000.5", "12000.50"}, {"  999,999", "999999.00"},
        {"1,250 apples", "1250.00"}, {"1,250.", "1250.00"},
        // anywhere else: read up to the comma, as without the rule
        {"1,25", "1.00"},          {"12,50", "12.00"},       {"1,2500", "1.00"},     {"1234,567", "1234.00"},
        {"0,250", "0.00"},         {",250", "0.00"},         {"1,,250", "1.00"},     {"1,250,", "1.00"},
        {"1,250.00,5", "1.00"},    {"1,250.5,000", "1.00"},  {"1.250,00", "1.25"},   {"1,250 and 3,5", "1.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(a(c.text).toTwoDecimalText().toStdString(), c.twoDecimals) << "text \"" << c.text << "\"";
}

TEST(AmountTest, RoundsHalvesAwayFromZeroOnTheDecimalValue)
{
    // The whole units are rounded from the value itself, not from its two-decimal text:
    // 0.4999999999999999999 shows as 0.50 but as 0 whole units, where rounding 0.50 would give 1.
    // A result of zero carries no minus sign, so -0.004 becomes 0.00.
    struct Case { const char *value; const char *twoDecimals; const char *whole; };
    const Case cases[] = {
        {"0", "0.00", "0"},           {"125", "125.00", "125"},     {"-12.5", "-12.50", "-13"},
        {"0.5", "0.50", "1"},         {"1.005", "1.01", "1"},       {"2.675", "2.68", "3"},
        {"0.125", "0.13", "0"},       {"-0.125", "-0.13", "0"},     {"-1.005", "-1.01", "-1"},
        {"-2.675", "-2.68", "-3"},    {"-0.004", "0.00", "0"},      {"-0.005", "-0.01", "0"},
        {"0.00499999", "0.00", "0"},  {"99.995", "100.00", "100"},  {"75.5", "75.50", "76"},
        {"75.05", "75.05", "75"},     {"-0.5", "-0.50", "-1"},      {"-0.49", "-0.49", "0"},
        {"1.0049999999999999", "1.00", "1"},
        // more decimals than are kept must not tip the rounding
        {"1.0049999999999999999", "1.00", "1"}, {"2.6749999999999999999", "2.67", "3"},
        {"0.4999999999999999999", "0.50", "0"}, {"-0.4999999999999999999", "-0.50", "0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(a(c.value).toTwoDecimalText().toStdString(), c.twoDecimals) << c.value;
        EXPECT_EQ(a(c.value).toWholeUnitText().toStdString(), c.whole) << c.value;
    }
}

TEST(AmountTest, ArithmeticIsExactInDecimals)
{
    // Binary floating point gets each of these wrong at the half cent.
    EXPECT_EQ((a("1.1") * a("3")).toTwoDecimalText(), "3.30");
    // percentOf multiplies the two amounts and divides by 100, and the rounding waits until the
    // text is written: 33.333 times 50 over 100 is 16.6665, hence 16.67.
    EXPECT_EQ(a("33.333").percentOf(a("50")).toTwoDecimalText(), "16.67"); // 16.6665
    EXPECT_EQ((a("33.333") * a("3")).percentOf(a("50")).toTwoDecimalText(), "50.00"); // 49.9995
    EXPECT_EQ(a("150.10").percentOf(a("50")).toWholeUnitText(), "75");
    EXPECT_EQ(a("0.1") + a("0.2"), a("0.3"));
    EXPECT_EQ((a("12345678901234.56") * a("1.5")).toTwoDecimalText(), "18518518351851.84");
    EXPECT_EQ((a("-200") * a("0.06")).toTwoDecimalText(), "-12.00");
    EXPECT_EQ(a("200.10").percentOf(a("6")).toTwoDecimalText(), "12.01"); // 12.006
    // 1.0049999999999999999 needs a 19th decimal; rounding it into the 18th would give 1.01
    EXPECT_EQ((a("0.000000001") * a("1004999999.9999999999")).toTwoDecimalText(), "1.00");
    EXPECT_EQ((a("-0.000000001") * a("1004999999.9999999999")).toTwoDecimalText(), "-1.00");
}

TEST(AmountTest, CentPrecisionComparison)
{
    // Both sides are compared as rounded to cents: 12.0049 becomes 12.00 and matches 12.0, while
    // 12.005 becomes 12.01 and does not.
    EXPECT_TRUE(a("12.006").sameCents(a("12.01")));
    EXPECT_TRUE(a("12.0").sameCents(a("12.0049")));
    EXPECT_FALSE(a("12.006").sameCents(a("12.00")));
    EXPECT_FALSE(a("12.0").sameCents(a("12.005")));
}

TEST(AmountTest, HugeNumbersSaturateInsteadOfOverflowing)
{
    // Only the sign and a non-empty text are required here, not a particular limit. A wrapped
    // result could turn the sum of two positive amounts negative.
    const Amount big = a("999999999999999999999999999999");
    EXPECT_TRUE(big.isPositive());
    EXPECT_TRUE((big * big).isPositive());
    EXPECT_TRUE((big + big).isPositive());
    EXPECT_TRUE((-big - big).isNegative());
    EXPECT_FALSE(big.toTwoDecimalText().isEmpty());
}

} // namespace
} // namespace karvo::stmtmodel
