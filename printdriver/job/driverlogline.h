// One line of the print driver's log "Printed/printdriver.log", tab-separated:
//
//   <job file>  <local time yyyy-MM-ddTHH:mm:ss>  <event>  <text>
//
// The job file is the driver's "/name=" argument as given, so a program that started the
// driver finds its job's lines by it. Events: "pdf" (the text is the printout's full path),
// "nopdf" (why no printout was made), "printer" (what the CUPS printer said), "note" (a line or
// field passed over or mended). Every job gets exactly one "pdf" or "nopdf" line; a "printer"
// line may follow a "pdf" one.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace karvo::printjob {

struct DriverLogLine {
    QString jobFile;
    QDateTime time;
    QString event;
    QString text;

    // Without its line end; tabs and line ends inside a field become blanks.
    QString format() const;
    static std::optional<DriverLogLine> parse(const QString &line);
};

} // namespace karvo::printjob
