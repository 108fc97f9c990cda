// The check of one range page's two limits, without widgets: a limit is the typed text when it
// holds anything but blanks, else the spinner's number; the lower may not lie above the upper.
#pragma once

#include <QString>
#include <QStringList>

namespace karvo::preferences {

struct RangeLimit {
    QString typed;     // the limit's edit box
    double spun = 0;   // the limit's spinner
};

class RangeCheck {
public:
    RangeCheck(const RangeLimit &lower, const RangeLimit &upper);

    bool lowerNotNumber() const { return lowerNotNumber_; }
    bool upperNotNumber() const { return upperNotNumber_; }
    bool lowerAboveUpper() const { return lowerAboveUpper_; }
    int findings() const { return int(lowerNotNumber_) + int(upperNotNumber_) + int(lowerAboveUpper_); }
    bool passes() const { return findings() == 0; }
    // The report lines, lower before upper before the comparison, without line ends.
    QStringList lines() const;

    static QString lowerLine() { return QStringLiteral("-- Numeric Error In Lower Range"); }
    static QString upperLine() { return QStringLiteral("-- Numeric Error In Upper Range"); }
    static QString orderLine() { return QStringLiteral("-- Lower Range Is Higher In Value Than Upper Range"); }

private:
    // The limit's value; a typed text that is not wholly a number counts as 0 and is a finding.
    static double valueOf(const RangeLimit &limit, bool *notNumber);

    bool lowerNotNumber_ = false;
    bool upperNotNumber_ = false;
    bool lowerAboveUpper_ = false;
};

} // namespace karvo::preferences
