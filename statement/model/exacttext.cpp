// Exact text comparison of the statement window.
#include "statement/model/exacttext.h"

namespace karvo::stmtmodel {

QString ExactText::withoutTrailingBlanks(const QString &s)
{
    qsizetype end = s.size();
    while (end > 0 && s[end - 1] == u' ')
        --end;
    return s.left(end);
}

} // namespace karvo::stmtmodel
