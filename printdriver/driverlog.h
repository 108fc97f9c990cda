// The driver's log "Printed/printdriver.log": one line per event (its form: driverlogline.h),
// each appended in one write, so that the lines of drivers running at once never mix.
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

private:
    QString logFile_;
    QString jobName_;
    std::function<QDateTime()> clock_;
};

} // namespace karvo::printdriver
