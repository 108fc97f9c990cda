// The 37 automatic-calculation settings as their texts, named as the program-wide globals are.
#pragma once

#include <QString>

#include <functional>
#include <span>

namespace karvo::stmtmodel {

struct CalcSettings
{
    QString autoCommission, line701percentage, line702percentage;
    QString autoInterest, line901BorrowerPercentage, line901SellerPercentage;
    QString autoHazard, line1001BorrowerPercentage, line1001SellerPercentage;
    QString autoMortgage, line1002BorrowerPercentage, line1002SellerPercentage;
    QString autoCityTax, line1003BorrowerPercentage, line1003SellerPercentage;
    QString autoCountyTax, line1004BorrowerPercentage, line1004SellerPercentage;
    QString autoAssessments, line1005BorrowerPercentage, line1005SellerPercentage;
    QString autoLine1006, line1006BorrowerPercentage, line1006SellerPercentage;
    QString autoRecordingFees, recordingFeesMethod, line1201BorrowerPercentage, line1201SellerPercentage;
    QString autoCityCountyStamps, line1202BorrowerPercentage, line1202SellerPercentage;
    QString autoStateStampsDeeds, autoStateStampsMortgage;
    QString line1203deedBorrowerPercentage, line1203deedSellerPercentage;
    QString line1203mortgageBorrowerPercentage, line1203mortgageSellerPercentage;

    // One row per setting: the global's name, its key in the main settings table, its member.
    struct Entry {
        const char *global;
        const char *key;
        QString CalcSettings::*member;
    };
    static std::span<const Entry> entries();

    // Every setting from a key reader (readCFG on the main settings table: a missing key gives "").
    static CalcSettings fromKeys(const std::function<QString(const QString &key)> &readKey);
    // The member of the global's name; null for an unknown name.
    QString *byGlobalName(const QString &global);

    // Every setting from an object whose members carry the globals' names (the program-wide globals).
    template <class Globals>
    static CalcSettings fromGlobals(const Globals &g)
    {
        CalcSettings s;
#define KARVO_CALC_SETTING(name) s.name = g.name;
        KARVO_CALC_SETTING(autoCommission) KARVO_CALC_SETTING(line701percentage) KARVO_CALC_SETTING(line702percentage)
        KARVO_CALC_SETTING(autoInterest) KARVO_CALC_SETTING(line901BorrowerPercentage)
        KARVO_CALC_SETTING(line901SellerPercentage)
        KARVO_CALC_SETTING(autoHazard) KARVO_CALC_SETTING(line1001BorrowerPercentage)
        KARVO_CALC_SETTING(line1001SellerPercentage)
        KARVO_CALC_SETTING(autoMortgage) KARVO_CALC_SETTING(line1002BorrowerPercentage)
        KARVO_CALC_SETTING(line1002SellerPercentage)
        KARVO_CALC_SETTING(autoCityTax) KARVO_CALC_SETTING(line1003BorrowerPercentage)
        KARVO_CALC_SETTING(line1003SellerPercentage)
        KARVO_CALC_SETTING(autoCountyTax) KARVO_CALC_SETTING(line1004BorrowerPercentage)
        KARVO_CALC_SETTING(line1004SellerPercentage)
        KARVO_CALC_SETTING(autoAssessments) KARVO_CALC_SETTING(line1005BorrowerPercentage)
        KARVO_CALC_SETTING(line1005SellerPercentage)
        KARVO_CALC_SETTING(autoLine1006) KARVO_CALC_SETTING(line1006BorrowerPercentage)
        KARVO_CALC_SETTING(line1006SellerPercentage)
        KARVO_CALC_SETTING(autoRecordingFees) KARVO_CALC_SETTING(recordingFeesMethod)
        KARVO_CALC_SETTING(line1201BorrowerPercentage) KARVO_CALC_SETTING(line1201SellerPercentage)
        KARVO_CALC_SETTING(autoCityCountyStamps) KARVO_CALC_SETTING(line1202BorrowerPercentage)
        KARVO_CALC_SETTING(line1202SellerPercentage)
        KARVO_CALC_SETTING(autoStateStampsDeeds) KARVO_CALC_SETTING(autoStateStampsMortgage)
        KARVO_CALC_SETTING(line1203deedBorrowerPercentage) KARVO_CALC_SETTING(line1203deedSellerPercentage)
        KARVO_CALC_SETTING(line1203mortgageBorrowerPercentage) KARVO_CALC_SETTING(line1203mortgageSellerPercentage)
#undef KARVO_CALC_SETTING
        return s;
    }
};

} // namespace karvo::stmtmodel
