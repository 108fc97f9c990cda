// The job language's value encoding.
#include "printing/joblanguage.h"

namespace karvo::printing::job {

QString encodeValue(QStringView value)
{
    QString out;
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '/': out += QLatin1String("//"); break;
        case '\r': out += QLatin1String("/m"); break;
        case '\n': out += QLatin1String("/j"); break;
        default: out += c;
        }
    }
    return out;
}

bool breaksLine(QStringView text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

} // namespace karvo::printing::job
