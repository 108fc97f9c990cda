// The globals' initial values and the key table of the automatic-calculation settings.
#include "core/globals.h"

#include "core/paths.h"
#include "core/settingsstore.h"

#include <QFileInfo>

#include <array>
#include <utility>

namespace karvo {

// Builds the program-wide settings object and fills its automatic-calculation fields from a
// settings table, pairing each key with a pointer to the member that receives its text. The start
// folder must come first, since the path in fName is resolved against it; members are initialised
// in the order the struct declares them, so cwd has to stay declared before fName. The constructor
// passes cwd explicitly because the one-argument resolvePath calls globals(), which would re-enter
// the construction of the static instance.
Globals::Globals()
    : cwd(startFolder())
    , fName(resolvePath(QStringLiteral("\\Inis\\karvo.dbf"), cwd))
{
}

Globals &globals()
{
    // Constructed on the first call, so the start folder is found then and not looked up again by
    // later calls.
    static Globals instance;
    return instance;
}

namespace {

// Keys are case-sensitive: line 701 uses a small b and s.
constexpr std::array<AutoCalcSetting, 37> settings{{
    {&Globals::autoCommission, "line700EnabledCheckbox"},
    {&Globals::line701percentage, "line701borrowerSpinner"},
    {&Globals::line702percentage, "line701sellerSpinner"},
    {&Globals::autoInterest, "line901EnabledCheckbox"},
    {&Globals::line901BorrowerPercentage, "line901BorrowerSpinner"},
    {&Globals::line901SellerPercentage, "line901SellerSpinner"},
    {&Globals::autoHazard, "line1001EnabledCheckbox"},
    {&Globals::line1001BorrowerPercentage, "line1001BorrowerSpinner"},
    {&Globals::line1001SellerPercentage, "line1001SellerSpinner"},
    {&Globals::autoMortgage, "line1002EnabledCheckbox"},
    {&Globals::line1002BorrowerPercentage, "line1002BorrowerSpinner"},
    {&Globals::line1002SellerPercentage, "line1002SellerSpinner"},
    {&Globals::autoCityTax, "line1003EnabledCheckbox"},
    {&Globals::line1003BorrowerPercentage, "line1003BorrowerSpinner"},
    {&Globals::line1003SellerPercentage, "line1003SellerSpinner"},
    {&Globals::autoCountyTax, "line1004EnabledCheckbox"},
    {&Globals::line1004BorrowerPercentage, "line1004BorrowerSpinner"},
    {&Globals::line1004SellerPercentage, "line1004SellerSpinner"},
    {&Globals::autoAssessments, "line1005EnabledCheckbox"},
    {&Globals::line1005BorrowerPercentage, "line1005BorrowerSpinner"},
    {&Globals::line1005SellerPercentage, "line1005SellerSpinner"},
    {&Globals::autoLine1006, "line1006EnabledCheckbox"},
    {&Globals::line1006BorrowerPercentage, "line1006BorrowerSpinner"},
    {&Globals::line1006SellerPercentage, "line1006SellerSpinner"},
    {&Globals::autoRecordingFees, "line1201EnabledCheckbox"},
    {&Globals::recordingFeesMethod, "line1201optionBtn"},
    {&Globals::line1201BorrowerPercentage, "line1201BorrowerSpinner"},
    {&Globals::line1201SellerPercentage, "line1201SellerSpinner"},
    {&Globals::autoCityCountyStamps, "line1202EnabledCheckbox"},
    {&Globals::line1202BorrowerPercentage, "line1202BorrowerSpinner"},
    {&Globals::line1202SellerPercentage, "line1202SellerSpinner"},
    {&Globals::autoStateStampsDeeds, "line1203DeedEnabledCheckbox"},
    {&Globals::autoStateStampsMortgage, "line1203MortgageEnabledCheckbox"},
    {&Globals::line1203deedBorrowerPercentage, "line1203DeedBorrowerSpinner"},
    {&Globals::line1203deedSellerPercentage, "line1203DeedSellerSpinner"},
    {&Globals::line1203mortgageBorrowerPercentage, "line1203MortgageBorrowerSpinner"},
    {&Globals::line1203mortgageSellerPercentage, "line1203MortgageSellerSpinner"},
}};

} // namespace

std::span<const AutoCalcSetting> autoCalcSettings() { return settings; }

bool loadAutoCalcGlobals(Globals &into, const QString &file)
{
    // Resolved against the start folder of the object being filled, which need not be the shared
    // instance: with cwd "/opt/k", "\Inis\a.dbf" is looked for below "/opt/k".
    const QString path = resolvePath(file, into.cwd);
    if (!QFileInfo::exists(path))
        return false;
    // Values are gathered here first, so a read that fails at the twentieth key leaves even the
    // first nineteen members of into as they were.
    std::array<QString, settings.size()> values;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        values[i] = readCFG(path, QString::fromLatin1(settings[i].key));
        if (storeStatus().status != StoreStatus::Ok)
            return false;
    }
    // Starts only once every read has succeeded; the shared index keeps each value with the member
    // whose key was read.
    for (std::size_t i = 0; i < settings.size(); ++i)
        into.*settings[i].member = std::move(values[i]);
    return true;
}

bool loadAutoCalcGlobals(const QString &file) { return loadAutoCalcGlobals(globals(), file); }

} // namespace karvo
