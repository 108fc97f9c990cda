// Builds the framework error box text and appends error-log lines.
#include "classes/oxframeerror.h"

#include "classes/runtimeerrors.h"
#include "core/globals.h"
#include "core/paths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace karvo {

namespace {

// Turns the fields of one failure into a box text and a log line, and appends that line to a file.
// Both texts leave out a number or line of 0 and an empty method, but keep the module name even
// when it is empty. The log folder comes from a replaceable function shared by the whole process,
// with the start folder as the fallback.
std::function<QString()> &folderSource()
{
    static std::function<QString()> source;
    return source;
}

// The program-wide start folder `cwd`; empty until start-up has set it.
QString defaultStartFolder() { return globals().cwd; }

} // namespace

QString rightAligned10(int number)
{
    // 42 becomes eight blanks and the two digits; a number longer than ten characters is not cut.
    return QString::number(number).rightJustified(10, QLatin1Char(' '));
}

QString OxframeError::boxText() const
{
    const QChar cr = QLatin1Char('\r');
    QString text = QStringLiteral("Fatal Internal Error") + cr + cr;
    if (number != 0) {
        text += QStringLiteral("Error Number:") + rightAligned10(number) + cr;
        text += errorExplanation(number) + cr;
    }
    text += QStringLiteral("Module name :") + moduleName + cr;
    if (!method.isEmpty())
        text += QStringLiteral("Method name :") + method + cr;
    if (line != 0)
        text += QStringLiteral("Line number :") + rightAligned10(line) + cr;
    if (!errorLine.isEmpty())
        text += errorLine;
    return text;
}

QString OxframeError::logLine() const
{
    const QString sep = QStringLiteral(", ");
    QString text;
    if (number != 0)
        text += rightAligned10(number) + QLatin1Char(',') + errorExplanation(number) + sep;
    text += moduleName + sep;
    if (!method.isEmpty())
        text += method + sep;
    if (line != 0)
        text += rightAligned10(line) + sep;
    if (!errorLine.isEmpty())
        text += errorLine;
    return text;
}

bool OxframeError::appendToLog(const QString &folder, const QString &fileName) const
{
    const QString dir = folder.isEmpty() ? QDir::currentPath() : folder;
    const QString name = fileName.isEmpty() ? QStringLiteral("errorlog.txt") : fileName;
    // An existing log is found whatever the letter case of its name.
    QFile file(resolvePath(name, dir));
    if (!file.open(QIODevice::ReadWrite))
        return false;  // ReadWrite creates the file when it is missing
    // ReadWrite keeps the old content but starts at its beginning; without this step the new line
    // would overwrite the oldest ones.
    if (!file.seek(file.size()))
        return false;
    const QByteArray bytes = logLine().toUtf8() + "\r\n";
    // A partial write also counts as failure.
    return file.write(bytes) == bytes.size();
}

QString OxframeError::logFolder()
{
    // The source is asked at each call, so a folder that changes later is picked up.
    const auto &source = folderSource();
    return source ? source() : defaultStartFolder();
}

void OxframeError::setLogFolderSource(std::function<QString()> source)
{
    folderSource() = std::move(source);
}

} // namespace karvo
