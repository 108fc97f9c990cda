// Entries are texts so that a lookup matches a name anywhere in them, as the pair rule asks:
// no spinner's name is part of another's.
#include "preferences/spinnermatrix.h"

#include "classes/conversions.h"

namespace karvo::preferences {

QString SpinnerMatrix::entry(const QString &name, int position, int page)
{
    // Upper case here matches the upper-casing in find(). A position of 12 gets eight blanks of
    // padding after the separating blank; one longer than ten digits is not cut.
    return name.toUpper() + QLatin1Char(' ') + QString::number(position).rightJustified(10, QLatin1Char(' '))
        + QLatin1Char('-') + QString::number(page);
}

SpinnerMatrix::Place SpinnerMatrix::placeOf(const QString &entry)
{
    // The first blank ends the name, so a name must not contain one. The page is sought from the
    // end, after the last minus.
    const qsizetype blank = entry.indexOf(QLatin1Char(' '));
    const qsizetype minus = entry.lastIndexOf(QLatin1Char('-'));
    Place place;
    if (blank >= 0)
        place.position = int(readNumber(QStringView(entry).mid(blank + 1)));
    if (minus >= 0)
        place.page = int(readNumber(QStringView(entry).mid(minus + 1)));
    return place;
}

QString SpinnerMatrix::partnerName(const QString &name)
{
    const QString upper = name.toUpper();
    const bool borrower = upper.contains(QLatin1String("BORROWER"));
    const qsizetype end = upper.indexOf(borrower ? QLatin1String("BORROWER") : QLatin1String("SELLER"));
    // Skips the four letters of "LINE" and stops before the column word: in
    // "LINE1203DEEDSELLERSPINNER" that word starts at 12, which leaves "1203DEED".
    const QString middle = end > 4 ? upper.mid(4, end - 4) : QString();
    return QStringLiteral("LINE") + middle + (borrower ? QStringLiteral("SELLER") : QStringLiteral("BORROWER"))
        + QStringLiteral("SPINNER");
}

std::optional<SpinnerMatrix::Place> SpinnerMatrix::find(const QString &name) const
{
    const QString upper = name.trimmed().toUpper();
    if (upper.isEmpty())
        return std::nullopt;
    // Searches backwards, so when a name was added twice the later entry wins.
    for (qsizetype i = entries_.size() - 1; i >= 0; --i)
        if (entries_.at(i).contains(upper))
            return placeOf(entries_.at(i));
    return std::nullopt;
}

} // namespace karvo::preferences
