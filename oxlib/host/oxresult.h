// The result an oxlib entry gives back, on the program's side.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace karvo::ox {

// What one call gave. `kind` is None when the entry set no result or the call was refused
// (unknown name, too many arguments, a wrongly typed argument, library not loaded); `error` then says why.
struct OxResult {
    enum class Kind { None, Integer, Logical, Text, CountedText };
    Kind kind = Kind::None;
    std::int32_t integer = 0;
    std::int32_t width = 0; // display width of an integer
    bool logical = false;
    QByteArray text; // Text and CountedText
    QString error;   // why a call was refused

    bool isText() const { return kind == Kind::Text || kind == Kind::CountedText; }
    // The text as the program uses it; "" when the result is not a text.
    QString toString() const { return isText() ? QString::fromUtf8(text) : QString(); }
};

} // namespace karvo::ox
