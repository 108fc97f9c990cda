// The statement's line calculations, the state tax stamps of line 1203, the totals and the hook entry points.
#include "statement/model/statementmodel.h"

#include "statement/model/exacttext.h"
#include "statement/model/fieldhooks.h"
#include "statement/model/statementdate.h"

namespace karvo::stmtmodel {

namespace {

bool sameText(const QString &a, const QString &b)
{
    return ExactText::equal(a, b);
}

bool isOn(const QString &setting)
{
    return sameText(setting, QStringLiteral("T"));
}

// recalcAll() passes "none" so that most line calculations leave out their own totals run.
bool isNone(const QString &trigger)
{
    return sameText(trigger, QStringLiteral("none"));
}

// Letter case and trailing blanks of the trigger do not count here, although the field store's
// names are case-sensitive.
bool triggerIs(const QString &trigger, const QString &box)
{
    return ExactText::withoutTrailingBlanks(trigger).compare(box, Qt::CaseInsensitive) == 0;
}

// Stamp units: one per started `per` of the base; none for a base of zero or less.
long long stampUnits(const Amount &base, long long per)
{
    if (!base.isPositive())
        return 0;
    // The unit is brought to the scale of the raw amounts, so whole division and remainder work on
    // the stored value without rounding.
    const Amount::Raw unit = static_cast<Amount::Raw>(per) * Amount::fromInt(1).raw();
    const Amount::Raw whole = base.raw() / unit;
    // Any remainder starts another unit: with 100 per unit, a base of 200.00 gives 2 and 200.01
    // gives 3.
    return static_cast<long long>(whole + (base.raw() % unit != 0 ? 1 : 0));
}

QString lineName(int n, const char *suffix = "")
{
    return QStringLiteral("line%1").arg(n) + QLatin1String(suffix);
}

// The Borrower and Seller boxes that make up line 1400, line 1203 apart.
struct ChargeColumns {
    QStringList borrower, seller;
};

const ChargeColumns &chargeColumns()
{
    static const ChargeColumns columns = [] {
        ChargeColumns c;
        auto add = [&c](int from, int to) {
            for (int n = from; n <= to; ++n) {
                c.borrower.append(lineName(n, "Borrower"));
                c.seller.append(lineName(n, "Seller"));
            }
        };
        add(703, 704);
        add(801, 814);
        add(901, 905);
        add(1001, 1009);
        add(1101, 1113);
        add(1201, 1202);
        // The ranges step over 1203, which compMatrix() adds by itself and only while its checkbox
        // is ticked.
        add(1204, 1206);
        // The capital L belongs to this field's name. Names are case-sensitive in the store, so
        // lineName() would look up a different field.
        c.borrower.append(QStringLiteral("Line1301Borrower"));
        c.seller.append(QStringLiteral("line1301Seller"));
        add(1302, 1308);
        return c;
    }();
    return columns;
}

// Keeps the names of each range after the first request, because compMatrix() asks for the same
// four ranges on every run.
const QStringList &namesOfLines(int from, int to)
{
    static QHash<int, QStringList> cache;
    // The key is unique while line numbers stay below 10000: 101 to 112 gives 1010112.
    const int key = from * 10000 + to;
    auto it = cache.find(key);
    if (it == cache.end()) {
        QStringList names;
        for (int n = from; n <= to; ++n)
            names.append(lineName(n));
        it = cache.insert(key, names);
    }
    return *it;
}

} // namespace

StatementModel::StatementModel(const CalcSettingsSource *settings)
    : m_settings(settings)
{
    // setText() keeps this starting text out of the record of calculated writes.
    m_fields.setText(line120Label(), QStringLiteral("$00.00"));
    m_fields.setText(line420Label(), QStringLiteral("$00.00"));
}

// The source is asked on each call, so a changed setting takes effect at the next calculation.
// Without a source, default settings apply.
CalcSettings StatementModel::settings() const
{
    return m_settings ? m_settings->calcSettings() : CalcSettings();
}

void StatementModel::load(const QHash<QString, QString> &values)
{
    // Loading also resets the remembered texts to the loaded ones, which is how feeRule() later
    // sees that principal and rate have not changed.
    m_fields.load(values);
    if (!values.contains(line120Label()))
        m_fields.setText(line120Label(), QStringLiteral("$00.00"));
    if (!values.contains(line420Label()))
        m_fields.setText(line420Label(), QStringLiteral("$00.00"));
    m_disabled1203Borrower.clear();
    m_disabled1203Seller.clear();
}

// True as soon as one of the named boxes holds a menu noun. The calculations then leave their
// whole group of boxes alone, so a word is never overwritten by an amount.
bool StatementModel::nounIn(std::initializer_list<QString> names) const
{
    for (const QString &n : names) {
        if (m_nouns.scanForNouns(trimmed(n)) != 0)
            return true;
    }
    return false;
}

int StatementModel::option(const QString &name) const
{
    return static_cast<int>(reading(name).wholeUnits());
}

bool StatementModel::ticked(const QString &name) const
{
    return sameText(m_fields.text(name), QStringLiteral("T"));
}

// Goes through the store's write(), so the field is recorded as changed only if the formatted text
// differs from the one it had.
void StatementModel::writeAmount(const QString &name, const Amount &value)
{
    m_fields.write(name, value.toTwoDecimalText());
}

void StatementModel::writeUnits(const QString &name, const Amount &value)
{
    m_fields.write(name, value.toWholeUnitText());
}

// Divides a total between the borrower and seller boxes. The side the agent just typed is kept and
// the other takes the rest; otherwise an existing split that adds up to the total stays, and only
// one that does not is replaced by the percentage shares. The result goes into split, and the
// caller writes it.
void StatementModel::splitRule(const QString &trigger, const Amount &total, const QString &bName,
                               const QString &sName, const QString &bShare, const QString &sShare,
                               Split &split) const
{
    if (triggerIs(trigger, bName) && !isBlank(bName)) {
        // With a total of 100.00 and 30.00 typed for the borrower, the seller gets 70.00. A typed
        // share above the total makes the other side negative.
        split.s = total - split.b;
    } else if (triggerIs(trigger, sName) && !isBlank(sName)) {
        split.b = total - split.s;
    } else if (!total.sameCents(split.b + split.s)) {
        // Reached also when the triggering box was emptied. Boxes of 30.00 and 70.00 survive a
        // total of 100.00, but a total of 120.00 with shares of 50 and 50 makes them 60.00 each.
        split.b = total.percentOf(Amount::read(bShare));
        split.s = total.percentOf(Amount::read(sShare));
    }
}

// ---- line 700 ----

void StatementModel::autoCalcCommission(const QString &trigger)
{
    const CalcSettings s = settings();
    const QString price = QStringLiteral("line700price"), rate = QStringLiteral("line700at"),
                  equals = QStringLiteral("line700PercentEqual"), first = QStringLiteral("line701dollar"),
                  second = QStringLiteral("line702dollar");
    if (!nounIn({price, rate, equals, first, second})) {
        // The present texts are the starting point, so with the automatic switch off the boxes
        // keep their amounts and are only rewritten with two decimals.
        Split split{reading(first), reading(second)};
        Amount total = reading(equals);
        if (isOn(s.autoCommission)) {
            const Amount p = reading(price), r = reading(rate);
            // This leaves the whole method: nothing is written and the totals are not run either.
            if (!p.isPositive() || !r.isPositive())
                return;
            // a rate below 1 is already a fraction
            total = r < Amount::fromInt(1) ? p * r : p.percentOf(r);
            splitRule(trigger, total, first, second, s.line701percentage, s.line702percentage, split);
        }
        writeAmount(first, split.b);
        writeAmount(second, split.s);
        writeAmount(equals, total);
    }
    // Runs even when a noun held the boxes back, since the edit that led here may still change the
    // totals.
    if (!isNone(trigger))
        compMatrix();
}

// ---- lines 801 and 802 ----

void StatementModel::feeRule(const QString &trigger, const QString &rateBox, const QString &bName,
                             const QString &sName)
{
    const QString principal = QStringLiteral("line202");
    // The principal and the rate box count as well: a noun in either stops the fee from being
    // worked out.
    if (!nounIn({principal, rateBox, bName, sName})) {
        const Amount p = reading(principal);
        // The remembered texts stand for the values before the edit. Comparing amounts and not
        // texts means that a mere change of format does not count as a new principal or rate.
        const Amount p0 = Amount::read(m_fields.remembered(principal));
        const Amount r = reading(rateBox);
        const Amount r0 = Amount::read(m_fields.remembered(rateBox));
        // Rounded before the split, so that the two shares add up to the fee in whole cents.
        const Amount fee = p.percentOf(r).roundedToCents();
        Split split{reading(bName), reading(sName)};
        // With a rate of zero there is no fee to divide, and amounts entered by hand in the two
        // boxes stay.
        if (!r.isZero()) {
            // Leaving the principal or rate box without a real change must not undo a split the
            // agent has made.
            if ((triggerIs(trigger, principal) || triggerIs(trigger, rateBox)) && (!(p == p0) || !(r == r0))) {
                // A new fee goes wholly to the borrower: 1 percent of 200,000.00 puts 2,000.00
                // there and clears the seller's share.
                split.b = fee;
                split.s = Amount();
            } else if (triggerIs(trigger, bName) && !isBlank(bName)) {
                // Typing a share moves the rest to the other side: of a fee of 2,000.00, 1,500.00
                // for the borrower leaves 500.00 for the seller.
                split.s = fee - split.b;
            } else if (triggerIs(trigger, sName) && !isBlank(sName)) {
                split.b = fee - split.s;
            }
        }
        writeAmount(bName, split.b);
        writeAmount(sName, split.s);
    }
    // Unlike the other line calculations, this one runs the totals for every trigger, "none"
    // included.
    compMatrix();
}

void StatementModel::calcLoanOriginationFee(const QString &trigger)
{
    feeRule(trigger, QStringLiteral("line801"), QStringLiteral("line801Borrower"), QStringLiteral("line801Seller"));
}

void StatementModel::calcLoanDiscount(const QString &trigger)
{
    feeRule(trigger, QStringLiteral("line802"), QStringLiteral("line802Borrower"), QStringLiteral("line802Seller"));
}

// ---- line 901 ----

void StatementModel::autoCalcInterest(const QString &trigger)
{
    const CalcSettings s = settings();
    const QString perDay = QStringLiteral("line901DollarsPerday"), first = QStringLiteral("line901Borrower"),
                  second = QStringLiteral("line901Seller");
    if (!nounIn({perDay, first, second})) {
        Split split{reading(first), reading(second)};
        if (isOn(s.autoInterest)) {
            // The dates are read only with the switch on; otherwise the amounts in the boxes
            // stand, whatever the date boxes hold.
            const auto start = StatementDate::parse(m_fields.text(QStringLiteral("line901StartDate")));
            const auto end = StatementDate::parse(m_fields.text(QStringLiteral("line901EndingDate")));
            const Amount amountPerDay = reading(perDay);
            // an invalid or empty date is never used: the line stops as on a failed check
            if (!start || !end || !(*start < *end) || amountPerDay.isZero())
                return;
            // The end date itself is not counted: from 01/10 to 02/01 is 22 days, so 25.00 per day
            // gives 550.00.
            const Amount total = amountPerDay * Amount::fromInt(start->daysTo(*end));
            splitRule(trigger, total, first, second, s.line901BorrowerPercentage, s.line901SellerPercentage, split);
        }
        writeAmount(first, split.b);
        writeAmount(second, split.s);
    }
    if (!isNone(trigger))
        compMatrix();
}

// ---- lines 1001 to 1006 ----

void StatementModel::reserveLine(const QString &trigger, int line, QString CalcSettings::*sw,
                                 QString CalcSettings::*bShare, QString CalcSettings::*sShare)
{
    const CalcSettings s = settings();
    const QString months = lineName(line), perMonth = lineName(line, "months"),
                  first = lineName(line, "Borrower"), second = lineName(line, "Seller");
    if (!nounIn({months, perMonth, first, second})) {
        Split split{reading(first), reading(second)};
        if (isOn(s.*sw)) {
            const Amount m = reading(months), a = reading(perMonth);
            // Both factors must be above zero; otherwise the boxes stay as they are and no totals
            // run follows.
            if (!m.isPositive() || !a.isPositive())
                return;
            // Three months at 50.00 make a total of 150.00 to be split.
            splitRule(trigger, m * a, first, second, s.*bShare, s.*sShare, split);
        }
        writeAmount(first, split.b);
        writeAmount(second, split.s);
    }
    if (!isNone(trigger))
        compMatrix();
}

void StatementModel::autoCalcHazard(const QString &trigger)
{
    reserveLine(trigger, 1001, &CalcSettings::autoHazard, &CalcSettings::line1001BorrowerPercentage,
                &CalcSettings::line1001SellerPercentage);
}

void StatementModel::autoCalcMortgage(const QString &trigger)
{
    reserveLine(trigger, 1002, &CalcSettings::autoMortgage, &CalcSettings::line1002BorrowerPercentage,
                &CalcSettings::line1002SellerPercentage);
}

void StatementModel::autoCalcCityTax(const QString &trigger)
{
    reserveLine(trigger, 1003, &CalcSettings::autoCityTax, &CalcSettings::line1003BorrowerPercentage,
                &CalcSettings::line1003SellerPercentage);
}

void StatementModel::autoCalcCountyTax(const QString &trigger)
{
    reserveLine(trigger, 1004, &CalcSettings::autoCountyTax, &CalcSettings::line1004BorrowerPercentage,
                &CalcSettings::line1004SellerPercentage);
}

void StatementModel::autoCalcAssessments(const QString &trigger)
{
    reserveLine(trigger, 1005, &CalcSettings::autoAssessments, &CalcSettings::line1005BorrowerPercentage,
                &CalcSettings::line1005SellerPercentage);
}

void StatementModel::autoCalcLine1006(const QString &trigger)
{
    reserveLine(trigger, 1006, &CalcSettings::autoLine1006, &CalcSettings::line1006BorrowerPercentage,
                &CalcSettings::line1006SellerPercentage);
}

// ---- line 1201 ----

void StatementModel::autoCalcRecordingFees(const QString &trigger)
{
    const CalcSettings s = settings();
    const QString deedBox = QStringLiteral("line1201Deed"), mortgageBox = QStringLiteral("line1201Mortgage"),
                  releaseBox = QStringLiteral("line1201Release"), first = QStringLiteral("line1201Borrower"),
                  second = QStringLiteral("line1201Seller");
    if (!nounIn({deedBox, mortgageBox, releaseBox, first, second})) {
        Split split{reading(first), reading(second)};
        if (isOn(s.autoRecordingFees)) {
            const Amount deed = reading(deedBox), mortgage = reading(mortgageBox), release = reading(releaseBox);
            Amount tb, ts;
            // Method 1 assigns fees by kind, with deed and mortgage to the borrower and release to
            // the seller. Any other setting pools all three and divides them by percentage.
            if (sameText(s.recordingFeesMethod, QStringLiteral("1"))) {
                tb = deed + mortgage;
                ts = release;
            } else {
                const Amount all = deed + mortgage + release;
                tb = all.percentOf(Amount::read(s.line1201BorrowerPercentage));
                ts = all.percentOf(Amount::read(s.line1201SellerPercentage));
            }
            // The total is the sum of the two shares. With fees of 20.00, 45.00 and 15.00, method
            // 1 gives 65.00 and 15.00, together 80.00.
            const Amount total = tb + ts;
            // The same order of cases as splitRule(), written out here because the fallback is the
            // pair worked out above and not percentages of the total.
            if (triggerIs(trigger, first) && !isBlank(first))
                split.s = total - split.b;
            else if (triggerIs(trigger, second) && !isBlank(second))
                split.b = total - split.s;
            else if (!total.sameCents(split.b + split.s))
                split = {tb, ts};
        }
        writeAmount(first, split.b);
        writeAmount(second, split.s);
    }
    if (!isNone(trigger))
        compMatrix();
}

// ---- line 1202 ----

void StatementModel::autoCityCntyStamps(const QString &trigger)
{
    const CalcSettings s = settings();
    const QString deedBox = QStringLiteral("line1202Deed"), mortgageBox = QStringLiteral("line1202Mortgage"),
                  first = QStringLiteral("line1202Borrower"), second = QStringLiteral("line1202Seller");
    if (!nounIn({deedBox, mortgageBox, first, second})) {
        Split split{reading(first), reading(second)};
        if (isOn(s.autoCityCountyStamps)) {
            const Amount deed = reading(deedBox), mortgage = reading(mortgageBox);
            // Both stamps are needed: if either is zero or less, the method ends before any write
            // or totals run.
            if (!deed.isPositive() || !mortgage.isPositive())
                return;
            splitRule(trigger, deed + mortgage, first, second, s.line1202BorrowerPercentage,
                      s.line1202SellerPercentage, split);
        }
        writeAmount(first, split.b);
        writeAmount(second, split.s);
    }
    if (!isNone(trigger))
        compMatrix();
}

// ---- line 1203 ----

void StatementModel::autoStateTaxStamps(const QString &trigger)
{
    const CalcSettings s = settings();
    const QString deedBox = QStringLiteral("line1203Deed"), mortgageBox = QStringLiteral("line1203Mortgage");
    // The sales price and the loan amount are tested too, so a noun in one of them holds back both
    // stamps.
    if (!nounIn({deedBox, mortgageBox, QStringLiteral("line101"), QStringLiteral("line202")})) {
        // The amounts in the boxes stand for each stamp whose own switch is off; the two switches
        // work independently.
        Amount deed = reading(deedBox), mortgage = reading(mortgageBox);
        // Each started 100 of line101 counts as one unit, and the units are multiplied by ten
        // hundredths: 100,050.00 gives 1001 units and 100.10.
        if (isOn(s.autoStateStampsDeeds))
            deed = Amount::fromInt(stampUnits(reading(QStringLiteral("line101")), 100)).percentOf(Amount::fromInt(10));
        // Each started 500 of line202 adds 1.50, so 100,050.00 gives 201 units and 301.50.
        if (isOn(s.autoStateStampsMortgage))
            mortgage = Amount::fromInt(stampUnits(reading(QStringLiteral("line202")), 500))
                           .percentOf(Amount::fromInt(150));
        // Stamps of zero are written too, and transferred in Auto, so no stale amounts stay in the totals.
        writeAmount(deedBox, deed);
        writeAmount(mortgageBox, mortgage);
        // Option 1 is Auto, where new stamps pass to the borrower and seller boxes at once. In
        // other modes those boxes wait for the transfer button or typing.
        if (option(QStringLiteral("line1203CalcOption")) == 1)
            line1203TransferValuesClick();
    }
    if (!isNone(trigger))
        compMatrix();
}

void StatementModel::line1203TransferValuesClick()
{
    const QString first = QStringLiteral("line1203Borrower"), second = QStringLiteral("line1203Seller");
    if (!nounIn({first, second})) {
        const CalcSettings s = settings();
        const Amount deed = reading(QStringLiteral("line1203Deed"));
        const Amount mortgage = reading(QStringLiteral("line1203Mortgage"));
        const Amount b = deed.percentOf(Amount::read(s.line1203deedBorrowerPercentage))
                         + mortgage.percentOf(Amount::read(s.line1203mortgageBorrowerPercentage));
        const Amount sv = deed.percentOf(Amount::read(s.line1203deedSellerPercentage))
                          + mortgage.percentOf(Amount::read(s.line1203mortgageSellerPercentage));
        writeUnits(first, b);
        writeUnits(second, sv);
        // Remembers the texts as written, in whole units, so that a later retained split starts
        // from what the boxes show.
        m_fields.setRemembered(first, m_fields.text(first));
        m_fields.setRemembered(second, m_fields.text(second));
    }
    compMatrix();
}

void StatementModel::line1203RoundRobin(const QString &trigger)
{
    const QString first = QStringLiteral("line1203Borrower"), second = QStringLiteral("line1203Seller");
    // Both former texts are taken before anything is written, because the end of this block
    // replaces them.
    const QString b0Text = m_fields.remembered(first).trimmed(), s0Text = m_fields.remembered(second).trimmed();
    // A noun in the former texts stops the step too, since no former sum can be formed from a
    // word.
    const bool noun = m_nouns.isNoun(b0Text) || m_nouns.isNoun(s0Text) || nounIn({first, second});
    if (!noun) {
        if (option(QStringLiteral("line1203CalcOption")) != 2) {
            line1203TransferValuesClick();
            compMatrix();
            return;
        }
        Amount b = reading(first), s = reading(second);
        if (ticked(QStringLiteral("line1203RetainValuesCheckBox"))) {
            // Former shares of 60 and 40 make 100, so 75 typed for the borrower leaves 25 for the
            // seller.
            const Amount previous = Amount::read(b0Text) + Amount::read(s0Text);
            if (triggerIs(trigger, first) && !isBlank(first))
                s = previous - b;
            else if (triggerIs(trigger, second) && !isBlank(second))
                b = previous - s;
        }
        writeUnits(first, b);
        writeUnits(second, s);
        // The new pair becomes the base of the next edit; otherwise the following round would
        // still balance against the old sum.
        m_fields.setRemembered(first, m_fields.text(first));
        m_fields.setRemembered(second, m_fields.text(second));
    }
    compMatrix();
}

void StatementModel::line1203EnableCheckBoxClick()
{
    const QString first = QStringLiteral("line1203Borrower"), second = QStringLiteral("line1203Seller");
    // Comes first because in Auto with the checkbox ticked it fills the two share boxes, and the
    // steps below must leave that result in place.
    line1203AutoManual();
    const bool on = ticked(QStringLiteral("Line1203EnableCheckbox"));
    if (!on) {
        // The texts are kept before the boxes are emptied, so that ticking the checkbox again can
        // bring them back.
        m_disabled1203Borrower = m_fields.text(first);
        m_disabled1203Seller = m_fields.text(second);
        m_fields.write(first, QString());
        m_fields.write(second, QString());
    }
    for (const char *name : {"line1203Borrower", "line1203Seller", "line1203Deed", "line1203Mortgage",
                             "line1203CalcOption"})
        m_fields.setEnabled(QString::fromLatin1(name), on);
    if (on) {
        // In Auto the fresh transfer wins; the kept texts come back only in the other modes.
        const bool keptBoth = !m_disabled1203Borrower.trimmed().isEmpty() && !m_disabled1203Seller.trimmed().isEmpty();
        // Both sides must have been kept: a single text is dropped, so a half split does not
        // return.
        if (keptBoth && option(QStringLiteral("line1203CalcOption")) != 1) {
            m_fields.write(first, m_disabled1203Borrower);
            m_fields.write(second, m_disabled1203Seller);
            // The remembered pair follows the restored one, so that retaining values works from
            // the sum now shown.
            m_fields.setRemembered(first, m_disabled1203Borrower);
            m_fields.setRemembered(second, m_disabled1203Seller);
        }
        m_disabled1203Borrower.clear();
        m_disabled1203Seller.clear();
    }
    compMatrix();
}

void StatementModel::line1203AutoManual()
{
    const QString button = QStringLiteral("line1203CalcBtn"), retain = QStringLiteral("line1203RetainValuesCheckBox");
    if (!ticked(QStringLiteral("Line1203EnableCheckbox"))) {
        m_fields.setEnabled(button, false);
        m_fields.setEnabled(retain, false);
        return;
    }
    // Any option other than 1 counts as manual here, while line1203RoundRobin() accepts typed
    // shares only in option 2.
    const bool manual = option(QStringLiteral("line1203CalcOption")) != 1;
    m_fields.setEnabled(button, manual);
    m_fields.setEnabled(retain, manual);
    if (!manual)
        line1203TransferValuesClick();
}

// ---- lines 101 and 202 ----

void StatementModel::calcLine202()
{
    // A new loan amount affects both fees and the mortgage stamps. The fee calls do not update the
    // remembered line202, so both compare against the same former amount.
    const QString trigger = QStringLiteral("line202");
    calcLoanOriginationFee(trigger);
    calcLoanDiscount(trigger);
    autoStateTaxStamps(trigger);
    refreshall();
}

void StatementModel::calcPriceChange(const QString &trigger)
{
    // These tests use the untrimmed texts: a blank before a noun makes it no noun.
    const QString price = m_fields.text(QStringLiteral("line101"));
    if (!m_nouns.isNoun(price)) {
        m_fields.write(QStringLiteral("line401"), price);
        m_fields.write(QStringLiteral("line700price"), price);
    }
    // Amounts that stem from the old price are emptied before the calculations run. compMatrix()
    // then refills line703Seller from line703, and the stamps are worked out by
    // autoStateTaxStamps().
    for (const char *name : {"line703Seller", "line1203Deed", "line1203Mortgage"}) {
        const QString n = QString::fromLatin1(name);
        if (!m_nouns.isNoun(m_fields.text(n)))
            m_fields.write(n, QString());
    }
    autoCalcCommission(trigger);
    autoStateTaxStamps(trigger);
    refreshall();
    // Needed in its own right, as the commission step can end early without a totals run.
    compMatrix();
}

// ---- totals ----

void StatementModel::compMatrix()
{
    ++m_totalsRuns;
    const QString seller703 = QStringLiteral("line703Seller");
    // Must precede the sums, since line703Seller is part of the seller column. A text already
    // there is kept.
    if (isBlank(seller703))
        m_fields.write(seller703, m_fields.text(QStringLiteral("line703")));

    Amount borrower, seller;
    const ChargeColumns &columns = chargeColumns();
    for (const QString &n : columns.borrower)
        borrower += reading(n);
    for (const QString &n : columns.seller)
        seller += reading(n);
    if (ticked(QStringLiteral("Line1203EnableCheckbox"))) {
        borrower += reading(QStringLiteral("line1203Borrower"));
        seller += reading(QStringLiteral("line1203Seller"));
    }
    writeAmount(QStringLiteral("line1400Borrower"), borrower);
    writeAmount(QStringLiteral("line1400Seller"), seller);
    // These copies must come before the sums below: line103 lies within 101 to 112 and line502
    // within 501 to 519.
    m_fields.write(QStringLiteral("line103"), m_fields.text(QStringLiteral("line1400Borrower")));
    m_fields.write(QStringLiteral("line502"), m_fields.text(QStringLiteral("line1400Seller")));

    auto sum = [this](int from, int to) {
        Amount total;
        for (const QString &n : namesOfLines(from, to))
            total += reading(n);
        return total;
    };
    writeAmount(line120Label(), sum(101, 112));
    writeAmount(line420Label(), sum(401, 412));
    writeAmount(QStringLiteral("line220"), sum(201, 219));
    writeAmount(QStringLiteral("line520"), sum(501, 519));

    // The closing section works on copies of the four totals, so it must follow them.
    m_fields.write(QStringLiteral("line301"), m_fields.text(line120Label()));
    m_fields.write(QStringLiteral("line601"), m_fields.text(line420Label()));
    m_fields.write(QStringLiteral("line302"), m_fields.text(QStringLiteral("line220")));
    m_fields.write(QStringLiteral("line602"), m_fields.text(QStringLiteral("line520")));

    auto cash = [this](const char *from, const char *less, const char *real, const char *amount, const char *dir) {
        // Rounding comes first, so a difference that rounds to zero is treated as zero in all
        // three results.
        const Amount diff = (reading(QString::fromLatin1(from)) - reading(QString::fromLatin1(less))).roundedToCents();
        writeAmount(QString::fromLatin1(real), diff);
        writeAmount(QString::fromLatin1(amount), diff.abs());
        // The signed amount, the unsigned amount and the direction go to separate fields:
        // 150,000.00 less 180,000.00 gives -30,000.00, 30,000.00 and "2". An even result also
        // gives "2".
        m_fields.write(QString::fromLatin1(dir), diff.isPositive() ? QStringLiteral("1") : QStringLiteral("2"));
    };
    cash("line301", "line302", "line303realvalue", "line303b", "line303a");
    cash("line601", "line602", "line603realvalue", "line603b", "line603a");

    // Follows the cash lines because it copies their unsigned amounts.
    m_fields.write(QStringLiteral("line300"), m_fields.text(QStringLiteral("line303b")));
    m_fields.write(QStringLiteral("line600"), m_fields.text(QStringLiteral("line603b")));
    m_fields.write(QStringLiteral("agentName"), m_fields.text(QStringLiteral("lineH")));
    refreshall();
}

// ---- opening and hooks ----

void StatementModel::recalcAll()
{
    // Emptied first so that the checkbox step below cannot restore texts from an earlier state
    // over the present ones.
    m_disabled1203Borrower.clear();
    m_disabled1203Seller.clear();
    line1203EnableCheckBoxClick();
    const QString none = QStringLiteral("none");
    // With "none" no share box counts as just typed, so a split that already adds up stays and any
    // other is divided by the settings.
    autoCalcAssessments(none);
    autoCalcCityTax(none);
    autoCalcCommission(none);
    autoCalcCountyTax(none);
    autoCalcHazard(none);
    autoCalcInterest(none);
    autoCalcLine1006(none);
    autoCalcMortgage(none);
    autoCalcRecordingFees(none);
    autoCityCntyStamps(none);
    autoStateTaxStamps(none);
    calcLine202();
    compMatrix();
}

void StatementModel::fillSettlementDate(const QDate &today)
{
    const QString box = QStringLiteral("linei");
    // A text already in the box is never replaced, and an invalid date writes nothing.
    if (!isBlank(box) || !today.isValid())
        return;
    // Pads to two digits, so 5 March 2024 becomes 03/05/24, a form StatementDate::parse() accepts.
    auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    m_fields.write(box, two(today.month()) + u'/' + two(today.day()) + u'/' + two(today.year() % 100));
}

void StatementModel::fieldFocused(const QString &name)
{
    const FieldHooks::Hook *hook = FieldHooks::find(name);
    // Keeps the text from before the edit; feeRule() and line1203RoundRobin() compare with it or
    // add it up when the box is left.
    if (hook && hook->remembersOnFocus)
        m_fields.setRemembered(name, m_fields.text(name));
}

void StatementModel::fieldLeft(const QString &name)
{
    runLeave(name);
}

void StatementModel::runLeave(const QString &name)
{
    const FieldHooks::Hook *hook = FieldHooks::find(name);
    if (!hook)
        return;
    using L = FieldHooks::Leave;
    // The calculations get the trigger from the hook table and not the field's name, so the table
    // decides which box counts as edited.
    const QString &t = hook->trigger;
    switch (hook->leave) {
    case L::None: break;
    case L::Totals: compMatrix(); break;
    case L::PriceChange: calcPriceChange(t); break;
    case L::Line202: calcLine202(); break;
    case L::Commission: autoCalcCommission(t); break;
    case L::OriginationFee: calcLoanOriginationFee(t); break;
    case L::Discount: calcLoanDiscount(t); break;
    case L::Interest: autoCalcInterest(t); break;
    case L::Hazard: autoCalcHazard(t); break;
    case L::Mortgage: autoCalcMortgage(t); break;
    case L::CityTax: autoCalcCityTax(t); break;
    case L::CountyTax: autoCalcCountyTax(t); break;
    case L::Assessments: autoCalcAssessments(t); break;
    case L::Line1006: autoCalcLine1006(t); break;
    case L::RecordingFees: autoCalcRecordingFees(t); break;
    case L::CityCountyStamps: autoCityCntyStamps(t); break;
    case L::StateTaxStamps: autoStateTaxStamps(t); break;
    case L::RoundRobin: line1203RoundRobin(t); break;
    }
}

std::optional<BoxColours> StatementModel::fieldChanged(const QString &name)
{
    const FieldHooks::Hook *hook = FieldHooks::find(name);
    if (!hook)
        return std::nullopt;
    // The change action runs before the colours are worked out, so the check reads the text that
    // the action leaves behind.
    switch (hook->change) {
    case FieldHooks::Change::None:
        break;
    case FieldHooks::Change::EnableLine1203:
        line1203EnableCheckBoxClick();
        break;
    case FieldHooks::Change::CopyValue:
        m_fields.write(hook->copyTo, m_fields.text(name));
        break;
    }
    // Nothing returned means that the box keeps its colours; the change action above has run all
    // the same.
    if (!hook->numberCheck)
        return std::nullopt;
    return NumberCheck::coloursFor(m_fields.text(name));
}

void StatementModel::fieldClicked(const QString &name)
{
    const FieldHooks::Hook *hook = FieldHooks::find(name);
    if (!hook)
        return;
    // Clicks with no action of their own fall through without effect.
    if (hook->click == FieldHooks::Click::AutoManual)
        line1203AutoManual();
    else if (hook->click == FieldHooks::Click::TransferValues)
        line1203TransferValuesClick();
}

std::optional<BoxColours> StatementModel::verifyMyNumber(const QString &name) const
{
    // With an index built, only names it holds are checked; without one every field is.
    if (!m_index.rows().isEmpty() && !m_index.find(name))
        return std::nullopt;
    // Only scores the text; neither the field nor the totals change.
    return NumberCheck::coloursFor(m_fields.text(name));
}

} // namespace karvo::stmtmodel
