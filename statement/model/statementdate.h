// Dates typed into the statement's date boxes: mm/dd/yyyy or mm/dd/yy naming a real date, nothing else.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace karvo::stmtmodel {

class StatementDate
{
public:
    // The date of a trimmed text of two-digit month, two-digit day and a two- or four-digit year;
    // two-digit years 00-68 are 2000-2068, 69-99 are 1969-1999. Nothing for any other text.
    static std::optional<QDate> parse(const QString &text);
};

} // namespace karvo::stmtmodel
