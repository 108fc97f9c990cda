// A Windows SYSTEMTIME as a component: eight range-checked fields and their 32-digit hex text.
#pragma once

#include "classes/struct_.h"

#include <array>

namespace karvo {

class systemtime : public struct_ {
    Q_OBJECT
    Q_PROPERTY(QVariant st_year READ st_year WRITE setSt_year)
    Q_PROPERTY(QVariant st_month READ st_month WRITE setSt_month)
    Q_PROPERTY(QVariant st_dayofweek READ st_dayofweek WRITE setSt_dayofweek)
    Q_PROPERTY(QVariant st_day READ st_day WRITE setSt_day)
    Q_PROPERTY(QVariant st_hour READ st_hour WRITE setSt_hour)
    Q_PROPERTY(QVariant st_minute READ st_minute WRITE setSt_minute)
    Q_PROPERTY(QVariant st_second READ st_second WRITE setSt_second)
    Q_PROPERTY(QVariant st_milliseconds READ st_milliseconds WRITE setSt_milliseconds)
    Q_PROPERTY(QVariant st_string MEMBER m_string)

public:
    enum Field { Year, Month, DayOfWeek, Day, Hour, Minute, Second, Milliseconds, FieldCount };

    explicit systemtime(QObject *parent = nullptr);

    // A field holds no value until a write is accepted.
    QVariant field(Field f) const { return m_fields[f]; }
    // A number is taken as it is, a text as the field's four hex digits (the day of the week in
    // the system's count 0-6, so one is added); out of range or another type is refused with
    // DATETIME_ERROR_SYSTEMTIME_PARAMETER_ERROR and the field keeps its value.
    bool setField(Field f, const QVariant &value);

    QVariant st_year() const { return m_fields[Year]; }
    QVariant st_month() const { return m_fields[Month]; }
    QVariant st_dayofweek() const { return m_fields[DayOfWeek]; }
    QVariant st_day() const { return m_fields[Day]; }
    QVariant st_hour() const { return m_fields[Hour]; }
    QVariant st_minute() const { return m_fields[Minute]; }
    QVariant st_second() const { return m_fields[Second]; }
    QVariant st_milliseconds() const { return m_fields[Milliseconds]; }
    void setSt_year(const QVariant &v) { setField(Year, v); }
    void setSt_month(const QVariant &v) { setField(Month, v); }
    void setSt_dayofweek(const QVariant &v) { setField(DayOfWeek, v); }
    void setSt_day(const QVariant &v) { setField(Day, v); }
    void setSt_hour(const QVariant &v) { setField(Hour, v); }
    void setSt_minute(const QVariant &v) { setField(Minute, v); }
    void setSt_second(const QVariant &v) { setField(Second, v); }
    void setSt_milliseconds(const QVariant &v) { setField(Milliseconds, v); }
    QString st_string() const { return m_string.toString(); }
    void setSt_string(const QString &text) { m_string = text; }

    // The 32-digit hex text of the eight fields (a field without a value counts as 0).
    Q_INVOKABLE QString getsystemtimeasstring() const;
    // Writes each field from its four digits; the code left is that of the milliseconds.
    Q_INVOKABLE void setsystemtimeasstring(const QVariant &text);

private:
    std::array<QVariant, FieldCount> m_fields;
    QVariant m_string;
};

} // namespace karvo
