// Amounts typed with thousands separators: "1,250.00" and "250,000" are the numbers without
// their commas, for the calculations and the number check alike. The box keeps the text as it
// was typed; only the reading drops the commas.
#pragma once

#include <QString>
#include <QStringView>

namespace karvo::stmtmodel {

class DigitGroups
{
public:
    // The text without its thousands separators when every comma stands in its place (between
    // groups of three digits in the whole part, after a first group of one to three digits
    // that does not begin with 0); any other text unchanged.
    static QString ungrouped(QStringView text);
};

} // namespace karvo::stmtmodel
