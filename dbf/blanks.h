// Blanks around a stored value: character fields are padded with them, keys are matched
// without them.
#pragma once

#include <QStringView>

namespace karvo::dbf {

// The text without leading and trailing blanks (only ' ', as the table pads with it).
inline QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace karvo::dbf
