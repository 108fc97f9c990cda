// Stored value text and the number-base conversions: the one implementation that the
// components, the controls and the settings code share. Never goes through the C locale.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "oxlib/oxconstants.h"

namespace karvo {

// Codes of the conversion family (framework base 0) and of the code base family (base 1000).
namespace convcode {
using ox::OXBASE_ERROR_NO_ERROR;
using ox::OXBASE_ERROR_NOT_HEX;
using ox::OXBASE_ERROR_PARAMETER_ERROR;
using ox::OXBASE_ERROR_CONVERT_RANGE_ERROR;
using ox::CODEBASE_ERROR_NO_ERROR;
using ox::CODEBASE_WARNING_INTERNAL_WARNING;
using ox::CODEBASE_ERROR_PARAMETER_ERROR;
} // namespace convcode

// The stored value text of a value: a logical "T"/"F", a date mm/dd/yyyy, a number as its
// fixed-point text (at most 15 decimals, no trailing zeros, no trailing point), a text unchanged,
// anything else (date-time, null, objects) the empty text. The empty date gives "".
QString dataToString(const QVariant &value);

// The number part of dataToString: 12.5 -> "12.5", 100 -> "100", -0.25 -> "-0.25".
QString numberToStoredText(double value);

// The date part of dataToString: "07/04/2025"; the empty (null) date gives "".
QString dateToStoredText(const QDate &date);

// Reads a stored value text as the type letter says:
//  "L" -> bool (true only for "T", trailing blanks ignored),
//  "D" -> QDate (month/day/year; anything else gives the null date),
//  "N"/"F" -> double (the number at the start of the text, 0 when none),
//  "C", "M" and any other letter -> the text unchanged.
QVariant stringToData(const QString &text, const QString &typeLetter);

// The "N"/"F" rule of stringToData: leading blanks skipped, reading stops at the first
// character that cannot continue the number; no number gives 0. "1,250.00" gives 1.
double readNumber(QStringView text);

// The "D" rule of stringToData: m/d/y with a two- or four-digit year (00-68 -> 20xx,
// 69-99 -> 19xx); surrounding blanks ignored; an invalid date gives the null QDate.
QDate readDate(QStringView text);

// The "L" rule of stringToData.
bool readLogical(QStringView text);

// Normaliser of text properties: a text or number that is empty (blank text, zero) gives
// dataToString(defaultValue), any other text or number dataToString(value); other types unchanged.
QVariant setCharacterProperty(const QVariant &value, const QVariant &defaultValue);

// Normaliser of number properties: an empty value (zero, blank text, false, the null date, no
// value) gives readNumber(dataToString(defaultValue)), any other readNumber(dataToString(value)).
double setNumericProperty(const QVariant &value, const QVariant &defaultValue);

// convertbase(value, alphabet, [width]): a non-negative number gives its digits over the
// alphabet (a QString), a text its number (a double). Sets *code to an OXBASE_ERROR_ code;
// refusals give the empty text (parameter error) or 0 (a character outside the alphabet).
// An alphabet of one character is refused (it cannot express a number above zero).
QVariant convertbase(const QVariantList &args, int *code);

// num2hex(number, [width]): hex digits "0123456789ABCDEF", padded on the left with "0" to the
// width. No argument: CODEBASE_ERROR_PARAMETER_ERROR and "00"; a failed conversion with a
// width: CODEBASE_WARNING_INTERNAL_WARNING and "00"; without a width convertbase's code stays.
QString num2hex(const QVariantList &args, int *code);

// hex2num(text): the number of a hexadecimal text, either letter case; a non-hex character
// gives 0 with OXBASE_ERROR_CONVERT_RANGE_ERROR; a value that is not a text gives 0 with
// CODEBASE_ERROR_PARAMETER_ERROR.
double hex2num(const QVariant &text, int *code);

// str2array: one row per piece between delimiters (the piece after the last delimiter in a
// row of its own; a text without the delimiter, or an empty delimiter, is a single row).
QStringList str2array(const QString &text, const QString &delimiter);

// True for the QVariant types that count as numbers ("N"/"F").
bool isNumberValue(const QVariant &value);
// True for a text value (QString).
bool isTextValue(const QVariant &value);

} // namespace karvo
