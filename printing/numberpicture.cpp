// Number pictures.
#include "printing/numberpicture.h"

namespace karvo::printing {

namespace {

// Turns a decimal digit string into print text, working on characters throughout, so no binary
// floating-point value can disturb the rounding. formatNumber splits the digits at the point, and
// parse splits the picture into prefix, digit positions and suffix. Whole part and fraction are
// joined for rounding so that a carry can cross the point. Grouping, the zero test and the sign
// come after that because they depend on the rounded digits.
bool hasNonZeroDigit(QStringView text)
{
    for (const QChar c : text) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return true;
    }
    return false;
}

bool isPosition(QChar c) { return c == QLatin1Char('9') || c == QLatin1Char('#'); }

struct Picture {
    QString prefix;
    QString suffix;
    int decimals = 0;
    bool grouped = false;
};

Picture parse(QStringView picture)
{
    Picture p;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        if (isPosition(picture.at(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // Without a digit position the whole picture is a prefix: the number follows it, rounded to no
    // decimals.
    if (first < 0) {
        p.prefix = picture.toString();
        return p;
    }
    p.prefix = picture.left(first).toString();
    p.suffix = picture.mid(last + 1).toString();
    const QStringView body = picture.mid(first, last - first + 1);
    const qsizetype point = body.indexOf(QLatin1Char('.'));
    // Only a comma before the point asks for grouping. In "9.9,9" the comma has no effect and the
    // picture has two decimals.
    p.grouped = body.left(point < 0 ? body.size() : point).contains(QLatin1Char(','));
    if (point >= 0) {
        for (const QChar c : body.mid(point + 1)) {
            if (isPosition(c))
                ++p.decimals;
        }
    }
    return p;
}

// Adds one unit in the last place of a digit string; "999" becomes "1000".
QString incremented(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits.at(i) != QLatin1Char('9')) {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

QString withoutLeadingZeros(const QString &whole)
{
    qsizetype i = 0;
    // Stopping before the last digit keeps one zero: "000" becomes "0", not an empty text.
    while (i + 1 < whole.size() && whole.at(i) == QLatin1Char('0'))
        ++i;
    return whole.mid(i);
}

QString grouped(const QString &whole)
{
    QString out;
    const qsizetype n = whole.size();
    for (qsizetype i = 0; i < n; ++i) {
        // n - i is the count of digits still to write. For "1234567" it is 6 at i = 1 and 3 at i =
        // 4, which gives "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += whole.at(i);
    }
    return out;
}

} // namespace

QString formatNumber(QStringView digits, bool negative, QStringView picture)
{
    const bool blankWhenZero = picture.startsWith(QLatin1String("@Z "));
    if (blankWhenZero)
        picture = picture.mid(3);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString whole = (point < 0 ? digits : digits.left(point)).toString();
    QString fraction = point < 0 ? QString() : digits.mid(point + 1).toString();
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    if (picture.isEmpty()) {
        const QString plain = withoutLeadingZeros(whole) + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
        return (negative && hasNonZeroDigit(plain) ? QStringLiteral("-") : QString()) + plain;
    }
    const Picture p = parse(picture);
    // Round on the decimal digits: look at the first digit dropped.
    const bool roundUp = fraction.size() > p.decimals && fraction.at(p.decimals) >= QLatin1Char('5');
    fraction = fraction.left(p.decimals).leftJustified(p.decimals, QLatin1Char('0'));
    if (roundUp) {
        // "9.996" with two decimals arrives as "9" and "99"; joined and incremented it is "1000".
        // Splitting from the right gives "10" and "00", so the extra digit lands in the whole
        // part.
        QString all = incremented(whole + fraction);
        whole = all.left(all.size() - p.decimals);
        fraction = all.right(p.decimals);
    }
    whole = withoutLeadingZeros(whole);
    const bool zero = !hasNonZeroDigit(whole) && !hasNonZeroDigit(fraction);
    if (zero && blankWhenZero)
        return QString();
    QString text = p.grouped ? grouped(whole) : whole;
    if (p.decimals > 0)
        text += QLatin1Char('.') + fraction;
    return (negative && !zero ? QStringLiteral("-") : QString()) + p.prefix + text + p.suffix;
}

} // namespace karvo::printing
