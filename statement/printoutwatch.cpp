// Looking up the window's jobs in the driver's log of the start folder.
#include "statement/printoutwatch.h"

#include "core/globals.h"
#include "printdriver/job/printoutlog.h"

namespace karvo::statement {

// Polls the driver's log for the jobs given to expect: windowActive starts the timer, whose
// timeouts run look until no job is pending, the window is inactive or the poll limit is reached.
PrintoutWatch::PrintoutWatch(IsActive isActive, Show show, QObject *parent)
    : QObject(parent), isActive_(std::move(isActive)), show_(std::move(show))
{
    connect(&timer_, &QTimer::timeout, this, &PrintoutWatch::look);
}

void PrintoutWatch::expect(const QString &jobFile)
{
    if (!jobFile.isEmpty() && !jobs_.contains(jobFile))
        jobs_.append(jobFile);
}

void PrintoutWatch::windowActive()
{
    if (jobs_.isEmpty() || timer_.isActive())
        return;
    polls_ = 0;
    timer_.start(0);
}

void PrintoutWatch::look()
{
    timer_.setInterval(pollMsecs);
    if (!isActive_()) {
        timer_.stop();
        return;
    }
    const QString log = printjob::PrintoutLog::logFile(globals().cwd);
    QString text;
    // Removing a job moves the next one to i, so i advances only past pending jobs; of several
    // finished together, the last one's text is kept.
    for (qsizetype i = 0; i < jobs_.size();) {
        const printjob::Printout printout = printjob::PrintoutLog::find(log, jobs_[i]);
        if (printout.state == printjob::Printout::State::Pending) {
            ++i;
            continue;
        }
        text = printjob::PrintoutLog::statusText(printout);
        jobs_.removeAt(i);
    }
    if (!text.isEmpty())
        show_(text);
    // Jobs still pending after 40 looks stay listed, and the next windowActive gives them 40 more.
    if (jobs_.isEmpty() || ++polls_ >= pollLimit)
        timer_.stop();
}

} // namespace karvo::statement
