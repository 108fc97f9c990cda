// The window colours its amount boxes by the model's number check; the controllers' verifyNumber
// belongs to the framework. Both reach the one scanner and must score every text alike, or a box's
// colour would disagree with what a controller reports for the same text. Only thousands
// separators in their places ("1,250.00") are the statement's own reading of an amount, which the
// framework does not know.
#include "framework/oxform.h"
#include "statement/model/numbercheck.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberScanners, TheModelAndTheFrameworkScoreAlike)
{
    const char *texts[] = {
        "", " ", "0", "12", "125.50", "-3", "+3", ".5", "5.", "-", "+", ".", "12-", "12-3", "1.2.3",
        "2E5", "2e5", "2E", "2E+5", "2E-5", "E5", "1,25", "12,5.0", "POC", "N/A", "12 ", " 12", "  12", "1 2",
        "12abc", "-.5", "--5", "1e5e5", "2D3", "$5", "0.00", "12.", "  ", "1 ", "-0", "9999999999999999999",
    };
    for (const char *t : texts) {
        const QString text = QString::fromUtf8(t);
        EXPECT_EQ(karvo::stmtmodel::NumberCheck::verifyNumeric(text), karvo::oxform::verifyNumeric(text))
            << '"' << t << '"';
        EXPECT_EQ(karvo::stmtmodel::NumberCheck::verifyNumber(text), karvo::oxform::verifyNumber(text))
            << '"' << t << '"';
    }
}

} // namespace
