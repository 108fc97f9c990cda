// Exact decimal amounts of the statement: box texts read as numbers, and the two-decimal and
// whole-unit texts written back. Fixed point with 18 decimals (digits below them are cut), so cents
// round on the decimal value.
#pragma once

#include <QString>
#include <QStringView>

namespace karvo::stmtmodel {

class Amount
{
public:
    __extension__ typedef __int128 Raw;

    constexpr Amount() = default;

    // The number at the start of the text: blanks, a sign, digits, one point and digits; 0 without a
    // digit. Thousands separators in their places are read past ("1,250.00" is 1250).
    static Amount read(QStringView text);
    static Amount fromInt(long long value);
    static Amount fromRaw(Raw raw) { return Amount(raw); }

    // Two decimals, halves away from zero; "0.00" for anything that rounds to zero.
    QString toTwoDecimalText() const;
    // Whole units, halves away from zero; "0" for anything that rounds to zero.
    QString toWholeUnitText() const;

    Amount roundedToCents() const;
    Amount roundedToUnits() const;
    Amount truncated() const;       // whole part, cut toward zero
    bool hasFraction() const;
    Amount abs() const { return Amount(m_raw < 0 ? -m_raw : m_raw); }

    // x * pct / 100
    Amount percentOf(const Amount &pct) const;

    bool isZero() const { return m_raw == 0; }
    bool isPositive() const { return m_raw > 0; }
    bool isNegative() const { return m_raw < 0; }
    // Equal at cent precision: the difference is below half a cent.
    bool sameCents(const Amount &other) const;
    long long wholeUnits() const;   // truncated, saturated to the long long range
    Raw raw() const { return m_raw; }

    friend Amount operator+(const Amount &a, const Amount &b);
    friend Amount operator-(const Amount &a, const Amount &b);
    friend Amount operator*(const Amount &a, const Amount &b);
    Amount operator-() const { return Amount(-m_raw); }
    Amount &operator+=(const Amount &b) { *this = *this + b; return *this; }
    friend bool operator==(const Amount &a, const Amount &b) { return a.m_raw == b.m_raw; }
    friend bool operator<(const Amount &a, const Amount &b) { return a.m_raw < b.m_raw; }
    friend bool operator>(const Amount &a, const Amount &b) { return a.m_raw > b.m_raw; }

    static constexpr int kDecimals = 18;

private:
    constexpr explicit Amount(Raw raw) : m_raw(raw) {}
    Amount roundedTo(int decimals) const;
    QString toText(int decimals) const;

    Raw m_raw = 0;
};

} // namespace karvo::stmtmodel
