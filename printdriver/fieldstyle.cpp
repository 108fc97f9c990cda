// Reads the style words of a field's extra value.
#include "printdriver/fieldstyle.h"

#include "printdriver/job/jobvalue.h"

#include <QRegularExpression>

namespace karvo::printdriver {

namespace {

// "size=8" -> 8 within [low, high]; false for any other word.
bool numberWord(const QString &word, QLatin1String key, double low, double high, double &out)
{
    if (!word.startsWith(key))
        return false;
    // Read into a local first, so a bad or out-of-range number leaves out untouched: "size=80"
    // keeps size at 0, which means the job's font size. Both limits are allowed values.
    double value = 0;
    if (!printjob::parseJobNumber(word.mid(key.size()), value) || value < low || value > high)
        return false;
    out = value;
    return true;
}

} // namespace

FieldStyle FieldStyle::parse(const QString &extra)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    FieldStyle style;
    // Lower-casing first lets the comparisons below use small letters only. "Bold; size=12" gives
    // "bold" and "size=12", but "size = 12" falls into three words that are all passed over. The
    // comma separates too, so a number cannot have a decimal comma.
    const QStringList words = extra.toLower().split(separators, Qt::SkipEmptyParts);
    // Words are applied in order and a later one overrides an earlier one: "left right" ends up
    // right-aligned, "sans serif" as serif. Bold, italic, box and shade can only be switched on.
    for (const QString &word : words) {
        if (word == QLatin1String("left"))
            style.horizontal = Qt::AlignLeft;
        else if (word == QLatin1String("center") || word == QLatin1String("centre"))
            style.horizontal = Qt::AlignHCenter;
        else if (word == QLatin1String("right"))
            style.horizontal = Qt::AlignRight;
        else if (word == QLatin1String("top"))
            style.vertical = Qt::AlignTop;
        else if (word == QLatin1String("middle"))
            style.vertical = Qt::AlignVCenter;
        else if (word == QLatin1String("bottom"))
            style.vertical = Qt::AlignBottom;
        else if (word == QLatin1String("bold"))
            style.bold = true;
        else if (word == QLatin1String("italic"))
            style.italic = true;
        else if (word == QLatin1String("sans"))
            style.sans = true;
        else if (word == QLatin1String("serif"))
            style.sans = false;
        else if (word == QLatin1String("box"))
            style.box = true;
        else if (word == QLatin1String("shade"))
            style.shade = true;
        else if (!numberWord(word, QLatin1String("size="), 4, 72, style.size))
            numberWord(word, QLatin1String("weight="), 0, 6, style.weight);
    }
    // Without a word for it, vertical is still empty here, which leaves the choice to the field's
    // kind.
    return style;
}

} // namespace karvo::printdriver
