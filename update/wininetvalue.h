// The loosely typed values that the internet classes take: a number, a text, an object or
// nothing. A data object, as an argument, is an object whose oxclass reads "wininet.data".
#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>

namespace karvo::wininet {

class data;

class WininetValue {
public:
    // A number of any numeric type (a logical is not a number).
    static bool isNumber(const QVariant &value);
    // A text (characters or bytes).
    static bool isText(const QVariant &value);
    static bool isObject(const QVariant &value);
    // The data object the value holds; nullptr for anything else.
    static data *dataObject(const QVariant &value);
    // A number that the library can take: a whole number within 64 bits.
    static std::optional<qint64> wholeNumber(const QVariant &value);
    // The bytes of a text as the library takes them (characters as UTF-8).
    static QByteArray bytes(const QVariant &text);
};

} // namespace karvo::wininet
