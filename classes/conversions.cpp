// Stored value text and number-base conversions, with std::to_chars/from_chars only, so
// that the process locale (a decimal comma, say) never reaches a stored value.
#include "classes/conversions.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace karvo {

namespace {

constexpr int kDecimals = 15;     // places after the point in the number picture
constexpr int kSignificant = 15;  // precision of the number type
const QString kHexDigits = QStringLiteral("0123456789ABCDEF");

// The value's decimal digits and exponent, rounded to `significant` digits:
// value = 0.d1d2d3... * 10^(exponent + 1), i.e. d1 stands at 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// Lets to_chars do the rounding, then takes its text apart. For example, 1234.5 with 6 significant
// digits prints as 1.23450e+03 and gives the digits "123450" with exponent 3.
Digits scientificDigits(double magnitude, int significant)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                   significant - 1);
    Digits out;
    const std::string text(buf, res.ptr);
    const auto e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            out.digits.push_back(text[i]);
    }
    int exponent = 0;
    const char *first = text.data() + e + 1;
    // from_chars does not accept a leading plus sign, which to_chars writes for exponents of zero
    // and above.
    if (*first == '+')
        ++first;
    std::from_chars(first, text.data() + text.size(), exponent);
    out.exponent = exponent;
    return out;
}

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Empty text counts as blank, because the loop then finds nothing to object to.
bool isBlankText(const QString &text)
{
    for (QChar c : text) {
        if (!isBlank(c))
            return false;
    }
    return true;
}

} // namespace

// Logical values are not numbers here, so callers have to test for them separately.
bool isNumberValue(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isTextValue(const QVariant &value) { return value.metaType().id() == QMetaType::QString; }

// Writes plain decimal notation, never an exponent, with a point whatever the locale. Rounding to
// 15 significant digits removes binary noise: 0.1 + 0.2 is stored as "0.3".
QString numberToStoredText(double value)
{
    // Infinities, NaN and negative zero all become "0", so the digit code below sees only finite,
    // nonzero values.
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral("0");
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);

    // 15 significant digits, and no digit past the 15th decimal place.
    Digits d = scientificDigits(magnitude, kSignificant);
    // For 0.00123 the exponent is -3, so 13 digits remain between 10^-3 and 10^-15, and the value
    // is rounded again to that many.
    const int keep = kDecimals + 1 + d.exponent;  // digits from 10^exponent down to 10^-15
    if (keep < kSignificant) {
        if (keep <= 0) {
            // Below the last decimal place: it rounds either to 10^-15 or to nothing.
            if (keep == 0 && magnitude >= 5e-16) {
                // An exponent of -16 gives keep == 0, where only rounding up can leave a digit:
                // 7e-16 becomes 10^-15, while 4e-16 becomes "0".
                d.digits.assign(1, '1');
                d.exponent = -kDecimals;
            } else {
                return QStringLiteral("0");
            }
        } else {
            // Rounds from the original magnitude and not from the 15 digits, which would round
            // twice. The exponent may grow here, as when 9.99e-15 becomes 1e-14, so the code below
            // must use the new one.
            d = scientificDigits(magnitude, keep);
        }
    }

    std::string integerPart;
    std::string fraction;
    if (d.exponent >= 0) {
        // An exponent of 5 means six integer digits. When there are more places than digits, zeros
        // fill the rest: 1e20 needs 21 places, so its 15 digits get six zeros.
        const auto intDigits = static_cast<std::size_t>(d.exponent) + 1;
        integerPart = d.digits.substr(0, std::min(intDigits, d.digits.size()));
        if (integerPart.size() < intDigits)
            integerPart.append(intDigits - integerPart.size(), '0');
        if (d.digits.size() > intDigits)
            fraction = d.digits.substr(intDigits);
    } else {
        integerPart = "0";
        // The exponent also tells how many zeros follow the point: -3 gives two, so 0.00123 starts
        // its fraction with "00" before the digits 123.
        fraction.assign(static_cast<std::size_t>(-d.exponent - 1), '0');
        fraction += d.digits;
    }
    // Only the fraction loses its trailing zeros; those of the integer part carry value.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (integerPart == "0" && fraction.empty())
        return QStringLiteral("0");

    std::string out;
    if (negative)
        out.push_back('-');
    out += integerPart;
    if (!fraction.empty()) {
        out.push_back('.');
        out += fraction;
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString dateToStoredText(const QDate &date)
{
    if (!date.isValid())
        return QString();
    // Built by hand: the program's date display settings never enter the stored form.
    const auto two = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    // The order is month, day, year, with padding: 5 June 2024 becomes "06/05/2024", a form that
    // readDate accepts.
    return two(date.month()) + QLatin1Char('/') + two(date.day()) + QLatin1Char('/')
           + QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

// The single way from a value to its stored text. A type without a branch here, including an
// invalid variant, gives a null string.
QString dataToString(const QVariant &value)
{
    const int type = value.metaType().id();
    if (type == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    if (type == QMetaType::QDate)
        return dateToStoredText(value.toDate());
    if (isNumberValue(value))
        return numberToStoredText(value.toDouble());
    if (type == QMetaType::QString)
        return value.toString();
    return QString();
}

// Reads the longest number at the start of the text and ignores what follows, so "12abc" gives 12
// and "1,234" gives 1. Text with no leading number gives 0. The accepted characters are copied
// into a plain buffer first, so from_chars sees only ASCII.
double readNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    std::string number;
    // A plus sign is skipped and not copied, because from_chars would reject it.
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        if (text[i] == QLatin1Char('-'))
            number.push_back('-');
        ++i;
    }
    const auto isDigit = [&](qsizetype k) { return k < n && text[k] >= QLatin1Char('0') && text[k] <= QLatin1Char('9'); };
    bool anyDigit = false;
    while (isDigit(i)) {
        number.push_back(static_cast<char>(text[i].unicode()));
        anyDigit = true;
        ++i;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        std::string fraction;
        qsizetype k = i + 1;
        while (isDigit(k)) {
            fraction.push_back(static_cast<char>(text[k].unicode()));
            ++k;
        }
        // A point counts only with a digit on either side: "5." and ".5" are numbers, while a lone
        // "." falls through to 0.
        if (anyDigit || !fraction.empty()) {
            number.push_back('.');
            number += fraction;
            anyDigit = anyDigit || !fraction.empty();
            i = k;
        }
    }
    if (!anyDigit)
        return 0.0;
    // An exponent only when digits follow it.
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype k = i + 1;
        std::string exponent = "e";
        if (k < n && (text[k] == QLatin1Char('-') || text[k] == QLatin1Char('+'))) {
            exponent.push_back(static_cast<char>(text[k].unicode()));
            ++k;
        }
        // The exponent is collected apart and joined only once a digit is found, so "2e3" gives
        // 2000 but "2e+" gives 2.
        if (isDigit(k)) {
            while (isDigit(k)) {
                exponent.push_back(static_cast<char>(text[k].unicode()));
                ++k;
            }
            number += exponent;
        }
    }
    double value = 0.0;
    const char *first = number.data();
    const char *last = number.data() + number.size();
    const auto res = std::from_chars(first, last, value);
    // from_chars leaves value untouched in this case, so the result is chosen by hand: "1e999"
    // gives infinity and "1e-999" gives 0.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: keep the sign and the order of magnitude.
        const bool tiny = number.find("e-") != std::string::npos;
        const bool negative = number.front() == '-';
        if (tiny)
            return negative ? -0.0 : 0.0;
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    if (res.ec != std::errc())
        return 0.0;
    return value;
}

// Accepts month/day/year in digits only, with one or two digits for month and day and two or four
// for the year. Everything else gives an invalid date, not an error.
QDate readDate(QStringView text)
{
    const QString trimmed = text.trimmed().toString();
    const QStringList parts = trimmed.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return QDate();
    int fields[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        const QString &p = parts[k];
        if (p.isEmpty() || p.size() > 4)
            return QDate();
        for (QChar c : p) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return QDate();
        }
        // The length check above allows at most four digits, so this conversion cannot overflow.
        fields[k] = p.toInt();
    }
    if (parts[0].size() > 2 || parts[1].size() > 2)
        return QDate();
    int year = fields[2];
    // Two-digit years turn at 68: "68" means 2068 and "69" means 1969.
    if (parts[2].size() == 2)
        year += year <= 68 ? 2000 : 1900;
    else if (parts[2].size() != 4)
        return QDate();
    // QDate checks the calendar, so "02/30/2024" passes the tests above but is refused here.
    const QDate date(year, fields[0], fields[1]);
    return date.isValid() ? date : QDate();
}

// Only a capital "T", with or without trailing blanks, is true; "t" and " T" are false.
bool readLogical(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    return text.left(end) == QLatin1String("T");
}

// The type letter may be in either case and have blanks around it. Any letter without a branch
// returns the text unchanged.
QVariant stringToData(const QString &text, const QString &typeLetter)
{
    const QString letter = typeLetter.trimmed().toUpper();
    if (letter == QLatin1String("L"))
        return readLogical(text);
    if (letter == QLatin1String("D"))
        return readDate(text);
    if (letter == QLatin1String("N") || letter == QLatin1String("F"))
        return readNumber(text);
    return text;
}

// Blank text and a zero number stand for "not set" and take the default. Text and numbers come
// back as stored text, while other types are returned as they came.
QVariant setCharacterProperty(const QVariant &value, const QVariant &defaultValue)
{
    if (isTextValue(value)) {
        if (isBlankText(value.toString()))
            return dataToString(defaultValue);
        return dataToString(value);
    }
    if (isNumberValue(value)) {
        if (value.toDouble() == 0.0)
            return dataToString(defaultValue);
        return dataToString(value);
    }
    return value;
}

// An invalid variant, zero, blank text, false and an invalid date all take the default. The chosen
// value then passes through its stored text, so the result carries the same rounding as a stored
// number.
double setNumericProperty(const QVariant &value, const QVariant &defaultValue)
{
    bool empty = false;
    const int type = value.metaType().id();
    if (!value.isValid())
        empty = true;
    else if (isNumberValue(value))
        empty = value.toDouble() == 0.0;
    else if (type == QMetaType::QString)
        empty = isBlankText(value.toString());
    else if (type == QMetaType::Bool)
        empty = !value.toBool();
    else if (type == QMetaType::QDate)
        empty = !value.toDate().isValid();
    return readNumber(dataToString(empty ? defaultValue : value));
}

// The type of the first argument sets the direction: a number becomes text in the given alphabet,
// and text becomes a number. The alphabet's length is the base. Refused arguments give an empty
// string with the parameter error code.
QVariant convertbase(const QVariantList &args, int *code)
{
    int dummy = 0;
    // Binding to a local lets callers pass null for the code without a test at each assignment.
    int &err = code ? *code : dummy;
    err = convcode::OXBASE_ERROR_NO_ERROR;
    const auto refuse = [&err]() {
        err = convcode::OXBASE_ERROR_PARAMETER_ERROR;
        return QVariant(QString());
    };
    if (args.size() < 2)
        return refuse();
    QVariant value = args[0];
    if (isNumberValue(value)) {
        const double n = value.toDouble();
        if (!std::isfinite(n) || n < 0)
            return refuse();
    } else if (isTextValue(value)) {
        if (value.toString().isEmpty())
            value = QStringLiteral("0");
    } else {
        return refuse();
    }
    if (!isTextValue(args[1]) || args[1].toString().isEmpty())
        return refuse();
    const QString alphabet = args[1].toString();
    // A third argument is only checked for its type here; num2hex relies on this check for its
    // width.
    if (args.size() >= 3 && !isNumberValue(args[2]))
        return refuse();
    const qsizetype base = alphabet.size();
    if (base < 2)
        return refuse();  // base 1 never reaches zero by division

    if (isNumberValue(value)) {
        // Fractions are cut off, so 255.9 converts as 255. Zero needs its own answer because the
        // loop below would produce no digit for it.
        double n = std::floor(value.toDouble());
        if (n == 0.0)
            return QString(alphabet.front());
        const double b = static_cast<double>(base);
        QString out;
        while (n >= 1.0) {
            // The remainder is the lowest digit, so digits are added at the front: 255 in base 16
            // gives F, then 15 gives F, for "FF".
            const double digit = std::fmod(n, b);
            out.prepend(alphabet[static_cast<qsizetype>(digit)]);
            n = std::floor(n / b);
        }
        return out;
    }

    const QString text = value.toString();
    double result = 0.0;
    for (QChar c : text) {
        // The search is case-sensitive, which is why hex2num passes upper-case text. An unknown
        // character gives 0 with the range error.
        const qsizetype pos = alphabet.indexOf(c);
        if (pos < 0) {
            err = convcode::OXBASE_ERROR_CONVERT_RANGE_ERROR;
            return 0.0;
        }
        // Each step shifts the result by one place: "1A" in base 16 goes from 1 to 1 * 16 + 10 =
        // 26.
        result = result * static_cast<double>(base) + static_cast<double>(pos);
    }
    return result;
}

// With one argument the code and result of convertbase pass straight through. With a width, any
// failure inside becomes the warning code and the text "00".
QString num2hex(const QVariantList &args, int *code)
{
    int dummy = 0;
    int &err = code ? *code : dummy;
    err = convcode::CODEBASE_ERROR_NO_ERROR;
    if (args.isEmpty() || args.size() > 2) {
        err = convcode::CODEBASE_ERROR_PARAMETER_ERROR;
        return QStringLiteral("00");
    }
    if (args.size() == 1)
        return convertbase({args[0], kHexDigits}, &err).toString();
    int inner = 0;
    const QString digits = convertbase({args[0], kHexDigits, args[1]}, &inner).toString();
    if (inner != convcode::OXBASE_ERROR_NO_ERROR) {
        err = convcode::CODEBASE_WARNING_INTERNAL_WARNING;
        return QStringLiteral("00");
    }
    err = inner;
    const double width = args[1].toDouble();
    // A wider number keeps all its digits.
    constexpr double kMaxWidth = 4096;
    // The width is limited before the cast, since converting a double beyond the integer's range
    // is undefined. Negative and NaN widths become 0, which adds no padding; 10 with width 4 gives
    // "000A".
    const qsizetype w = width > 0 ? static_cast<qsizetype>(std::min(width, kMaxWidth)) : 0;
    return digits.rightJustified(w, QLatin1Char('0'));
}

double hex2num(const QVariant &text, int *code)
{
    int dummy = 0;
    int &err = code ? *code : dummy;
    err = convcode::CODEBASE_ERROR_NO_ERROR;
    if (!isTextValue(text)) {
        err = convcode::CODEBASE_ERROR_PARAMETER_ERROR;
        return 0.0;
    }
    return convertbase({text.toString().toUpper(), kHexDigits}, &err).toDouble();
}

QStringList str2array(const QString &text, const QString &delimiter)
{
    // An empty delimiter leaves the text as a single element. Otherwise empty parts keep their
    // place: "a,,b" split at a comma gives three elements.
    if (delimiter.isEmpty())
        return {text};
    return text.split(delimiter, Qt::KeepEmptyParts);
}

} // namespace karvo
