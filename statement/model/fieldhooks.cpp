// The model's hook table, read from the hook texts of the statement field table. Only the forms
// the field table uses for the calculations are read: a call of an operation of oxForm1 with one
// text argument or none, the focus hook that remembers the value, and the copy of a value into a
// sibling control.
#include "statement/model/fieldhooks.h"

#include "statement/statementfields.h"

#include <QHash>
#include <QRegularExpression>

namespace karvo::stmtmodel {

namespace {

using L = FieldHooks::Leave;
using Hook = FieldHooks::Hook;

// Turns the hook texts of the statement fields into typed Hook records that can be looked up by
// field name. The first find runs buildTable, which passes the four texts of a field to fromTexts;
// that reads them with parseCall and two patterns for assignments, and the records that start
// something are kept. Later lookups use the finished table and do not read the field table again.
// Routine names are matched without regard to case, field names exactly.
struct Call {
    QString operation; // as written
    QString argument;  // the text argument, "" when there is none
    bool ok = false;
};

// The pattern covers the whole text, so a call followed by another statement is not read and ok
// stays false. thisform.oxform1.calcLine202() gives the operation calcLine202 and an empty
// argument.
Call parseCall(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral(R"re(^\s*thisform\.oxform1\.(\w+)\s*\(\s*(?:"([^"]*)"|'([^']*)')?\s*\)\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return {};
    // The argument lands in group 2 for double quotes and in group 3 for single ones.
    return {m.captured(1), m.captured(2).isNull() ? m.captured(3) : m.captured(2), true};
}

bool same(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

L leaveFor(const QString &operation)
{
    static const std::pair<const char *, L> routines[] = {
        {"compMatrix", L::Totals},
        {"calcPriceChange", L::PriceChange},
        {"calcLine202", L::Line202},
        {"autoCalcCommission", L::Commission},
        {"calcLoanOriginationFee", L::OriginationFee},
        {"calcLoanDiscount", L::Discount},
        {"autoCalcInterest", L::Interest},
        {"autoCalcHazard", L::Hazard},
        {"autoCalcMortgage", L::Mortgage},
        {"autoCalcCityTax", L::CityTax},
        {"autoCalcCountyTax", L::CountyTax},
        {"autoCalcAssessments", L::Assessments},
        {"autoCalcLine1006", L::Line1006},
        {"autoCalcRecordingFees", L::RecordingFees},
        {"autoCityCntyStamps", L::CityCountyStamps},
        {"autoStateTaxStamps", L::StateTaxStamps},
        {"line1203RoundRobin", L::RoundRobin},
    };
    for (const auto &[name, leave] : routines)
        if (same(operation, name))
            return leave;
    return L::None;
}

QHash<QString, Hook> buildTable()
{
    QHash<QString, Hook> table;
    for (const statement::StatementField &f : statement::StatementFields::all()) {
        const QString name = QString::fromUtf8(f.name);
        // The first row that starts something wins. Rows without such hooks leave no entry, so
        // they do not keep out a later row of the same name.
        if (table.contains(name))
            continue; // a name on several pages (labels, page buttons) starts no calculation
        const Hook hook = FieldHooks::fromTexts({QString::fromUtf8(f.changeHook), QString::fromUtf8(f.leaveHook),
                                                 QString::fromUtf8(f.focusHook), QString::fromUtf8(f.clickHook)});
        // Records that start nothing stay out, which is why find returns null for their fields. A
        // new kind of hook has to be added to this test, or fields with only that hook would be
        // dropped.
        if (hook.leave != L::None || hook.numberCheck || hook.remembersOnFocus
            || hook.change != FieldHooks::Change::None || hook.click != FieldHooks::Click::None)
            table.insert(name, hook);
    }
    return table;
}

} // namespace

Hook FieldHooks::fromTexts(const Texts &texts)
{
    Hook hook;
    if (const Call leave = parseCall(texts.leave); leave.ok) {
        hook.leave = leaveFor(leave.operation);
        // An operation outside leaveFor's list leaves the trigger empty, so a trigger comes only
        // with a routine.
        if (hook.leave != L::None)
            hook.trigger = leave.argument;
    }
    if (const Call change = parseCall(texts.change); change.ok) {
        if (same(change.operation, "verifyMyNumber"))
            hook.numberCheck = true;
        else if (same(change.operation, "line1203EnableCheckBoxClick"))
            hook.change = Change::EnableLine1203;
    } else {
        // Tried only when the change text is no call: this.parent.parent.abc.value =
        // this.parent.value gives CopyValue with copyTo "abc", spelled as in the text.
        static const QRegularExpression copy(
            QStringLiteral(R"re(^\s*this\.parent\.parent\.(\w+)\.value\s*=\s*this\.parent\.value\s*$)re"),
            QRegularExpression::CaseInsensitiveOption);
        if (const QRegularExpressionMatch m = copy.match(texts.change); m.hasMatch()) {
            hook.change = Change::CopyValue;
            hook.copyTo = m.captured(1);
        }
    }
    static const QRegularExpression remember(
        QStringLiteral(R"re(^\s*this\.parent\.oldvalue\s*=\s*this\.parent\.value\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);
    hook.remembersOnFocus = remember.match(texts.focus).hasMatch();
    if (const Call click = parseCall(texts.click); click.ok) {
        if (same(click.operation, "line1203AutoManual"))
            hook.click = Click::AutoManual;
        else if (same(click.operation, "line1203TransferValuesClick"))
            hook.click = Click::TransferValues;
    }
    return hook;
}

const FieldHooks::Hook *FieldHooks::find(const QString &name)
{
    // Built once, on the first call, and const afterwards, so the pointers handed out stay valid
    // until the program ends.
    static const QHash<QString, Hook> table = buildTable();
    auto it = table.constFind(name);
    return it == table.constEnd() ? nullptr : &*it;
}

} // namespace karvo::stmtmodel
