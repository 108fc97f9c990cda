// The run-time error box that the edit box puts in force while it handles a key.
#pragma once

#include <QString>

namespace karvo {

// Five lines: the number, the message, the failing line of code, its line number and the
// program; OK only. The interrupted handler goes on afterwards.
void onerror(int number, const QString &message, const QString &code, const QString &program, int line);
QString onerrorText(int number, const QString &message, const QString &code, const QString &program, int line);

} // namespace karvo
