// Reading "/word=value" arguments.
#include "printdriver/driverarguments.h"

namespace karvo::printdriver {

DriverArguments DriverArguments::parse(const QStringList &arguments)
{
    DriverArguments result;
    // Points to the field the last recognised word filled. While it is null, pieces that begin no
    // word are dropped.
    QString *current = nullptr;
    for (const QString &argument : arguments) {
        struct Word {
            QLatin1String prefix;
            QString *target;
        };
        const Word words[] = {
            {QLatin1String("/name="), &result.jobFile},
            {QLatin1String("/caption="), &result.caption},
            {QLatin1String("/title="), &result.title},
        };
        bool matched = false;
        for (const Word &word : words) {
            if (argument.startsWith(word.prefix, Qt::CaseInsensitive)) {
                *word.target = argument.mid(word.prefix.size());
                // Later pieces now go to this field: "/caption=My" and "Office" give "My Office".
                // A word given twice starts its field afresh.
                current = word.target;
                matched = true;
                break;
            }
        }
        // The pieces are joined with one blank, so a run of blanks lost in splitting comes back as
        // a single one.
        if (!matched && current)
            *current += QLatin1Char(' ') + argument;
    }
    return result;
}

} // namespace karvo::printdriver
