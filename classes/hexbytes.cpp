// Hex text of the time structures' fields.
#include "classes/hexbytes.h"

namespace karvo {

namespace {

// Converts between numbers and hex text byte by byte, the least significant byte first. Writing
// drops whatever lies above the requested bytes; reading refuses a wrong length or a foreign
// character as a whole, never giving a partial value.
int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

QString littleEndianHex(std::uint64_t value, int bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(bytes * 2);
    for (int i = 0; i < bytes; ++i) {
        const unsigned byte = static_cast<unsigned>((value >> (8 * i)) & 0xFFu);
        out += QLatin1Char(digits[byte >> 4]);
        out += QLatin1Char(digits[byte & 0xFu]);
    }
    return out;
}

std::optional<std::uint64_t> readLittleEndianHex(const QString &text, int bytes)
{
    if (text.size() != bytes * 2)
        return std::nullopt;
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        const int high = digitValue(text[2 * i]);
        const int low = digitValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // Widened before the shift, because an int could not hold the upper bytes. "E907" adds 14
        // * 16 + 9 = 233, then 7 << 8 = 1792, together 2025.
        value |= static_cast<std::uint64_t>(high * 16 + low) << (8 * i);
    }
    return value;
}

} // namespace karvo
