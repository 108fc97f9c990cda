// An argument handed to an oxlib entry and the result an entry gives back, on the program's side.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace karvo::ox {

// One argument: a text (bytes, which may hold NUL bytes), a number or a logical.
class OxArg {
public:
    enum class Type : char { Text = 'C', Number = 'N', Logical = 'L' };

    OxArg(const QByteArray &bytes) : type_(Type::Text), bytes_(bytes) {}
    OxArg(const char *text) : type_(Type::Text), bytes_(text) {}
    // Paths and other texts go to the library as UTF-8, as the file system takes them.
    OxArg(const QString &text) : type_(Type::Text), bytes_(text.toUtf8()) {}
    OxArg(std::int32_t number) : type_(Type::Number), number_(number) {}
    static OxArg logical(bool value)
    {
        OxArg arg(std::int32_t(value ? 1 : 0));
        arg.type_ = Type::Logical;
        return arg;
    }

    Type type() const { return type_; }
    const QByteArray &bytes() const { return bytes_; }
    std::int32_t number() const { return number_; }

private:
    Type type_;
    QByteArray bytes_;
    std::int32_t number_ = 0;
};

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
