// The onerror box.
#include "framework/onerror.h"

#include "framework/messageboxes.h"

namespace karvo {

// Builds the text of a run-time failure and shows it through the current message box object. The
// text builder only formats, so the wording can be had without a box. Carriage returns separate
// the lines, and none follows the program name.
QString onerrorText(int number, const QString &message, const QString &code, const QString &program, int line)
{
    const QChar cr = QLatin1Char('\r');
    return QStringLiteral("Error number: ") + QString::number(number) + cr + QStringLiteral("Error message: ") + message + cr
           + QStringLiteral("Line of code with error: ") + code + cr + QStringLiteral("Line number of error: ")
           + QString::number(line) + cr + QStringLiteral("Program with error: ") + program;
}

void onerror(int number, const QString &message, const QString &code, const QString &program, int line)
{
    MessageBoxes::current()->show(onerrorText(number, message, code, program, line), QString(),
                                  MessageBoxes::Buttons::Ok, MessageBoxes::Icon::None);
}

} // namespace karvo
