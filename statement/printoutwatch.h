// Where a statement window's printouts went. The print run hands the window's job to the print
// driver and does not wait; the window looks for the job's outcome in the driver's log, by the
// job file's name, when it next becomes active, and names the PDF (or why there is none) on the
// status line. While the driver is still at work it looks again for a short while, as long as
// the window stays active. Each window follows only the jobs it was given.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace karvo::statement {

class PrintoutWatch : public QObject {
    Q_OBJECT

public:
    using IsActive = std::function<bool()>;
    using Show = std::function<void(const QString &text)>;

    static constexpr int pollMsecs = 250;
    static constexpr int pollLimit = 40; // ten seconds

    PrintoutWatch(IsActive isActive, Show show, QObject *parent = nullptr);

    // A job of this window went to the driver.
    void expect(const QString &jobFile);
    // The window became active: looks once the events already waiting have run (the focus's
    // help text comes first), then again while the driver is still at work.
    void windowActive();

    QStringList pending() const { return jobs_; }

private:
    void look();

    IsActive isActive_;
    Show show_;
    QStringList jobs_;
    QTimer timer_;
    int polls_ = 0;
};

} // namespace karvo::statement
