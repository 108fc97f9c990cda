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
};

} // namespace karvo::stmtmodel
