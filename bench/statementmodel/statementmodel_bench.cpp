// One field edit of a filled statement: the line's calculation and every total after it.
#include "statement/model/fixedcalcsettings.h"
#include "statement/model/statementmodel.h"

#include <benchmark/benchmark.h>

namespace {

using namespace karvo::stmtmodel;

// Each table entry pairs a settings name with a pointer to a member, so the loop reaches every
// listed setting without naming it. A name that starts with "auto" gets the switch value "T", and
// the rest get "50".
CalcSettings allOn()
{
    CalcSettings s;
    for (const CalcSettings::Entry &e : CalcSettings::entries()) {
        const QString global = QString::fromLatin1(e.global);
        s.*(e.member) = global.startsWith(QLatin1String("auto")) ? QStringLiteral("T") : QStringLiteral("50");
    }
    // This assignment stays after the loop, which would otherwise replace it with "50" if the
    // table lists this member.
    s.recordingFeesMethod = QStringLiteral("1");
    return s;
}

// Brings the model to a filled, calculated state before timing: the values are collected in one
// hash and loaded together, the nouns are added, and only then does everything recalculate.
void fillStatement(StatementModel &model)
{
    QHash<QString, QString> v;
    for (int n = 101; n <= 112; ++n)
        v.insert(QStringLiteral("line%1").arg(n), QStringLiteral("%1.25").arg(n));
    for (int n = 201; n <= 219; ++n)
        v.insert(QStringLiteral("line%1").arg(n), QStringLiteral("%1.10").arg(n));
    for (int n = 401; n <= 412; ++n)
        v.insert(QStringLiteral("line%1").arg(n), QStringLiteral("%1.75").arg(n));
    for (int n = 501; n <= 519; ++n)
        v.insert(QStringLiteral("line%1").arg(n), QStringLiteral("%1.05").arg(n));
    for (int n : {803, 804, 805, 902, 1007, 1101, 1102, 1108, 1204, 1302}) {
        v.insert(QStringLiteral("line%1Borrower").arg(n), QStringLiteral("%1.50").arg(n));
        v.insert(QStringLiteral("line%1Seller").arg(n), QStringLiteral("%1.25").arg(n));
    }
    for (int n = 1001; n <= 1006; ++n) {
        v.insert(QStringLiteral("line%1").arg(n), QStringLiteral("6"));
        v.insert(QStringLiteral("line%1months").arg(n), QStringLiteral("85.25"));
    }
    // Inserting an existing key replaces its value, so this overrides the "101.25" from the loop
    // above, just as line202 below overrides "202.10". Both must stay after the loops.
    v.insert(QStringLiteral("line101"), QStringLiteral("250000"));
    v.insert(QStringLiteral("line700price"), QStringLiteral("250000"));
    v.insert(QStringLiteral("line700at"), QStringLiteral("6"));
    v.insert(QStringLiteral("line202"), QStringLiteral("200000"));
    v.insert(QStringLiteral("line801"), QStringLiteral("1"));
    v.insert(QStringLiteral("line802"), QStringLiteral("0.5"));
    v.insert(QStringLiteral("line901StartDate"), QStringLiteral("06/15/2024"));
    v.insert(QStringLiteral("line901EndingDate"), QStringLiteral("07/01/2024"));
    v.insert(QStringLiteral("line901DollarsPerday"), QStringLiteral("27.40"));
    v.insert(QStringLiteral("line1201Deed"), QStringLiteral("18.50"));
    v.insert(QStringLiteral("line1202Deed"), QStringLiteral("250"));
    v.insert(QStringLiteral("line1202Mortgage"), QStringLiteral("200"));
    v.insert(QStringLiteral("Line1203EnableCheckbox"), QStringLiteral("T"));
    v.insert(QStringLiteral("line1203CalcOption"), QStringLiteral("1"));
    v.insert(QStringLiteral("lineH"), QStringLiteral("Acme Title"));
    model.load(v);
    for (const char *noun : {"POC", "N/A", "Waived"})
        model.menuNouns().add(QString::fromLatin1(noun));
    model.recalcAll();
    // The result is dropped on purpose, as it belongs to the setup and not to a measured edit.
    model.takeWrittenFields();
}

// The agent types a new monthly amount on line 1001 and leaves the box.
void BM_FieldEditRecomputesLineAndTotals(benchmark::State &state)
{
    // The model receives the address of the settings, so they are declared first and, being
    // destroyed in reverse order, outlive it.
    FixedCalcSettings settings(allOn());
    StatementModel model(&settings);
    fillStatement(model);
    const QString box = QStringLiteral("line1001months");
    // The fill left "85.25" in this box, so the list starts with "91.40". Round 0 writes 91.40,
    // round 1 writes 85.25, and so on, which makes every round a real change.
    const QString texts[2] = {QStringLiteral("91.40"), QStringLiteral("85.25")};
    int i = 0;
    for (auto _ : state) {
        model.fieldFocused(box);
        model.setText(box, texts[i++ & 1]);
        model.fieldChanged(box);
        model.fieldLeft(box);
        // The written fields are taken in each round, so collecting them is part of the measured
        // time, and DoNotOptimize keeps the compiler from dropping the result.
        benchmark::DoNotOptimize(model.takeWrittenFields());
    }
}
BENCHMARK(BM_FieldEditRecomputesLineAndTotals)->Unit(benchmark::kMicrosecond);

// A new sales price: commission, stamps with their transfer, and the totals several times over.
void BM_NewSalesPrice(benchmark::State &state)
{
    FixedCalcSettings settings(allOn());
    StatementModel model(&settings);
    fillStatement(model);
    const QString box = QStringLiteral("line101");
    // The fill set 250000, so the first round moves to 260000 and no round writes the price
    // already there.
    const QString texts[2] = {QStringLiteral("260000"), QStringLiteral("250000")};
    int i = 0;
    for (auto _ : state) {
        model.fieldFocused(box);
        model.setText(box, texts[i++ & 1]);
        model.fieldLeft(box);
        benchmark::DoNotOptimize(model.takeWrittenFields());
    }
}
BENCHMARK(BM_NewSalesPrice)->Unit(benchmark::kMicrosecond);

// Opening: every calculation and the totals.
void BM_RecalcAll(benchmark::State &state)
{
    FixedCalcSettings settings(allOn());
    StatementModel model(&settings);
    fillStatement(model);
    // Nothing is edited between rounds, so each pass recalculates the same filled statement.
    for (auto _ : state) {
        model.recalcAll();
        benchmark::DoNotOptimize(model.takeWrittenFields());
    }
}
BENCHMARK(BM_RecalcAll)->Unit(benchmark::kMicrosecond);

} // namespace
