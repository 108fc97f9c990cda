// The number check of the amount boxes: the shared scanner and the colours of its scores.
#include "statement/model/numbercheck.h"

#include "core/numberscanner.h"
#include "statement/model/digitgroups.h"

namespace karvo::stmtmodel {

int NumberCheck::verifyNumber(const QString &text) { return NumberScanner::scan(text); }

int NumberCheck::verifyNumeric(const QString &typed)
{
    // An amount with thousands separators in their places is checked without them.
    return NumberScanner::score(typed.contains(u',') ? DigitGroups::ungrouped(typed) : typed);
}

BoxColours NumberCheck::coloursForScore(int score)
{
    constexpr BoxColours::Rgb black{0, 0, 0}, white{255, 255, 255}, red{255, 0, 0};
    switch (score) {
    case 0:
        return {black, white};
    case 1:
        return {red, white};
    default:
        return {white, red};
    }
}

} // namespace karvo::stmtmodel
