// Print formats and menu nouns.
#include "printing/printformat.h"

#include "classes/conversions.h"
#include "core/paths.h"
#include "printing/joblanguage.h"
#include "printing/keyvaluetable.h"
#include "printing/numberpicture.h"

#include <algorithm>

namespace karvo::printing {

namespace {

// Accepts ASCII digits alone; QChar::isDigit() would also pass digits of other scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int countOf(const KeyValueTable &table, const QString &key)
{
    const double n = readNumber(table.value(key));
    // The result is a loop bound, so a missing, negative or huge count becomes 0 and the loop does
    // not run. A fraction is cut: 3.7 gives 3.
    return n > 0 && n < 1e6 ? static_cast<int>(n) : 0;
}

} // namespace

QString numberDigits(const QString &value)
{
    QString reversed;
    bool pointSeen = false;
    // Going backwards makes the first point met the right-most one. "1.2.3" is collected as "3.21"
    // and turned round below.
    for (qsizetype i = value.size() - 1; i >= 0; --i) {
        const QChar c = value.at(i);
        if (isDigit(c)) {
            reversed += c;
        } else if (c == QLatin1Char('.') && !pointSeen) {
            pointSeen = true;
            reversed += c;
        }
    }
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

bool isNegativeAmount(const QString &value)
{
    // The scan ends at the first digit, so a trailing minus does not count: "5-" is not negative.
    for (const QChar c : value) {
        if (isDigit(c))
            return false;
        if (c == QLatin1Char('-'))
            return true;
    }
    return false;
}

PrintText formatValue(const QString &format, const QString &value, const QStringList &menuNouns)
{
    // An empty format leaves a null QChar, which matches none of the letters and falls through to
    // the unchanged value.
    const QChar letter = format.isEmpty() ? QChar() : format.at(0);
    if (letter == QLatin1Char('s'))
        return {value.trimmed()};
    if (letter == QLatin1Char('m'))
        return {job::encodeValue(value), true};
    if (letter == QLatin1Char('n')) {
        // The nouns are stored in upper case, so the value is raised to match, but it is returned
        // as it was typed.
        if (menuNouns.contains(value.trimmed().toUpper()))
            return {value};
        // numberDigits() drops the sign, so it is passed separately: "-$1,250.00" goes in as
        // "1250.00" and true.
        return {formatNumber(numberDigits(value), isNegativeAmount(value), QStringView(format).mid(1)).trimmed()};
    }
    return {value};
}

QStringList collectMenuNouns(const QString &menusListValue)
{
    QStringList nouns;
    if (menusListValue.trimmed().isEmpty())
        return nouns;
    KeyValueTable list;
    if (KeyValueTable::read(resolvePath(menusListValue.trimmed()), &list) != dbf::Status::Ok)
        return nouns;
    const int menus = countOf(list, QStringLiteral("nummenus"));
    for (int i = 1; i <= menus; ++i) {
        const QString path = list.value(QStringLiteral("menu") + QString::number(i));
        KeyValueTable menu;
        // A menu without a path or a readable table is skipped; the later ones are still read.
        if (path.isEmpty() || KeyValueTable::read(resolvePath(path), &menu) != dbf::Status::Ok)
            continue;
        const int bars = countOf(menu, QStringLiteral("numbars"));
        for (int j = 1; j <= bars; ++j) {
            const QString entry = menu.value(QStringLiteral("bar") + QString::number(j)).trimmed();
            // The prefix matches in any letter case: "Noun-Spouse" adds "SPOUSE".
            if (!entry.left(5).toUpper().startsWith(QLatin1String("NOUN-")))
                continue;
            const QString word = entry.mid(5).toUpper();
            if (!nouns.contains(word))
                nouns.append(word);
        }
    }
    return nouns;
}

} // namespace karvo::printing
