// The window's exact text comparison: letter case counts, trailing blanks do not.
#pragma once

#include <QString>

namespace karvo::stmtmodel {

class ExactText
{
public:
    static QString withoutTrailingBlanks(const QString &s);
    static bool equal(const QString &a, const QString &b)
    {
        return withoutTrailingBlanks(a) == withoutTrailingBlanks(b);
    }
};

} // namespace karvo::stmtmodel
