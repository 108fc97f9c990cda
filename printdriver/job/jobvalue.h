// The job language's encoding of field values ("/" as "//", CR as "/m", LF as "/j"), its
// numbers and what a check box's value says. The print run writes by these rules, the print
// driver and the print preview read by them.
#pragma once

#include <QString>
#include <QStringView>

namespace karvo::printjob {

// Undoes the encoding. A "/" before any other character, or at the end, stays as it is.
QString decodeJobValue(QStringView encoded);

// The encoding itself, as the print run writes it.
QString encodeJobValue(QStringView plain);

// A job number ("12", " 10.5") as a finite number; false when the text is none.
bool parseJobNumber(const QString &text, double &out);

// The value number a check box's value marks: 1 for "T" (a check box), k for "k" (an option
// group's choice), 0 for none.
int checkBoxChoice(const QString &value);

} // namespace karvo::printjob
