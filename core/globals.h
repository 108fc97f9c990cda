// The program-wide globals in one home, and the table of the 37 automatic-calculation
// settings that start-up and the preferences dialog load from the main settings table.
#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace karvo {

struct Globals {
    Globals();

    // Start folder and main settings table.
    QString cwd;
    QString fName;

    QStringList lastfour{QString(), QString(), QString(), QString()};
    QString verString;
    int numforms = 0;
    bool formDirty = false;
    QString theSearchText;
    QString theUndoText;
    QString currStartDir;
    QString defStartDir;
    QString mainmessagetext;
    QString currentPrintDriver;
    QString currReportToPrint;
    QString scriptFile;

    // Temporary text files: the 1000-line buffer, the next free line, the running number.
    QStringList tempfilearray;
    int tempFileIndex = 0;
    int tempfilenumber = 0;

    // Main window state and normal-state placement as read at start-up.
    int screenstate = 0;
    int last1top = 0;
    int last1left = 0;
    int last1width = 0;
    int last1height = 0;

    // Report of the field-script dialog's page validation.
    QString errorRpt;

    // Automatic-calculation settings, each the text of its key as read.
    QString autoCommission;
    QString line701percentage;
    QString line702percentage;
    QString autoInterest;
    QString line901BorrowerPercentage;
    QString line901SellerPercentage;
    QString autoHazard;
    QString line1001BorrowerPercentage;
    QString line1001SellerPercentage;
    QString autoMortgage;
    QString line1002BorrowerPercentage;
    QString line1002SellerPercentage;
    QString autoCityTax;
    QString line1003BorrowerPercentage;
    QString line1003SellerPercentage;
    QString autoCountyTax;
    QString line1004BorrowerPercentage;
    QString line1004SellerPercentage;
    QString autoAssessments;
    QString line1005BorrowerPercentage;
    QString line1005SellerPercentage;
    QString autoLine1006;
    QString line1006BorrowerPercentage;
    QString line1006SellerPercentage;
    QString autoRecordingFees;
    QString recordingFeesMethod;
    QString line1201BorrowerPercentage;
    QString line1201SellerPercentage;
    QString autoCityCountyStamps;
    QString line1202BorrowerPercentage;
    QString line1202SellerPercentage;
    QString autoStateStampsDeeds;
    QString autoStateStampsMortgage;
    QString line1203deedBorrowerPercentage;
    QString line1203deedSellerPercentage;
    QString line1203mortgageBorrowerPercentage;
    QString line1203mortgageSellerPercentage;
};

// The one instance. Tests start afresh with globals() = Globals() after setting KARVO_HOME.
Globals &globals();

// One automatic-calculation setting: the global and the key of the main settings table.
struct AutoCalcSetting {
    QString Globals::*member;
    const char *key;
};

// The 37 settings, in the order the preferences dialog reloads them.
std::span<const AutoCalcSetting> autoCalcSettings();

// Reads all 37 keys from a settings table into the globals. When the table is missing or
// cannot be read as a key/value table, nothing changes and the answer is false.
bool loadAutoCalcGlobals(Globals &into, const QString &file);
bool loadAutoCalcGlobals(const QString &file);

} // namespace karvo
