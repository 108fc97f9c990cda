// What became of a print job, read back from the driver's log by the job file's name: the
// program does not wait for the driver, it looks when it next needs to know.
#pragma once

#include <QString>

namespace karvo::printjob {

struct Printout {
    enum class State {
        Pending, // no "pdf" or "nopdf" line yet: the driver has not finished (or not started)
        Made,
        NotMade,
    };
    State state = State::Pending;
    QString pdfFile; // Made: the PDF's full path
    QString reason;  // NotMade: why
    QString printer; // what the printer said, when the job named one and the driver got that far
};

class PrintoutLog {
public:
    // The log of a start folder: "Printed/printdriver.log".
    static QString logFile(const QString &startFolder);

    // The outcome of the job written to jobFile, from the log's last lines for it.
    static Printout find(const QString &logFile, const QString &jobFile);

    // The status line's words for it; empty while it is pending.
    static QString statusText(const Printout &printout);
};

} // namespace karvo::printjob
