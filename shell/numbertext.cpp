// Number texts of the settings table, without the locale functions.
#include "shell/numbertext.h"

#include <charconv>

namespace karvo {

long long leadingNumber(const QString &text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    if (begin != end && *begin == '+')
        ++begin;
    long long value = 0;
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() ? value : 0;
}

QString tenWide(long long number) { return QString::number(number).rightJustified(10, QLatin1Char(' ')); }

} // namespace karvo
