// Kinds of loosely typed values.
#include "update/wininetvalue.h"

#include "update/data.h"

#include <QObject>

#include <cmath>

namespace karvo::wininet {

// Classifies a QVariant by its stored type, not by what it could convert to, so the text "12" is
// no number and a bool is refused. The converting methods build on these checks: wholeNumber
// starts from isNumber and dataObject from isObject.
bool WininetValue::isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool WininetValue::isText(const QVariant &value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray;
}

bool WininetValue::isObject(const QVariant &value)
{
    return value.isValid() && (value.metaType().flags() & QMetaType::PointerToQObject);
}

data *WininetValue::dataObject(const QVariant &value)
{
    if (!isObject(value))
        return nullptr;
    QObject *object = qvariant_cast<QObject *>(value);
    // A variant can hold a null object pointer and still pass isObject, so the pointer is tested
    // before its property is read.
    if (!object || object->property("oxclass").toString() != QLatin1String("wininet.data"))
        return nullptr;
    return qobject_cast<data *>(object);
}

std::optional<qint64> WininetValue::wholeNumber(const QVariant &value)
{
    if (!isNumber(value))
        return std::nullopt;
    const int id = value.metaType().id();
    if (id == QMetaType::Double || id == QMetaType::Float) {
        // The range is checked before the cast, which is undefined for values that do not fit. 3.0
        // gives 3, while 2.5 and NaN give nothing.
        const double d = value.toDouble();
        // 2^63 is the first double past the 64-bit range.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return std::nullopt;
        return qint64(d);
    }
    if (id == QMetaType::ULongLong || id == QMetaType::ULong) {
        const qulonglong u = value.toULongLong();
        // Without this, 9223372036854775808 would turn negative in the cast.
        if (u > qulonglong(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    return value.toLongLong();
}

QByteArray WininetValue::bytes(const QVariant &text)
{
    // Bytes pass through unchanged; a detour through QString could alter those that are not valid
    // UTF-8.
    if (text.metaType().id() == QMetaType::QByteArray)
        return text.toByteArray();
    return text.toString().toUtf8();
}

} // namespace karvo::wininet
