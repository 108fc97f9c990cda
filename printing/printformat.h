// The print-ready text of one statement value by the format its report's matrix table gives it,
// and the menu nouns that number formats print as words. The print run and the print preview
// format by these same rules.
//
//   "c" check box    the value unchanged ("T", "F"; an option group's number)
//   "s" text         the value without leading and trailing blanks
//   "m" multi-line   the value in the job's multi-line encoding ("/" "//", CR "/m", LF "/j")
//   "n" number       a menu noun (any letter case) unchanged; otherwise the digits of the value
//                    (the right-most point kept; signs, currency signs, separators and letters
//                    dropped) through the picture after the "n" (numberpicture.h); a minus sign
//                    before the first digit keeps the amount negative
//   "d" date, any other letter, no format: the value unchanged
#pragma once

#include <QString>
#include <QStringList>

namespace karvo::printing {

struct PrintText {
    QString text;
    bool encoded = false; // already in the multi-line encoding ("m")
};

PrintText formatValue(const QString &format, const QString &value, const QStringList &menuNouns);

// The number rule's digit text: read from the last character to the first, keeping digits and
// the first point met. "$1,250.00" gives "1250.00", "1.2.3" gives "12.3".
QString numberDigits(const QString &value);
// True when a minus sign stands before the first digit ("-1,250.00", "$ -5").
bool isNegativeAmount(const QString &value);

// The distinct "NOUN-" words, upper case, in the order first met, of the menu noun tables that a
// menus list names ("nummenus", "menu" + i; each table "numbars", "bar" + j). Paths go through
// the path rules; missing tables and keys give nothing.
QStringList collectMenuNouns(const QString &menusListValue);

} // namespace karvo::printing
