// Appending one line with one write(2) on a descriptor opened for appending.
#include "printdriver/driverlog.h"

#include "printdriver/job/driverlogline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace karvo::printdriver {

DriverLog::DriverLog(QString logFile, QString jobName, std::function<QDateTime()> clock)
    : logFile_(std::move(logFile)), jobName_(std::move(jobName)), clock_(std::move(clock))
{
}

bool DriverLog::write(const QString &event, const QString &text) const
{
    // Creates the log's folder if needed. The result is not looked at, because a folder that is
    // still absent makes the open below fail.
    QDir().mkpath(QFileInfo(logFile_).absolutePath());
    // format() turns line breaks inside the fields into blanks, so the one added here is the only
    // one in the record.
    const QByteArray bytes = (printjob::DriverLogLine{jobName_, clock_(), event, text}.format() + QLatin1Char('\n')).toUtf8();
    const int fd = ::open(QFile::encodeName(logFile_).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ssize_t written = 0;
    // Repeats only when a signal interrupted the call before anything was written.
    do {
        written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    } while (written < 0 && errno == EINTR);
    ::close(fd);
    // A partly written line also counts as failure.
    return written == bytes.size();
}

} // namespace karvo::printdriver
