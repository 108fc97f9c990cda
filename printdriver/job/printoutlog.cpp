// Reading the log from its end: a job's lines are among the last ones written when it is looked
// for, and the log grows with every printout.
#include "printdriver/job/printoutlog.h"

#include "printdriver/job/driverlogline.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace karvo::printjob {

namespace {

// Enough for thousands of jobs; older lines are not looked at.
constexpr qint64 kTailBytes = 4 * 1024 * 1024;

QStringList tailLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    const bool partial = size > kTailBytes;
    if (partial)
        file.seek(size - kTailBytes);
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (partial && !lines.isEmpty())
        lines.removeFirst(); // cut in the middle
    return lines;
}

} // namespace

QString PrintoutLog::logFile(const QString &startFolder)
{
    return QDir(startFolder).filePath(QStringLiteral("Printed/printdriver.log"));
}

Printout PrintoutLog::find(const QString &logFile, const QString &jobFile)
{
    Printout printout;
    const QString head = jobFile + QLatin1Char('\t');
    for (const QString &text : tailLines(logFile)) {
        if (!text.startsWith(head))
            continue;
        const auto line = DriverLogLine::parse(text);
        if (!line || line->jobFile != jobFile)
            continue;
        // A job file's name may come back for a later job (the run's numbers start again): the
        // last outcome counts.
        if (line->event == QLatin1String("pdf")) {
            printout = Printout{Printout::State::Made, line->text, QString(), QString()};
        } else if (line->event == QLatin1String("nopdf")) {
            printout = Printout{Printout::State::NotMade, QString(), line->text, QString()};
        } else if (line->event == QLatin1String("printer") && printout.state == Printout::State::Made) {
            printout.printer = line->text;
        }
    }
    return printout;
}

QString PrintoutLog::statusText(const Printout &printout)
{
    switch (printout.state) {
    case Printout::State::Pending:
        return {};
    case Printout::State::Made:
        return printout.printer.isEmpty()
                   ? QStringLiteral("Printed to %1").arg(printout.pdfFile)
                   : QStringLiteral("Printed to %1 (%2)").arg(printout.pdfFile, printout.printer);
    case Printout::State::NotMade:
        return QStringLiteral("Not printed: %1").arg(printout.reason);
    }
    return {};
}

} // namespace karvo::printjob
