// An argument handed to an oxlib entry, on the program's side: a text, a number or a logical.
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

} // namespace karvo::ox
