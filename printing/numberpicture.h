// The number pictures of the report's matrix table ("n" formats): how a number becomes print text.
//
//   9 or #     a digit position; the positions after "." give the number of decimals
//   ,          among the digit positions: the whole part is grouped by thousands
//   other      characters before the first position are printed in front ("$"), characters
//              after the last one behind it ("%")
//   @Z         at the start, followed by a blank: an amount that rounds to zero prints as
//              nothing (the blank lines of a form stay blank)
//
// "999,999,999.99" prints 1234.5 as "1,234.50"; "$9,999" prints 1234.5 as "$1,235". The number
// is rounded on its decimal digits, halves away from zero; a whole part with more digits than
// the picture has positions is printed whole, never cut; a negative number gets "-" in front
// ("-$12.00"), and one that rounds to zero prints without it. An empty picture prints the digits
// as they are.
#pragma once

#include <QString>
#include <QStringView>

namespace karvo::printing {

// digits: a decimal text of digits with at most one point ("1234.565", ".5", "7.", "" for 0).
QString formatNumber(QStringView digits, bool negative, QStringView picture);

} // namespace karvo::printing
