// Thousands separators in amounts.
#include "statement/model/digitgroups.h"

namespace karvo::stmtmodel {

namespace {
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
} // namespace

QString DigitGroups::ungrouped(QStringView text)
{
    if (!text.contains(u','))
        return text.toString();
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    // The first group: one to three digits, not led by a 0.
    const qsizetype first = i;
    while (i < n && isDigit(text[i]))
        ++i;
    const qsizetype firstLength = i - first;
    if (firstLength < 1 || firstLength > 3 || text[first] == u'0')
        return text.toString();
    // Then one or more groups of exactly three digits, each after one comma.
    int groups = 0;
    while (i < n && text[i] == u',') {
        qsizetype digits = 0;
        while (i + 1 + digits < n && isDigit(text[i + 1 + digits]))
            ++digits;
        if (digits != 3)
            return text.toString();
        i += 4;
        ++groups;
    }
    const qsizetype wholeEnd = i;
    // No comma anywhere after the whole part.
    if (groups == 0 || text.sliced(wholeEnd).contains(u','))
        return text.toString();
    QString out = text.first(wholeEnd).toString();
    out.remove(u',');
    out += text.sliced(wholeEnd);
    return out;
}

} // namespace karvo::stmtmodel
