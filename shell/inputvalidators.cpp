// The input validators.
#include "shell/inputvalidators.h"

#include "framework/commandrunner.h"
#include "framework/messageboxes.h"

namespace karvo {

namespace {

// Checks typed text and registers the checks with CommandRunner under the names that command texts
// call. A date is trimmed, tested for its form, split into numbers and compared with the length of
// its month. verifyDate() returns the trimmed text whether or not it was accepted, so only the
// message box tells the two apart. The two number checks look at characters and convert nothing.
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The number of an all-digit text; -1 when a character is not a digit.
int digitsValue(QStringView text)
{
    // An empty text gives 0. The callers pass at most four characters, so the value cannot
    // overflow.
    int value = 0;
    for (const QChar c : text) {
        if (!isAsciiDigit(c))
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int month, int year)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The index is month - 1, so the month must already be known to lie in 1 to 12. February has
    // 29 days in 2000 but 28 in 1900.
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

} // namespace

bool isAcceptedDate(const QString &trimmed)
{
    const qsizetype size = trimmed.size();
    // The size is tested first, which keeps at(2) and at(5) inside the text.
    if ((size != 8 && size != 10) || trimmed.at(2) != QLatin1Char('/') || trimmed.at(5) != QLatin1Char('/'))
        return false;
    const QStringView view(trimmed);
    const int month = digitsValue(view.mid(0, 2));
    const int day = digitsValue(view.mid(3, 2));
    int year = digitsValue(view.mid(6));
    if (month < 1 || month > 12 || day < 1 || year < 0)
        return false;
    // Two-digit years turn at 68: 68 becomes 2068 and 69 becomes 1969. A four-digit year is taken
    // as written, and 0000 is refused.
    if (size == 8)
        year += year <= 68 ? 2000 : 1900;
    else if (year < 1)
        return false;
    return day <= daysInMonth(month, year);
}

QString verifyDateTitle() { return QStringLiteral("Verify Date (Error Detected)"); }

QString verifyDateMessage()
{
    return QStringLiteral("Invalid Date!  You must use dates") + QLatin1Char('\r') + QStringLiteral("in the form mm/dd/yy");
}

QString verifyDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && !isAcceptedDate(trimmed))
        MessageBoxes::current()->show(verifyDateMessage(), verifyDateTitle(), MessageBoxes::Buttons::Ok,
                                      MessageBoxes::Icon::Stop);
    return trimmed;
}

QVariant verifyDate(const QVariant &value)
{
    if (value.metaType().id() != QMetaType::QString)
        return value;
    // toString() gives a QString, so this calls the text overload and not itself.
    return verifyDate(value.toString());
}

bool verifyNumEntry(const QVariantList &arguments)
{
    if (arguments.size() != 1)
        return false;
    return verifyNumEntry(arguments.front());
}

bool verifyNumEntry(const QVariant &value)
{
    if (value.metaType().id() != QMetaType::QString)
        return false;
    const QString trimmed = value.toString().trimmed();
    if (trimmed.isEmpty())
        return false;
    // Only the kind of character counts, not its place: "-5" passes here but fails
    // verifynumeric().
    for (const QChar c : trimmed)
        if (!isAsciiDigit(c) && c != QLatin1Char('.') && c != QLatin1Char(' ') && c != QLatin1Char('-'))
            return false;
    return true;
}

bool verifynumeric(const QVariant &value)
{
    if (value.metaType().id() != QMetaType::QString)
        return false;
    const QString trimmed = value.toString().trimmed();
    if (trimmed.isEmpty())
        return false;
    int points = 0;
    for (const QChar c : trimmed) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (!isAsciiDigit(c))
            return false;
    }
    return points <= 1;
}

void registerInputValidators()
{
    // Each lambda takes a QVariant and so picks that overload; the bool results below are wrapped
    // to give a QVariant too.
    CommandRunner::registerValidator(QStringLiteral("verifyDate"),
                                     [](const QVariant &value) { return verifyDate(value); });
    CommandRunner::registerValidator(QStringLiteral("verifyNumEntry"),
                                     [](const QVariant &value) { return QVariant(verifyNumEntry(value)); });
    CommandRunner::registerValidator(QStringLiteral("verifynumeric"),
                                     [](const QVariant &value) { return QVariant(verifynumeric(value)); });
}

} // namespace karvo
