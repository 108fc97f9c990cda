// A Windows FILETIME as a component: its two unsigned 32-bit halves and their 16-digit hex text.
#pragma once

#include "classes/struct_.h"

#include <cstdint>

namespace karvo {

class filetime : public struct_ {
    Q_OBJECT
    Q_PROPERTY(QVariant st_low READ st_low WRITE setSt_low)
    Q_PROPERTY(QVariant st_high READ st_high WRITE setSt_high)

public:
    explicit filetime(QObject *parent = nullptr);

    QVariant st_low() const { return m_low; }
    QVariant st_high() const { return m_high; }
    // A whole number from 0 to 4294967295, or a text of the half's eight hex digits; anything
    // else is refused with DATETIME_ERROR_FILETIME_PARAMETER_ERROR and the half keeps its value.
    bool setSt_low(const QVariant &value) { return setHalf(m_low, value); }
    bool setSt_high(const QVariant &value) { return setHalf(m_high, value); }

    // The 100-nanosecond count since 1601 that the halves make (a half without a value is 0).
    std::uint64_t ticks() const;

    Q_INVOKABLE QString getdatetimeasstring() const;
    Q_INVOKABLE void setdatetimeasstring();
    Q_INVOKABLE void setdatetimeasstring(const QVariant &text);

private:
    bool setHalf(QVariant &half, const QVariant &value);

    QVariant m_low;
    QVariant m_high;
};

} // namespace karvo
