// The run time's error numbers and their standard texts (the table is errortexts.tsv).
#pragma once

#include <QList>
#include <QString>

namespace karvo {

// Numbers that our own components raise for an unexpected failure.
namespace runtimeerror {
inline constexpr int FileDoesNotExist = 1;
inline constexpr int InvalidArgument = 11;
inline constexpr int VariableNotFound = 12;
inline constexpr int NotEnoughMemory = 43;
inline constexpr int InputOutputFailure = 1002;
} // namespace runtimeerror

// The text for a numbered run-time error; a number outside the table gives notRecognisedErrorText().
QString errorExplanation(int number);

// The fixed text for a number that is not one of the run time's errors.
QString notRecognisedErrorText();

// Every number of the table, ascending.
QList<int> runtimeErrorNumbers();

} // namespace karvo
