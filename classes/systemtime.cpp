// SYSTEMTIME fields: range checks and the hex form that crosses to oxlib.
#include "classes/systemtime.h"

#include "classes/conversions.h"
#include "classes/errorfamilies.h"
#include "classes/hexbytes.h"

#include <cmath>

namespace karvo {

namespace {

// Holds the eight fields of a system time as variants and turns them to and from 32 hex digits,
// four per field in enum order. Single writes and whole texts both pass through setField, which
// checks the value against kRanges by field index, so the table's rows must keep the order of the
// Field enum. The day of the week is stored as 1 to 7 but crosses as 0 to 6, so one is added on
// reading hex and taken off on writing it.
struct Range {
    double low;
    double high;
};

constexpr Range kRanges[systemtime::FieldCount] = {
    {1601, 32000}, {0, 12}, {1, 7}, {1, 31}, {0, 23}, {0, 59}, {0, 59}, {0, 999},
};

} // namespace

systemtime::systemtime(QObject *parent) : struct_(parent)
{
    setOxclass(QStringLiteral("win32_datetime.systemtime"));
}

bool systemtime::setField(Field f, const QVariant &value)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    QVariant accepted;
    if (isNumberValue(value)) {
        accepted = value;
    } else if (isTextValue(value)) {
        // The low byte comes first: "E907" reads as 0x07E9, the year 2025.
        const auto raw = readLittleEndianHex(value.toString(), 2);
        if (raw) {
            qint64 n = static_cast<qint64>(*raw);
            if (f == DayOfWeek)
                ++n;  // 0 (Sunday) to 6 in the system's count
            accepted = n;
        }
    }
    const double n = accepted.isValid() ? accepted.toDouble() : std::nan("");
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!accepted.isValid() || !(n >= kRanges[f].low && n <= kRanges[f].high)) {
        setLasterrorcode(errfam::DATETIME_ERROR_SYSTEMTIME_PARAMETER_ERROR);
        return false;
    }
    m_fields[f] = accepted;
    return true;
}

QString systemtime::getsystemtimeasstring() const
{
    QString text;
    for (int f = 0; f < FieldCount; ++f) {
        // Fractions that setField let through are cut here: a stored 2.9 is written as 2. A field
        // without a value gives "0000", which for the year is below 1601 and would be refused if
        // the text were read back.
        double n = m_fields[f].isValid() ? m_fields[f].toDouble() : 0.0;
        if (f == DayOfWeek && m_fields[f].isValid())
            n -= 1;
        const auto word = static_cast<std::uint64_t>(std::max(0.0, std::floor(n))) & 0xFFFFu;
        text += littleEndianHex(word, 2);
    }
    return text;
}

void systemtime::setsystemtimeasstring(const QVariant &text)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    if (!isTextValue(text) || text.toString().isEmpty()) {
        setLasterrorcode(errfam::DATETIME_ERROR_SYSTEMTIME_PARAMETER_ERROR);
        return;
    }
    const QString digits = text.toString();
    // Fields are written one at a time, so a refused one keeps its old value while the others
    // change.
    for (int f = 0; f < FieldCount; ++f)
        setField(static_cast<Field>(f), digits.mid(4 * f, 4));
}

} // namespace karvo
