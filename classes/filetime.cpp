// FILETIME halves and their hex form.
#include "classes/filetime.h"

#include "classes/conversions.h"
#include "classes/errorfamilies.h"
#include "classes/hexbytes.h"

#include <cmath>

namespace karvo {

namespace {

// Keeps a 64-bit tick count as two 32-bit halves and turns it into hex text and back. Both setters
// go through setHalf, which stores a half only after checking it, so ticks() and
// getdatetimeasstring() can join the halves without masking.
std::uint64_t halfValue(const QVariant &half)
{
    return half.isValid() ? static_cast<std::uint64_t>(half.toDouble()) : 0;
}

} // namespace

filetime::filetime(QObject *parent) : struct_(parent)
{
    setOxclass(QStringLiteral("win32_datetime.filetime"));
}

bool filetime::setHalf(QVariant &half, const QVariant &value)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    if (isNumberValue(value)) {
        const double n = value.toDouble();
        // The half is an unsigned 32-bit number: anything else could not be written back.
        if (n >= 0 && n <= 4294967295.0 && std::floor(n) == n) {
            half = static_cast<qint64>(n);
            return true;
        }
    } else if (isTextValue(value)) {
        // The text is read least significant byte first: "00000080" is 0x80000000, stored as
        // 2147483648. A signed 64-bit value holds it without turning negative.
        if (const auto raw = readLittleEndianHex(value.toString(), 4)) {
            half = static_cast<qint64>(*raw);
            return true;
        }
    }
    setLasterrorcode(errfam::DATETIME_ERROR_FILETIME_PARAMETER_ERROR);
    return false;
}

std::uint64_t filetime::ticks() const { return (halfValue(m_high) << 32) | halfValue(m_low); }

QString filetime::getdatetimeasstring() const
{
    // The low half goes first, so the 16 digits are one little-endian number equal to ticks(): low
    // 1 and high 2 give "0100000002000000", which is 8589934593.
    return littleEndianHex(halfValue(m_low), 4) + littleEndianHex(halfValue(m_high), 4);
}

void filetime::setdatetimeasstring()
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    // A call without a text has nothing to store, so it ends in the parameter error and both
    // halves keep their values.
    setLasterrorcode(errfam::DATETIME_ERROR_DATETIME_PARAMETER_ERROR);
}

void filetime::setdatetimeasstring(const QVariant &text)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    if (!isTextValue(text) || text.toString().isEmpty()) {
        setLasterrorcode(errfam::DATETIME_ERROR_DATETIME_PARAMETER_ERROR);
        return;
    }
    const QString digits = text.toString();
    setSt_low(digits.left(8));
    setSt_high(digits.mid(8));
}

} // namespace karvo
