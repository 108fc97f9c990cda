// The checks that windows run on what the user typed: the date of the line-901 boxes and the
// text of a share spinner, and their registration as command-text validators.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace karvo {

// The text trimmed. A text that is neither empty nor a real date written mm/dd/yyyy or mm/dd/yy
// first brings up the "Verify Date (Error Detected)" box and waits for it to be closed.
QString verifyDate(const QString &text);
// A text goes through verifyDate; any other value comes back as it was, without a message.
QVariant verifyDate(const QVariant &value);
// Whether the trimmed text is a real date in one of the two accepted forms (the empty text is not).
bool isAcceptedDate(const QString &trimmed);
// The message of the date box.
QString verifyDateTitle();
QString verifyDateMessage();

// True for exactly one argument that is a text, not blank, whose trimmed characters are digits,
// points, blanks and minus signs only.
bool verifyNumEntry(const QVariantList &arguments);
bool verifyNumEntry(const QVariant &value);
// The stricter check: a trimmed non-empty text of digits with at most one point.
bool verifynumeric(const QVariant &value);

// Makes verifyDate, verifyNumEntry and verifynumeric callable from command texts.
void registerInputValidators();

} // namespace karvo
