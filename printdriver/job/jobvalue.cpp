// Value decoding and number reading of the job language. Numbers never go through the C
// locale: the process locale may have a decimal comma.
#include "printdriver/job/jobvalue.h"

#include <charconv>
#include <cmath>

namespace karvo::printjob {

// Translates between plain values and the job language's text. Decoding and encoding are each
// other's counterpart, one pass each, while the number and check box readers ignore blanks around
// the text and report what they cannot read by false or 0.
QString decodeJobValue(QStringView encoded)
{
    QString out;
    out.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const QChar c = encoded[i];
        if (c != QLatin1Char('/') || i + 1 == encoded.size()) {
            out += c;
            continue;
        }
        const QChar next = encoded[i + 1];
        if (next == QLatin1Char('/'))
            out += QLatin1Char('/');
        else if (next == QLatin1Char('m'))
            out += QLatin1Char('\r');
        else if (next == QLatin1Char('j'))
            out += QLatin1Char('\n');
        else {
            out += c;
            continue;
        }
        // Steps over the second character so that it cannot begin another pair: "//m" becomes
        // "/m", not a slash and a CR.
        ++i;
    }
    return out;
}

QString encodeJobValue(QStringView plain)
{
    QString out;
    out.reserve(plain.size());
    for (const QChar c : plain) {
        if (c == QLatin1Char('/'))
            out += QLatin1String("//");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("/m");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("/j");
        else
            out += c;
    }
    return out;
}

int checkBoxChoice(const QString &value)
{
    const QString text = value.trimmed().toUpper();
    if (text == QLatin1String("T") || text == QLatin1String(".T.") || text == QLatin1String("TRUE")
        || text == QLatin1String("Y") || text == QLatin1String("YES"))
        return 1;
    bool ok = false;
    const int number = text.toInt(&ok);
    // "3" gives 3; "0", "-1", "x" and a number too big for an int give 0.
    return ok && number > 0 ? number : 0;
}

bool parseJobNumber(const QString &text, double &out)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.isEmpty())
        return false;
    const char *first = bytes.constData();
    const char *last = first + bytes.size();
    // from_chars takes no leading plus, so it is skipped here. "+-5" keeps its plus and therefore
    // fails.
    if (*first == '+' && bytes.size() > 1 && bytes[1] != '-')
        ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    // The whole text must be used up: "10,5" stops at the comma and "1e3" at the "e", so both
    // fail. "inf" is parsed but is not finite. On failure out is left untouched.
    if (error != std::errc() || end != last || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

} // namespace karvo::printjob
