// A whole statement typed in as the agent does, box by box, each box left with Tab so that its own
// hook texts run through the command runner: every line a total sums holds an amount of its own,
// and every total and cash line must come to the figures worked out by hand below. Leaving one
// line out of a total, or adding one twice or into the wrong column, changes a figure.
#include "tests/statementcalc/windowfixture.h"

#include "framework/buttonrow.h"
#include "framework/ccheckbox.h"
#include "framework/coptiongroup.h"

#include <QAbstractButton>

namespace karvo::statement::test {
namespace {

class FullStatementTest : public WindowFixture {};

// The amount of a summary line and of a charge's Borrower box: its number, and its last two
// digits as cents (line 1105 holds 1105.05); a charge's Seller box holds ten times its number and
// fifty cents. Line 1203, which keeps whole units, holds 1203 and 12030.
QString lineAmount(int line) { return QStringLiteral("%1.%2").arg(line).arg(line % 100, 2, 10, QLatin1Char('0')); }
QString sellerAmount(int line) { return QStringLiteral("%1.50").arg(line * 10); }

struct ChargePage {
    int page;
    QList<int> lines;
};

QList<int> range(int first, int last)
{
    QList<int> lines;
    for (int n = first; n <= last; ++n)
        lines.append(n);
    return lines;
}

TEST_F(FullStatementTest, EveryTotalAndCashLineAddsUpItsOwnLines)
{
    open(blank());
    // Page 2 first: leaving the price copies it into line 401 and empties the seller's share of
    // line 703, which the agent then types over.
    for (int n : range(101, 112)) {
        if (n != 103) // written by the totals from line 1400
            typeAndLeave(2, QStringLiteral("line%1").arg(n), lineAmount(n));
        typeAndLeave(2, QStringLiteral("line%1").arg(n + 300), lineAmount(n + 300));
    }
    // A tax period is no amount. (Typed before the page is left: coming back to page 2 puts the
    // focus into the price, and leaving the price copies it into line 401 again.)
    typeAndLeave(2, QStringLiteral("line106to"), QStringLiteral("06/30/2026"));
    for (int n : range(201, 219)) {
        const int page = n <= 209 ? 3 : 4;
        typeAndLeave(page, QStringLiteral("line%1").arg(n), lineAmount(n));
        if (n != 202) // line 502 is written by the totals from line 1400
            typeAndLeave(page, QStringLiteral("line%1").arg(n + 300), lineAmount(n + 300));
    }
    // More boxes no total adds: the commission's division, the reserves' months and rates, the
    // recording fees' bases.
    typeAndLeave(6, QStringLiteral("line701dollar"), QStringLiteral("777.77"));
    typeAndLeave(6, QStringLiteral("line702dollar"), QStringLiteral("888.88"));
    typeAndLeave(9, QStringLiteral("line1001"), QStringLiteral("12"));
    typeAndLeave(9, QStringLiteral("line1001months"), QStringLiteral("45.67"));
    typeAndLeave(11, QStringLiteral("line1201Deed"), QStringLiteral("99.99"));

    // Line 1203 keeps what is typed into its columns only in Manual.
    oxForm1()->setActivePage(11);
    auto *mode = control<coptiongroup>(11, QStringLiteral("line1203CalcOption"));
    ASSERT_TRUE(mode);
    mode->group()->button(2)->click();
    ASSERT_EQ(field("line1203CalcOption"), "2");

    const QList<ChargePage> charges = {
        {6, {703, 704}},         {7, range(801, 814)},  {8, range(901, 905)}, {9, range(1001, 1009)},
        {10, range(1101, 1113)}, {11, range(1201, 1206)}, {12, range(1301, 1308)},
    };
    for (const ChargePage &p : charges)
        for (int n : p.lines) {
            const bool stamps = n == 1203;
            const QString borrower = n == 1301 ? QStringLiteral("Line1301Borrower") : QStringLiteral("line%1Borrower").arg(n);
            typeAndLeave(p.page, borrower, stamps ? QStringLiteral("1203") : lineAmount(n));
            typeAndLeave(p.page, QStringLiteral("line%1Seller").arg(n), stamps ? QStringLiteral("12030") : sellerAmount(n));
        }
    EXPECT_TRUE(boxes.shown.isEmpty()) << qPrintable(boxes.shown.join(u'\n'));
    ASSERT_EQ(field("line1203Borrower"), "1203");
    ASSERT_EQ(field("line703Seller"), "7030.50");

    // Worked out by hand from the amounts above.
    const struct {
        const char *field;
        const char *value;
    } expected[] = {
        {"line1400Borrower", "58323.17"}, {"line1400Seller", "583228.00"}, // pages 6 to 12
        {"line103", "58323.17"},          {"line502", "583228.00"},        // carried from line 1400
        {"line220", "3991.90"},           {"line520", "592417.88"},
        {"line301", "59498.92"},          {"line302", "3991.90"},  // 120 and 220
        {"line601", "4878.78"},           {"line602", "592417.88"}, // 420 and 520
        {"line303b", "55507.02"},         {"line300", "55507.02"},  // due from the borrower
        {"line603b", "587539.10"},        {"line600", "587539.10"}, // due from the seller
        {"line303a", "1"},                {"line603a", "2"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(field(QString::fromLatin1(e.field)), QString::fromLatin1(e.value)) << e.field;
    EXPECT_EQ(page2Label(QStringLiteral("Clabel8")), "59498.92") << "line 120";
    EXPECT_EQ(page2Label(QStringLiteral("Clabel10")), "4878.78") << "line 420";

    // Switching line 1203 off takes its columns out of every total that carries them.
    oxForm1()->setActivePage(11);
    auto *enable = control<ccheckbox>(11, QStringLiteral("Line1203EnableCheckbox"));
    ASSERT_TRUE(enable);
    enable->box()->click();
    EXPECT_EQ(field("line1400Borrower"), "57120.17");
    EXPECT_EQ(field("line1400Seller"), "571198.00");
    EXPECT_EQ(field("line103"), "57120.17");
    EXPECT_EQ(page2Label(QStringLiteral("Clabel8")), "58295.92");
    EXPECT_EQ(field("line603b"), "575509.10");
}

} // namespace
} // namespace karvo::statement::test
