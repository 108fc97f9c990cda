// Value stepping: logicals toggle, dates move a day, numbers move by a picture, texts move like
// an odometer over eight character groups.
#include "framework/incdec.h"

#include "classes/conversions.h"

#include <array>

namespace karvo {

namespace {

// The eight ranges join without gaps or overlaps from 32 to 126, so a code in that span has
// exactly one group. The index is also the bit number in groupsNamed. Codes outside the span, such
// as a tab, belong to no group and make stepText give up.
constexpr int groupCount = 8;
constexpr std::array<int, groupCount> groupLow = {32, 33, 48, 58, 65, 91, 97, 123};
constexpr std::array<int, groupCount> groupHigh = {32, 47, 57, 64, 90, 96, 122, 126};

// Index 0..7 of the group holding code, or -1.
int groupOf(int code)
{
    for (int g = 0; g < groupCount; ++g)
        if (code >= groupLow[g] && code <= groupHigh[g])
            return g;
    return -1;
}

// The groups a rule character names (bit g for group g), 0 for none.
unsigned groupsNamed(QChar c)
{
    switch (c.unicode()) {
    // '!' names all four punctuation groups at once. Case matters here: 'A' is the capitals and
    // 'a' the small letters. Characters such as 'X' or '5' name no group, although isRule accepts
    // them.
    case ' ': return 1u << 0;
    case '!': return (1u << 1) | (1u << 3) | (1u << 5) | (1u << 7);
    case '9': return 1u << 2;
    case 'A': return 1u << 4;
    case 'a': return 1u << 6;
    default: return 0;
    }
}

bool isText(const QVariant &v) { return v.metaType().id() == QMetaType::QString; }

// Anything but a digit counts as 0, which lets walk read the blank places in front of a number as
// zeros.
int digitOf(QChar c) { return c.isDigit() ? c.digitValue() : 0; }

// One pass over the places; *left tells whether a carry or borrow remained after the leftmost.
QString walk(const QString &places, const QString &steps, const QString &picture, bool add, bool *left)
{
    QString out = places;
    // Starting with a carry supplies the single unit to move when the last place has no step of
    // its own: " 9" with steps "00" goes up to "10".
    bool carry = true;
    for (int i = int(places.size()) - 1; i >= 0; --i) {
        // The point is copied and the carry passes over it unchanged, so 0.9 can roll into 1.0.
        if (i < picture.size() && picture.at(i) == QLatin1Char('.')) {
            out[i] = QLatin1Char('.');
            continue;
        }
        const int stepValue = i < steps.size() ? digitOf(steps.at(i)) : 0;
        // A nonzero step is used in place of an incoming carry, not added to it. The change is
        // therefore at most 9, and a single correction by 10 brings the digit back into range.
        const int delta = stepValue != 0 ? stepValue : (carry ? 1 : 0);
        int d = digitOf(places.at(i)) + (add ? delta : -delta);
        if (add) {
            carry = d >= 10;
            if (carry)
                d -= 10;
        } else {
            carry = d < 0;
            if (carry)
                d += 10;
        }
        out[i] = QChar(u'0' + d);
    }
    if (left)
        *left = carry;
    return out;
}

// Ten's complement of the digit places: the magnitude of a result that borrowed past zero.
QString complement(const QString &places, const QString &picture)
{
    // Each digit is taken from 9 and one unit is then added at the end. Stepping 1 down by 3
    // leaves "8" with a borrow, and 9 - 8 + 1 gives the magnitude 2. The picture must be at least
    // as long as places, because it is read at each position.
    QString nines = places;
    for (int i = 0; i < nines.size(); ++i)
        if (picture.at(i) != QLatin1Char('.'))
            nines[i] = QChar(u'0' + (9 - digitOf(places.at(i))));
    QString one(places.size(), QLatin1Char('0'));
    for (int i = 0; i < one.size(); ++i)
        if (picture.at(i) == QLatin1Char('.'))
            one[i] = QLatin1Char('.');
    return walk(nines, one, picture, true, nullptr); // adds one unit at the last place
}

} // namespace

incdec::incdec(QWidget *parent) : oxbase(parent, Edges::None)
{
    setObjectName(QStringLiteral("Incdec1"));
    m_hasStorage = false;
    hide();
}

bool incdec::isRule(const QVariant &value)
{
    if (!isText(value))
        return false;
    const QString text = value.toString();
    bool named = false;
    // A type letter anywhere, in either case, rules the text out, so no text is both a rule and a
    // type and step can take the two in either order. At least one character from the second list
    // is needed, so an empty text or a lone "~" is no rule.
    for (const QChar c : text) {
        const QChar u = c.toUpper();
        if (u == QLatin1Char('C') || u == QLatin1Char('D') || u == QLatin1Char('F') || u == QLatin1Char('L')
            || u == QLatin1Char('M') || u == QLatin1Char('N'))
            return false;
        if (u == QLatin1Char('A') || u == QLatin1Char('X') || c == QLatin1Char('!') || c == QLatin1Char(' ')
            || c == QLatin1Char('.') || c.isDigit())
            named = true;
    }
    return named;
}

bool incdec::isType(const QVariant &value)
{
    if (!isText(value))
        return false;
    const QString text = value.toString();
    return text.size() == 1 && QStringLiteral("CDFLMN").contains(text.at(0).toUpper());
}

bool incdec::isLeap(const QVariantList &args)
{
    if (args.size() != 1)
        return false;
    const QVariant &v = args.front();
    QString text;
    if (isText(v))
        text = v.toString();
    else if (v.metaType().id() == QMetaType::QDate)
        text = dateToStoredText(v.toDate());
    else if (isNumberValue(v))
        text = QString::number(qint64(v.toDouble()));
    else
        return false;
    // Only the last two characters count, padded with a zero when there is one: 5 becomes "05".
    // With the century ignored, 1900 reads as 00 and gives true.
    text = text.right(2).rightJustified(2, QLatin1Char('0'));
    const int year = digitOf(text.at(0)) * 10 + digitOf(text.at(1));
    return year % 4 == 0;
}

QString incdec::dataToText(const QVariant &value) { return karvo::dataToString(value); }

QVariant incdec::textToData(const QString &text, const QString &type)
{
    if (type == QLatin1String("L")) {
        // Trailing blanks are dropped before the comparison. Whatever is not then exactly "T" or
        // "1", an empty text included, reads as false.
        QString t = text;
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t == QLatin1String("T") || t == QLatin1String("1");
    }
    return karvo::stringToData(text, type);
}

QString incdec::incNum(const QString &places, const QString &steps, const QString &picture)
{
    return walk(places, steps, picture, true, nullptr);
}

QString incdec::decNum(const QString &places, const QString &steps, const QString &picture)
{
    return walk(places, steps, picture, false, nullptr);
}

QVariant incdec::step(const QVariantList &args, bool up) const
{
    // Without arguments there is no data to hand back, so the result is an invalid value; with
    // more than three, the data comes back unchanged.
    if (args.isEmpty() || args.size() > 3)
        return args.isEmpty() ? QVariant() : args.front();
    const QVariant &data = args.front();
    const QString dataType = typeLetterOf(data);
    QString type;
    QString rule;
    bool usable = true;
    auto kind = [](const QVariant &p) {
        // 0 empty text, 1 rule, 2 type letter, -1 anything else
        if (!isText(p))
            return -1;
        if (p.toString().isEmpty())
            return 0;
        if (isRule(p))
            return 1;
        if (isType(p))
            return 2;
        return -1;
    };
    if (args.size() == 1) {
        type = dataType;
    } else if (args.size() == 2) {
        switch (kind(args.at(1))) {
        case 0: type = dataType; break;
        case 1: type = dataType; rule = args.at(1).toString(); break;
        case 2: type = args.at(1).toString(); break;
        default: usable = false; break;
        }
    } else {
        // Rule and type may come in either order, so ("99", "N") and ("N", "99") mean the same,
        // and one of them may be an empty text. Two rules, two types or two empty texts are
        // unusable.
        const int k1 = kind(args.at(1));
        const int k2 = kind(args.at(2));
        const QString p1 = args.at(1).toString();
        const QString p2 = args.at(2).toString();
        if (k1 == 1 && k2 == 2) { type = p2; rule = p1; }
        else if (k1 == 2 && k2 == 1) { type = p1; rule = p2; }
        else if (k1 == 0 && k2 == 1) { type = dataType; rule = p2; }
        else if (k1 == 0 && k2 == 2) { type = p2; }
        else if (k1 == 1 && k2 == 0) { type = dataType; rule = p1; }
        else if (k1 == 2 && k2 == 0) { type = p1; }
        else usable = false;
    }
    if (!usable)
        return data;

    // The chosen type decides only how the text is stepped. The result is converted back by
    // dataType, so a text stepped with "N" comes back in the type of the data and not as a number.
    const QString text = dToString(data);
    QString stepped;
    bool ok = true;
    if (type == QLatin1String("L"))
        stepped = stepLogical(text);
    else if (type == QLatin1String("D"))
        stepped = stepDate(text, up, &ok);
    else if (type == QLatin1String("N") || type == QLatin1String("F"))
        stepped = stepNumber(text, rule, up, &ok);
    else if (type == QLatin1String("C") || type == QLatin1String("M"))
        stepped = stepText(text, rule, up, &ok);
    else
        return data;
    if (!ok)
        return data;
    return sToData(stepped, dataType);
}

QString incdec::stepLogical(const QString &text)
{
    // Direction plays no part in a toggle. "T" in either case becomes "F", and any other text,
    // even an empty one, becomes "T".
    return text.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0 ? QStringLiteral("F") : QStringLiteral("T");
}

QString incdec::stepDate(const QString &text, bool up, bool *ok)
{
    const QDate date = readDate(text);
    // A text that gives no valid date clears ok, and step then returns the original data.
    if (!date.isValid()) {
        *ok = false;
        return text;
    }
    return dateToStoredText(date.addDays(up ? 1 : -1));
}

QString incdec::stepNumber(const QString &text, const QString &rule, bool up, bool *ok)
{
    // Without a rule there are sixteen whole places and no decimals, so 2.5 is first rounded to 3
    // and then steps up to 4.
    const QString picture = rule.isEmpty() ? QString(16, QLatin1Char('X')) : rule;
    const int point = int(picture.indexOf(QLatin1Char('.')));
    int wholePlaces = 0;
    int decimals = 0;
    for (int i = 0; i < picture.size(); ++i) {
        if (picture.at(i) == QLatin1Char('.'))
            continue;
        if (point < 0 || i < point)
            ++wholePlaces;
        else
            ++decimals;
    }
    const bool negative = text.contains(QLatin1Char('-'));

    // The magnitude as decimal digits, rounded to the picture's decimals, halves away from zero.
    QString magnitude = numberToStoredText(std::abs(readNumber(text)));
    const int dot = int(magnitude.indexOf(QLatin1Char('.')));
    QString whole = dot < 0 ? magnitude : magnitude.left(dot);
    QString fraction = dot < 0 ? QString() : magnitude.mid(dot + 1);
    if (fraction.size() > decimals) {
        // The first digit cut off decides the rounding, and it has to be read before the
        // truncation removes it.
        const bool roundUp = fraction.at(decimals) >= QLatin1Char('5');
        fraction.truncate(decimals);
        if (roundUp) {
            // Whole and decimal digits are joined so that a carry can cross the point. With one
            // decimal, 9.96 becomes "99", rounds to "00", gets a "1" in front and splits again
            // into "10" and "0".
            QString digits = whole + fraction;
            int i = int(digits.size()) - 1;
            for (; i >= 0; --i) {
                if (digits.at(i) == QLatin1Char('9')) {
                    digits[i] = QLatin1Char('0');
                } else {
                    digits[i] = QChar(digits.at(i).unicode() + 1);
                    break;
                }
            }
            if (i < 0)
                digits.prepend(QLatin1Char('1'));
            whole = digits.left(digits.size() - decimals);
            fraction = digits.right(decimals);
        }
    }
    fraction = fraction.leftJustified(decimals, QLatin1Char('0'));
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    // A zero whole part takes up no place, so 0.5 fits a picture with no place before the point.
    // Places left blank count as 0 in walk.
    if (whole == QLatin1String("0"))
        whole.clear();
    // The check follows the rounding because rounding can add a digit: 99.5 in "XX" becomes 100
    // and is refused.
    if (whole.size() > wholePlaces) {
        *ok = false; // does not fit the picture
        return text;
    }

    // Places and steps, place by place.
    QString places(picture.size(), QLatin1Char(' '));
    QString steps(picture.size(), QLatin1Char('0'));
    int w = int(whole.size()) - 1;
    int f = 0;
    int firstDecimal = point < 0 ? int(picture.size()) : point + 1;
    // Whole digits are set from the point leftwards, and digits in the picture become steps. For
    // 12, the picture "X5" gives step 5 at the last place and the result 17, while "5X" adds 5 to
    // the tens and one unit at the end, giving 63.
    for (int i = int(picture.size()) - 1; i >= 0; --i) {
        const QChar c = picture.at(i);
        if (c == QLatin1Char('.')) {
            places[i] = QLatin1Char('.');
            steps[i] = QLatin1Char('.');
            continue;
        }
        if (c.isDigit())
            steps[i] = c;
        if (i < firstDecimal) {
            if (w >= 0)
                places[i] = whole.at(w--);
        }
    }
    // Decimals are filled from left to right. The fraction was cut or padded to exactly the number
    // of decimal places, so f cannot run past its end.
    for (int i = firstDecimal; i < picture.size(); ++i)
        if (picture.at(i) != QLatin1Char('.'))
            places[i] = fraction.at(f++);

    // Only the magnitude is stepped, so moving a negative number up means subtracting: -3 goes up
    // to -2.
    const bool add = negative != up;
    bool left = false;
    QString result = walk(places, steps, picture, add, &left);
    bool resultNegative = negative;
    // From 0 down in "XX" the pass gives "99" with a borrow left; the complement is "01" and the
    // result "-01". A carry left after adding is not used, so 99 steps up to "00".
    if (!add && left) {
        // Stepped past zero: the magnitude is the complement and the sign turns.
        result = complement(result, picture);
        resultNegative = !negative;
    }
    return resultNegative ? QLatin1Char('-') + result : result;
}

QString incdec::stepText(const QString &text, const QString &rule, bool up, bool *ok)
{
    std::array<bool, groupCount> included{};
    std::array<bool, groupCount> fixed{};
    if (rule.isEmpty()) {
        included.fill(true);
    } else {
        for (int i = 0; i < rule.size(); ++i) {
            // "~" makes the groups named by the next character fixed: their characters stay as
            // they are and the carry passes over them. With the rule "9~!", "1-9" steps up to
            // "2-0".
            if (rule.at(i) == QLatin1Char('~') && i + 1 < rule.size()) {
                const unsigned named = groupsNamed(rule.at(++i));
                for (int g = 0; g < groupCount; ++g)
                    if (named & (1u << g))
                        fixed[g] = true;
                continue;
            }
            const unsigned named = groupsNamed(rule.at(i));
            for (int g = 0; g < groupCount; ++g)
                if (named & (1u << g))
                    included[g] = true;
        }
    }
    // The ring of included groups; -1 where a group has no link.
    std::array<int, groupCount> link;
    // A group outside the rule keeps -1. Its characters still move within their own range, but one
    // at the end of it has nowhere to go: with the rule "9", "b" becomes "c" while "z" is handed
    // back unchanged.
    link.fill(-1);
    int first = -1;
    QList<int> ring;
    for (int g = 0; g < groupCount; ++g)
        if (included[g])
            ring.append(g);
    // A rule may pass isRule and still include no group, such as "X" alone; the text is then left
    // unstepped.
    if (ring.isEmpty()) {
        *ok = false;
        return text;
    }
    // Each included group leads to the next one in the direction of the step, and the last leads
    // round to the first. Adding the ring size keeps the index from going negative on the way
    // down.
    for (int k = 0; k < ring.size(); ++k) {
        if (up)
            link[ring.at(k)] = ring.at((k + 1) % ring.size());
        else
            link[ring.at(k)] = ring.at((k + ring.size() - 1) % ring.size());
    }
    // Despite its name, this is the group where the ring closes: the highest going up, the lowest
    // going down. Only leaving that group carries into the character to the left.
    first = up ? ring.back() : ring.front();

    QString out = text;
    // Trailing blanks are dropped so that the step starts at the last visible character. The
    // result does not get them back, and a text of blanks alone comes out empty.
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    bool carry = true;
    for (int i = int(out.size()) - 1; i >= 0; --i) {
        const int code = out.at(i).unicode();
        const int g = groupOf(code);
        // This test stands before the one for the carry, so a character outside the groups refuses
        // the whole text even where nothing would change.
        if (g < 0) {
            *ok = false;
            return text;
        }
        if (fixed[g] || !carry)
            continue;
        const int next = up ? code + 1 : code - 1;
        // Inside its group a character just moves by one code and the carry ends; the rest of the
        // loop then only checks the characters further left.
        if (next >= groupLow[g] && next <= groupHigh[g]) {
            out[i] = QChar(next);
            carry = false;
            continue;
        }
        if (link[g] < 0) {
            *ok = false;
            return text;
        }
        int target = link[g];
        // A blank in the last position would be cut off as a trailing one at the next step, so the
        // group after it is taken instead. With no rule, "a~" steps up to "b!".
        if (target == 0 && i == out.size() - 1 && link[0] >= 0)
            target = link[0];
        out[i] = QChar(up ? groupLow[target] : groupHigh[target]);
        // With the rule "9A", "A9" goes up to "AA" without a carry, while "AZ" wraps to a digit
        // and carries, giving "B0". A carry past the leftmost character is dropped, so "99" with
        // the rule "9" becomes "00" and the text never grows.
        carry = g == first;
    }
    return out;
}

} // namespace karvo
