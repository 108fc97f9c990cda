// A typed limit must be a number as a whole (leading blanks allowed), by the framework's scanner.
#include "preferences/rangecheck.h"

#include "classes/conversions.h"
#include "framework/oxform.h"

namespace karvo::preferences {

RangeCheck::RangeCheck(const RangeLimit &lower, const RangeLimit &upper)
{
    const double low = valueOf(lower, &lowerNotNumber_);
    const double high = valueOf(upper, &upperNotNumber_);
    lowerAboveUpper_ = low > high;
}

double RangeCheck::valueOf(const RangeLimit &limit, bool *notNumber)
{
    *notNumber = false;
    if (limit.typed.trimmed().isEmpty())
        return limit.spun;
    if (oxform::verifyNumeric(QVariant(limit.typed)) != 0) {
        *notNumber = true;
        return 0;
    }
    return readNumber(limit.typed);
}

QStringList RangeCheck::lines() const
{
    QStringList out;
    if (lowerNotNumber_)
        out.append(lowerLine());
    if (upperNotNumber_)
        out.append(upperLine());
    if (lowerAboveUpper_)
        out.append(orderLine());
    return out;
}

} // namespace karvo::preferences
