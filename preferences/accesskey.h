// Captions are written with "\<" in front of the access key; Qt marks it with "&".
#pragma once

#include <QString>

namespace karvo::preferences {

inline QString qtCaption(const QString &caption)
{
    QString out = caption;
    out.replace(QLatin1Char('&'), QStringLiteral("&&"));
    out.replace(QStringLiteral("\\<"), QStringLiteral("&"));
    return out;
}

} // namespace karvo::preferences
