// Exact decimal amounts: reading box texts, arithmetic without binary rounding, and the texts written back.
#include "statement/model/amount.h"

#include "statement/model/digitgroups.h"

#include <cstdint>
#include <limits>

namespace karvo::stmtmodel {

namespace {

// Amounts are held as signed 128-bit counts of 10^-18 units. Text becomes such a count in read,
// goes through sums, products and percentages, and leaves through toText, which rounds first and
// prints after. Products are formed in 256 bits and divided back before they are narrowed, with
// the sign set aside meanwhile. Results that could pass the limit go through clampSigned, so a
// value too large ends at the limit instead of wrapping.
__extension__ typedef unsigned __int128 U128;
using Raw = Amount::Raw;

constexpr U128 pow10(int n)
{
    U128 v = 1;
    for (int i = 0; i < n; ++i)
        v *= 10;
    return v;
}

constexpr U128 kScale = pow10(Amount::kDecimals);
// Largest magnitude kept (just under 10^20 units); results beyond it saturate.
constexpr U128 kMaxMagnitude = pow10(38) - 1;

// The limit lies below the largest Raw, about 1.7 * 10^38, so the cast and the negation cannot
// overflow. A zero magnitude gives plain 0 whichever sign is asked for.
Raw clampSigned(U128 magnitude, bool negative)
{
    if (magnitude > kMaxMagnitude)
        magnitude = kMaxMagnitude;
    const Raw r = static_cast<Raw>(magnitude);
    return negative ? -r : r;
}

U128 magnitudeOf(Raw r)
{
    return r < 0 ? static_cast<U128>(-r) : static_cast<U128>(r);
}

struct U256 {
    uint64_t w[4] = {0, 0, 0, 0}; // least significant first
};

U256 multiply(U128 a, U128 b)
{
    const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
    const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
    const U128 p00 = static_cast<U128>(a0) * b0;
    const U128 p01 = static_cast<U128>(a0) * b1;
    const U128 p10 = static_cast<U128>(a1) * b0;
    const U128 p11 = static_cast<U128>(a1) * b1;
    // Three terms below 2^64 each: their sum fits in 128 bits, and its upper half is the carry
    // that hi takes in.
    const U128 mid = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
    U256 r;
    r.w[0] = static_cast<uint64_t>(p00);
    r.w[1] = static_cast<uint64_t>(mid);
    const U128 hi = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
    r.w[2] = static_cast<uint64_t>(hi);
    r.w[3] = static_cast<uint64_t>(hi >> 64);
    return r;
}

// Long division in base 2^64 from the top word down. The remainder stays below d, so each partial
// quotient fits in one word. d must not be 0.
U256 divide(const U256 &n, uint64_t d, uint64_t &remainder)
{
    U256 q;
    U128 r = 0;
    for (int i = 3; i >= 0; --i) {
        const U128 cur = (r << 64) | n.w[i];
        q.w[i] = static_cast<uint64_t>(cur / d);
        r = cur % d;
    }
    remainder = static_cast<uint64_t>(r);
    return q;
}

// n / (d1 * d2), cut toward zero; false when the quotient does not fit in 128 bits. Cutting (not
// rounding) the digits below the last kept decimal leaves every later rounding to cents or units as
// it would be on the exact value: a half-cent lies on the kept grid.
bool divideTruncated(const U256 &n, uint64_t d1, uint64_t d2, U128 &out)
{
    uint64_t r1 = 0, r2 = 0;
    const U256 q1 = divide(n, d1, r1);
    const U256 q2 = divide(q1, d2, r2);
    if (q2.w[2] != 0 || q2.w[3] != 0)
        return false;
    out = (static_cast<U128>(q2.w[1]) << 64) | q2.w[0];
    return true;
}

Raw mulDiv(Raw a, Raw b, uint64_t d1, uint64_t d2)
{
    const bool negative = (a < 0) != (b < 0);
    U128 q = 0;
    if (!divideTruncated(multiply(magnitudeOf(a), magnitudeOf(b)), d1, d2, q))
        q = kMaxMagnitude;
    return clampSigned(q, negative);
}

QString digitsOf(U128 v)
{
    if (v == 0)
        return QStringLiteral("0");
    char buf[48];
    int pos = sizeof buf;
    while (v != 0) {
        buf[--pos] = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    }
    return QString::fromLatin1(buf + pos, static_cast<qsizetype>(sizeof buf) - pos);
}

} // namespace

Amount Amount::read(QStringView typed)
{
    // Thousands separators in their places are no part of the number.
    const QString ungrouped = typed.contains(u',') ? DigitGroups::ungrouped(typed) : QString();
    // Text with a misplaced comma comes back unchanged, so reading stops at that comma: "1,25"
    // gives 1.
    const QStringView text = ungrouped.isNull() ? typed : QStringView(ungrouped);
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    U128 whole = 0;
    bool anyDigit = false;
    bool tooBig = false;
    const U128 wholeLimit = kMaxMagnitude / kScale + 1;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        anyDigit = true;
        // Once past the limit, whole is left alone, so it cannot wrap however long the text is;
        // the digits are still stepped over.
        if (!tooBig) {
            whole = whole * 10 + static_cast<unsigned>(text[i].unicode() - u'0');
            tooBig = whole > wholeLimit;
        }
        ++i;
    }
    U128 frac = 0;
    int fracDigits = 0;
    if (i < n && text[i] == u'.') {
        ++i;
        // decimals beyond the kept ones are cut, so that they cannot tip a later rounding
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            anyDigit = true;
            if (fracDigits < kDecimals) {
                frac = frac * 10 + static_cast<unsigned>(text[i].unicode() - u'0');
                ++fracDigits;
            }
            ++i;
        }
    }
    if (!anyDigit)
        return Amount();
    if (tooBig)
        return Amount(clampSigned(kMaxMagnitude, negative));
    // Scales the decimals read to 18 places: for "12.5" frac is 5 and takes 17 zeros, giving 5 *
    // 10^17.
    for (int k = fracDigits; k < kDecimals; ++k)
        frac *= 10;
    const U128 magnitude = whole * kScale + frac;
    return Amount(clampSigned(magnitude, negative));
}

Amount Amount::fromInt(long long value)
{
    const bool negative = value < 0;
    // Adding 1 before the negation keeps the lowest long long, whose negation does not fit, in
    // range.
    const U128 magnitude = negative ? static_cast<U128>(-(value + 1)) + 1 : static_cast<U128>(value);
    return Amount(clampSigned(magnitude * kScale, negative));
}

// decimals must lie between 0 and 18. Rounding the magnitude sends halves away from zero on both
// sides: -2.345 to two decimals has quotient 234 and a remainder of exactly half a unit, so it
// becomes -2.35.
Amount Amount::roundedTo(int decimals) const
{
    const U128 unit = pow10(kDecimals - decimals);
    const U128 m = magnitudeOf(m_raw);
    U128 q = m / unit;
    if ((m % unit) * 2 >= unit)
        ++q;
    return Amount(clampSigned(q * unit, m_raw < 0));
}

Amount Amount::roundedToCents() const { return roundedTo(2); }
Amount Amount::roundedToUnits() const { return roundedTo(0); }

Amount Amount::truncated() const
{
    return Amount(m_raw - m_raw % static_cast<Raw>(kScale));
}

bool Amount::hasFraction() const
{
    return m_raw % static_cast<Raw>(kScale) != 0;
}

long long Amount::wholeUnits() const
{
    const Raw w = m_raw / static_cast<Raw>(kScale);
    if (w > std::numeric_limits<long long>::max())
        return std::numeric_limits<long long>::max();
    if (w < std::numeric_limits<long long>::min())
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(w);
}

QString Amount::toText(int decimals) const
{
    const Amount r = roundedTo(decimals);
    const U128 m = magnitudeOf(r.m_raw);
    QString out;
    // The sign comes from the rounded value, so -0.004 prints as "0.00" without a minus.
    if (r.m_raw < 0)
        out += u'-';
    out += digitsOf(m / kScale);
    if (decimals > 0) {
        const U128 frac = (m % kScale) / pow10(kDecimals - decimals);
        QString f = digitsOf(frac);
        out += u'.';
        out += QString(decimals - f.size(), u'0');
        out += f;
    }
    return out;
}

QString Amount::toTwoDecimalText() const { return toText(2); }
QString Amount::toWholeUnitText() const { return toText(0); }

Amount Amount::percentOf(const Amount &pct) const
{
    return Amount(mulDiv(m_raw, pct.m_raw, static_cast<uint64_t>(kScale), 100));
}

bool Amount::sameCents(const Amount &other) const
{
    const Amount diff = *this - other;
    // Compares the distance, not the rounded cents: 1.004 and 1.006 count as equal although they
    // round to 1.00 and 1.01.
    return magnitudeOf(diff.m_raw) * 2 < kScale / 100;
}

Amount operator+(const Amount &a, const Amount &b)
{
    Raw r = 0;
    // Within the kept range only operands of one sign can pass the limit, so the sign of a is that
    // of the true sum.
    if (__builtin_add_overflow(a.m_raw, b.m_raw, &r) || magnitudeOf(r) > kMaxMagnitude)
        return Amount(clampSigned(kMaxMagnitude, a.m_raw < 0));
    return Amount(r);
}

Amount operator-(const Amount &a, const Amount &b)
{
    return a + (-b);
}

Amount operator*(const Amount &a, const Amount &b)
{
    return Amount(mulDiv(a.m_raw, b.m_raw, static_cast<uint64_t>(kScale), 1));
}

} // namespace karvo::stmtmodel
