// Runs /usr/bin/python3 (Debian's own, where python3-dbfread lives) on the dump script.
#include "tests/support/dbfread.h"

#include <QJsonDocument>
#include <QProcess>

namespace karvo::test {

// Runs the dump script as a child process, passing the table path and encoding as arguments, and
// parses its standard output as JSON. Failed runs report the script's error output, bad JSON the
// parser's message.
QJsonObject dbfreadDump(const QString &tablePath, QString *error, const QString &encoding)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(KARVO_DBFREAD_SCRIPT), tablePath, encoding});
    // The wait comes first, since exit status and code mean something only once the process has
    // ended.
    if (!python.waitForFinished(30000) || python.exitStatus() != QProcess::NormalExit
        || python.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(python.readAllStandardError());
        return {};
    }
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(python.readAllStandardOutput(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = parseError.errorString();
        return {};
    }
    return doc.object();
}

} // namespace karvo::test
