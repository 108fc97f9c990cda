// Strict reading of the statement's date texts.
#include "statement/model/statementdate.h"

namespace karvo::stmtmodel {

namespace {

bool digitsAt(const QString &s, qsizetype from, qsizetype count, int &value)
{
    value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = s[i];
        // Only the plain digits 0 to 9 pass; a sign, a blank or another script's digit fails the
        // whole text.
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return true;
}

} // namespace

std::optional<QDate> StatementDate::parse(const QString &text)
{
    const QString s = text.trimmed();
    // These two lengths keep the fixed positions below in range and leave two or four year digits.
    if (s.size() != 8 && s.size() != 10)
        return std::nullopt;
    if (s[2] != u'/' || s[5] != u'/')
        return std::nullopt;
    int month = 0, day = 0, year = 0;
    if (!digitsAt(s, 0, 2, month) || !digitsAt(s, 3, 2, day) || !digitsAt(s, 6, s.size() - 6, year))
        return std::nullopt;
    // The text's length decides, so 01/01/0068 stays in the year 68.
    if (s.size() == 8)
        year += year <= 68 ? 2000 : 1900;
    // QDate rejects days that do not exist, such as 02/30.
    const QDate d(year, month, day);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace karvo::stmtmodel
