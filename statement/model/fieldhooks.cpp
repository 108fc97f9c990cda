// The table of the statement fields' hooks, as the field pages define them.
#include "statement/model/fieldhooks.h"

#include <QHash>

namespace karvo::stmtmodel {

namespace {

using L = FieldHooks::Leave;
using Hook = FieldHooks::Hook;

QHash<QString, Hook> buildTable()
{
    QHash<QString, Hook> t;
    auto set = [&t](const QString &name, L leave, const QString &trigger, bool check) {
        Hook &h = t[name];
        h.leave = leave;
        h.trigger = trigger;
        h.numberCheck = check;
    };
    auto amount = [&](const QString &name) { set(name, L::Totals, QString(), true); };
    auto line = [](int n) { return QStringLiteral("line%1").arg(n); };

    // Page 1: every field runs the totals on leaving.
    for (const char *n : {"Line1", "line6", "line7", "line8", "lineD", "lineE", "lineETin", "lineF", "lineG",
                          "lineH", "lineHPlace", "linei"})
        set(QString::fromLatin1(n), L::Totals, QString(), false);

    // Pages 2 to 4: the summaries.
    set(QStringLiteral("line101"), L::PriceChange, QStringLiteral("line101"), true);
    for (int n = 102; n <= 112; ++n)
        amount(line(n));
    for (int n = 401; n <= 412; ++n)
        amount(line(n));
    for (int n = 201; n <= 219; ++n)
        amount(line(n));
    for (int n = 501; n <= 519; ++n)
        amount(line(n));
    set(QStringLiteral("line202"), L::Line202, QString(), true);
    t[QStringLiteral("line202")].remembersOnFocus = true;

    // Page 5: only number checks, and the two direction options follow each other.
    t[QStringLiteral("line300")].numberCheck = true;
    t[QStringLiteral("line600")].numberCheck = true;
    t[QStringLiteral("line303a")].change = FieldHooks::Change::Copy303To603;
    t[QStringLiteral("line603a")].change = FieldHooks::Change::Copy603To303;

    // Page 6: line 700.
    for (const char *n : {"line700price", "line700at", "line701dollar", "line702dollar"})
        set(QString::fromLatin1(n), L::Commission, QString::fromLatin1(n).toLower(), true);
    set(QStringLiteral("line700PercentEqual"), L::Commission, QStringLiteral("line700percentequal"), false);
    t[QStringLiteral("line703")].numberCheck = true;
    for (const char *n : {"line703Borrower", "line703Seller", "line704Borrower", "line704Seller"})
        amount(QString::fromLatin1(n));

    // Page 7: the fee lines and lines 803 to 814.
    for (const char *n : {"line801", "line801Borrower", "line801Seller"})
        set(QString::fromLatin1(n), L::OriginationFee, QString::fromLatin1(n).toLower(), true);
    for (const char *n : {"line802", "line802Borrower", "line802Seller"})
        set(QString::fromLatin1(n), L::Discount, QString::fromLatin1(n).toLower(), true);
    t[QStringLiteral("line801")].remembersOnFocus = true;
    t[QStringLiteral("line802")].remembersOnFocus = true;
    for (int n = 803; n <= 814; ++n) {
        amount(line(n) + QStringLiteral("Borrower"));
        amount(line(n) + QStringLiteral("Seller"));
    }

    // Page 8: interest (the date boxes only check their dates) and lines 902 to 905.
    for (const char *n : {"line901DollarsPerday", "line901Borrower", "line901Seller"})
        set(QString::fromLatin1(n), L::Interest, QString::fromLatin1(n).toLower(), true);
    for (int n = 902; n <= 905; ++n) {
        amount(line(n) + QStringLiteral("Borrower"));
        amount(line(n) + QStringLiteral("Seller"));
    }

    // Page 9: the reserves and lines 1007 to 1009.
    const L reserves[] = {L::Hazard, L::Mortgage, L::CityTax, L::CountyTax, L::Assessments, L::Line1006};
    for (int k = 0; k < 6; ++k) {
        const QString base = line(1001 + k);
        for (const QString &suffix : {QString(), QStringLiteral("months"), QStringLiteral("Borrower"),
                                      QStringLiteral("Seller")})
            set(base + suffix, reserves[k], (base + suffix).toLower(), true);
    }
    for (int n = 1007; n <= 1009; ++n) {
        amount(line(n) + QStringLiteral("Borrower"));
        amount(line(n) + QStringLiteral("Seller"));
    }

    // Page 10: title charges; even the description boxes are number-checked.
    for (int n = 1101; n <= 1113; ++n) {
        t[line(n)].numberCheck = true;
        amount(line(n) + QStringLiteral("Borrower"));
        amount(line(n) + QStringLiteral("Seller"));
    }

    // Page 11: lines 1201 to 1206, with the trigger names as the hooks write them.
    set(QStringLiteral("line1201Mortgage"), L::RecordingFees, QStringLiteral("line1201mortgage"), true);
    for (const char *n : {"line1201Deed", "line1201Borrower", "line1201Seller", "line1201Release"})
        set(QString::fromLatin1(n), L::RecordingFees, QString::fromLatin1(n), true);
    for (const char *n : {"line1202Mortgage", "line1202Deed", "line1202Borrower", "line1202Seller"})
        set(QString::fromLatin1(n), L::CityCountyStamps, QString::fromLatin1(n), true);
    for (const char *n : {"line1203Mortgage", "line1203Deed"})
        set(QString::fromLatin1(n), L::StateTaxStamps, QString::fromLatin1(n), true);
    for (const char *n : {"line1203Borrower", "line1203Seller"}) {
        set(QString::fromLatin1(n), L::RoundRobin, QString::fromLatin1(n), true);
        t[QString::fromLatin1(n)].remembersOnFocus = true;
    }
    for (int n = 1204; n <= 1206; ++n) {
        amount(line(n) + QStringLiteral("Borrower"));
        amount(line(n) + QStringLiteral("Seller"));
    }
    t[QStringLiteral("Line1203EnableCheckbox")].change = FieldHooks::Change::EnableLine1203;
    t[QStringLiteral("line1203CalcOption")].click = FieldHooks::Click::AutoManual;
    t[QStringLiteral("line1203CalcBtn")].click = FieldHooks::Click::TransferValues;

    // Page 12: lines 1301 to 1308 (the first Borrower box has a capital L).
    amount(QStringLiteral("Line1301Borrower"));
    amount(QStringLiteral("line1301Seller"));
    for (int n = 1302; n <= 1308; ++n) {
        amount(line(n) + QStringLiteral("Borrower"));
        amount(line(n) + QStringLiteral("Seller"));
    }
    return t;
}

} // namespace

const FieldHooks::Hook *FieldHooks::find(const QString &name)
{
    static const QHash<QString, Hook> table = buildTable();
    auto it = table.constFind(name);
    return it == table.constEnd() ? nullptr : &*it;
}

} // namespace karvo::stmtmodel
