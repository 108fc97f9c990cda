// Writing and reading one log line.
#include "printdriver/job/driverlogline.h"

#include <QStringList>

namespace karvo::printjob {

namespace {

// Whole seconds and no time zone: parse() therefore gives back a local time without the
// milliseconds.
const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// Tabs separate the fields and a line break ends the record, so each becomes a blank. This keeps
// format() at exactly three tabs, which parse() counts on.
QString oneField(QString text)
{
    for (QChar &c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

QString DriverLogLine::format() const
{
    return oneField(jobFile) + QLatin1Char('\t') + time.toString(kTimeFormat) + QLatin1Char('\t') + oneField(event)
           + QLatin1Char('\t') + oneField(text);
}

std::optional<DriverLogLine> DriverLogLine::parse(const QString &line)
{
    QString text = line;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // Empty pieces are kept, so a line with an empty text still has its four fields.
    const QStringList fields = text.split(QLatin1Char('\t'));
    if (fields.size() != 4)
        return std::nullopt;
    // An unreadable time does not reject the line; it comes back as an invalid QDateTime, which
    // the caller can test.
    return DriverLogLine{fields[0], QDateTime::fromString(fields[1], kTimeFormat), fields[2], fields[3]};
}

} // namespace karvo::printjob
