// Base of every non-visual code component; adds the hexadecimal conversions.
#pragma once

#include "classes/oxbaseclass.h"

namespace karvo {

class codebase : public oxbaseclass {
    Q_OBJECT

public:
    explicit codebase(QObject *parent = nullptr) : oxbaseclass(parent) {}

    // num2hex([number], [width]) and hex2num(text); they set the code base family's codes.
    Q_INVOKABLE QString num2hex();
    Q_INVOKABLE QString num2hex(const QVariant &number);
    Q_INVOKABLE QString num2hex(const QVariant &number, const QVariant &width);
    QString num2hex(const QVariantList &args);
    Q_INVOKABLE double hex2num(const QVariant &text);

    // Stores the small code of the code base family unchanged.
    void lasterrorcode_assign(int value) override { oxbaseclass::lasterrorcode_assign(value); }

protected:
    codebase(QObject *parent, StartUp startUp) : oxbaseclass(parent, startUp) {}
};

} // namespace karvo
