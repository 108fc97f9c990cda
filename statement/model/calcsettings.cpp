// The table of the automatic-calculation settings: global name, main settings key, member.
#include "statement/model/calcsettings.h"

#include <array>

namespace karvo::stmtmodel {

namespace {

using S = CalcSettings;

// One table ties each setting's global name and settings key to the member that holds it, and both
// lookups below walk it, so neither repeats the list. fromKeys goes from key to member to fill a
// new object; byGlobalName goes from global name to member to reach one text in an existing
// object. The keys do not follow the global names: line702percentage is read from
// line701sellerSpinner. The array size must match the rows, since a shorter list would leave
// entries with null member pointers that fromKeys would write through.
const std::array<S::Entry, 37> kEntries = {{
    {"autoCommission", "line700EnabledCheckbox", &S::autoCommission},
    {"line701percentage", "line701borrowerSpinner", &S::line701percentage},
    {"line702percentage", "line701sellerSpinner", &S::line702percentage},
    {"autoInterest", "line901EnabledCheckbox", &S::autoInterest},
    {"line901BorrowerPercentage", "line901BorrowerSpinner", &S::line901BorrowerPercentage},
    {"line901SellerPercentage", "line901SellerSpinner", &S::line901SellerPercentage},
    {"autoHazard", "line1001EnabledCheckbox", &S::autoHazard},
    {"line1001BorrowerPercentage", "line1001BorrowerSpinner", &S::line1001BorrowerPercentage},
    {"line1001SellerPercentage", "line1001SellerSpinner", &S::line1001SellerPercentage},
    {"autoMortgage", "line1002EnabledCheckbox", &S::autoMortgage},
    {"line1002BorrowerPercentage", "line1002BorrowerSpinner", &S::line1002BorrowerPercentage},
    {"line1002SellerPercentage", "line1002SellerSpinner", &S::line1002SellerPercentage},
    {"autoCityTax", "line1003EnabledCheckbox", &S::autoCityTax},
    {"line1003BorrowerPercentage", "line1003BorrowerSpinner", &S::line1003BorrowerPercentage},
    {"line1003SellerPercentage", "line1003SellerSpinner", &S::line1003SellerPercentage},
    {"autoCountyTax", "line1004EnabledCheckbox", &S::autoCountyTax},
    {"line1004BorrowerPercentage", "line1004BorrowerSpinner", &S::line1004BorrowerPercentage},
    {"line1004SellerPercentage", "line1004SellerSpinner", &S::line1004SellerPercentage},
    {"autoAssessments", "line1005EnabledCheckbox", &S::autoAssessments},
    {"line1005BorrowerPercentage", "line1005BorrowerSpinner", &S::line1005BorrowerPercentage},
    {"line1005SellerPercentage", "line1005SellerSpinner", &S::line1005SellerPercentage},
    {"autoLine1006", "line1006EnabledCheckbox", &S::autoLine1006},
    {"line1006BorrowerPercentage", "line1006BorrowerSpinner", &S::line1006BorrowerPercentage},
    {"line1006SellerPercentage", "line1006SellerSpinner", &S::line1006SellerPercentage},
    {"autoRecordingFees", "line1201EnabledCheckbox", &S::autoRecordingFees},
    {"recordingFeesMethod", "line1201optionBtn", &S::recordingFeesMethod},
    {"line1201BorrowerPercentage", "line1201BorrowerSpinner", &S::line1201BorrowerPercentage},
    {"line1201SellerPercentage", "line1201SellerSpinner", &S::line1201SellerPercentage},
    {"autoCityCountyStamps", "line1202EnabledCheckbox", &S::autoCityCountyStamps},
    {"line1202BorrowerPercentage", "line1202BorrowerSpinner", &S::line1202BorrowerPercentage},
    {"line1202SellerPercentage", "line1202SellerSpinner", &S::line1202SellerPercentage},
    {"autoStateStampsDeeds", "line1203DeedEnabledCheckbox", &S::autoStateStampsDeeds},
    {"autoStateStampsMortgage", "line1203MortgageEnabledCheckbox", &S::autoStateStampsMortgage},
    {"line1203deedBorrowerPercentage", "line1203DeedBorrowerSpinner", &S::line1203deedBorrowerPercentage},
    {"line1203deedSellerPercentage", "line1203DeedSellerSpinner", &S::line1203deedSellerPercentage},
    {"line1203mortgageBorrowerPercentage", "line1203MortgageBorrowerSpinner", &S::line1203mortgageBorrowerPercentage},
    {"line1203mortgageSellerPercentage", "line1203MortgageSellerSpinner", &S::line1203mortgageSellerPercentage},
}};

} // namespace

// The view points into the constant table, so it stays valid for the whole run and its rows cannot
// be changed through it.
std::span<const CalcSettings::Entry> CalcSettings::entries()
{
    return kEntries;
}

// Asks readKey once for each row, in table order, and stores the text as it comes, with no check
// that it is a number. With "50" under line701sellerSpinner, line702percentage becomes "50". An
// empty readKey throws std::bad_function_call on the first row.
CalcSettings CalcSettings::fromKeys(const std::function<QString(const QString &key)> &readKey)
{
    CalcSettings s;
    for (const Entry &e : kEntries)
        s.*(e.member) = readKey(QString::fromLatin1(e.key));
    return s;
}

// Letter case counts, so "autocommission" finds nothing. The result points into this object:
// writing through it changes this copy of the settings only, and it must not be used after the
// object is gone.
QString *CalcSettings::byGlobalName(const QString &global)
{
    for (const Entry &e : kEntries) {
        if (global == QLatin1String(e.global))
            return &(this->*(e.member));
    }
    return nullptr;
}

} // namespace karvo::stmtmodel
