// The hexadecimal conversions of the code base.
#include "classes/codebase.h"

#include "classes/conversions.h"

namespace karvo {

QString codebase::num2hex() { return num2hex(QVariantList{}); }
QString codebase::num2hex(const QVariant &number) { return num2hex(QVariantList{number}); }
QString codebase::num2hex(const QVariant &number, const QVariant &width)
{
    return num2hex(QVariantList{number, width});
}

// The other overloads pack their arguments into a list and end here. The code is stored on success
// too, so it replaces the one from an earlier call.
QString codebase::num2hex(const QVariantList &args)
{
    int code = 0;
    // The namespace must be spelled out, since the bare name finds the member functions.
    const QString text = karvo::num2hex(args, &code);
    setLasterrorcode(code);
    return text;
}

double codebase::hex2num(const QVariant &text)
{
    int code = 0;
    const double value = karvo::hex2num(text, &code);
    setLasterrorcode(code);
    return value;
}

} // namespace karvo
