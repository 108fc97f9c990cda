// The driver's log "Printed/printdriver.log": one line per event, each beginning with the job
// file's name (as the driver was given it) and appended in one write, so that the lines of
// drivers running at once never mix. Fields are separated by tabs:
//
//   <job file>  <local time yyyy-MM-ddTHH:mm:ss>  <event>  <text>
//
// Events: "pdf" (the text is the printout's full path), "nopdf" (why no printout was made),
// "printer" (what the CUPS printer said), "note" (a line or field passed over or mended).
// Every job ends with exactly one "pdf" or "nopdf" line; a "printer" line may follow a "pdf".
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace karvo::printdriver {

class DriverLog {
public:
    DriverLog(QString logFile, QString jobName, std::function<QDateTime()> clock);

    // False when the line could not be appended.
    bool write(const QString &event, const QString &text) const;

    // The line as written, without its line end.
    static QString line(const QString &jobName, const QDateTime &when, const QString &event, const QString &text);

private:
    QString logFile_;
    QString jobName_;
    std::function<QDateTime()> clock_;
};

} // namespace karvo::printdriver
