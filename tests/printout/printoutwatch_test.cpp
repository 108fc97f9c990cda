// Statement windows in the running program learn where their own printouts went: the driver
// runs on each window's job, and each window, once active, names its PDF on the status line.
#include "statement/karvoform.h"
#include "statement/oxkarvo.h"
#include "statement/printoutwatch.h"

#include "core/globals.h"
#include "framework/messageboxes.h"
#include "printdriver/driverrun.h"
#include "shell/filecommands.h"
#include "shell/karvostartup.h"
#include "shell/shell.h"
#include "tests/printdriver/jobtext.h"
#include "tests/statement/runningprogram.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace karvo;
using karvo::statement::KarvoForm;

namespace {

// Checks that a statement window reports the outcome of its own print jobs and leaves those of
// other windows alone. A test writes a job file, registers it with the window's controller, and
// runs the driver on it in the same process; the window's watch then polls for the result and puts
// it on the status line. All windows share that line and the start folder, so the pending lists
// show which job belongs to which window.
class PrintoutWatchTest : public karvo::test::RunningProgramTest {
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        jobs = folder.path() + QStringLiteral("/jobs");
        QDir().mkpath(jobs);
    }

    static KarvoForm *form(QMdiSubWindow *window) { return qobject_cast<KarvoForm *>(window->widget()); }
    void activate(QMdiSubWindow *window)
    {
        Shell::instance().mainWindow()->mdiArea()->setActiveSubWindow(window);
        // Waits until the shell itself reports the window as active, since the tests rely on that
        // state. A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Shell::instance().activeWindow() == window; }));
    }

    // Writes a job for the window, tells the window, and runs the driver on it as the print run
    // would: in the start folder, with the window's caption as the title.
    QString print(QMdiSubWindow *window, const QString &name, bool complete = true)
    {
        const QString job = jobs + QLatin1Char('/') + name;
        karvo::test::JobText text;
        text.header().page(1).field(QStringLiteral("x"), QStringLiteral("comment"), QRectF(10, 10, 50, 10)).endPage();
        // Without its end mark the job counts as cut short, and the driver reports it as not
        // printed.
        if (complete)
            text.endJob();
        EXPECT_TRUE(text.write(job));
        // Puts the job on the window's pending list under this same path, which is why print
        // returns it for later comparison.
        Shell::controller(window)->printoutStarted(job);
        return job;
    }
    void runDriver(const QString &job, const QString &title)
    {
        // The fixed clock makes the PDF's name predictable: the title Untitled at 09:30:00 on 5
        // March 2024 gives Untitled-20240305-093000.pdf, under Printed/ in the start folder.
        karvo::printdriver::DriverRun run({globals().cwd, [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); }, nullptr});
        run.run({job, QStringLiteral("Karvo"), title});
    }
    QString status() const { return Shell::instance().statusText(); }
    QString printed(const QString &name) const { return QDir(globals().cwd).filePath(QStringLiteral("Printed/") + name); }

    QString jobs;
};

TEST_F(PrintoutWatchTest, EachWindowNamesItsOwnPrintoutWhenItBecomesActive)
{
    QMdiSubWindow *first = newStatementWindow();
    QMdiSubWindow *second = newStatementWindow();
    ASSERT_NE(first, second);
    const QString firstJob = print(first, QStringLiteral("kvo1.txt"));
    const QString secondJob = print(second, QStringLiteral("kvo2.txt"), false); // cut short
    runDriver(firstJob, Shell::caption(first));
    runDriver(secondJob, Shell::caption(second));

    activate(first);
    const QString firstText = QStringLiteral("Printed to ") + printed(QStringLiteral("Untitled-20240305-093000.pdf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status() == firstText; })) << status().toStdString();
    EXPECT_TRUE(form(first)->printouts()->pending().isEmpty());
    EXPECT_EQ(form(second)->printouts()->pending(), QStringList{secondJob}); // not active yet

    activate(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return status().startsWith(QStringLiteral("Not printed: the job is cut short")); }))
        << status().toStdString();

    // Told once: coming back to the first window says nothing of it again.
    Shell::instance().setStatusText(QStringLiteral("idle"));
    activate(first);
    // Two poll periods give a repeated report time to appear; checked at once, the test would pass
    // even if the watch were about to speak again.
    QTest::qWait(2 * karvo::statement::PrintoutWatch::pollMsecs);
    EXPECT_NE(status(), firstText);
}

TEST_F(PrintoutWatchTest, AnActiveWindowHearsOfADriverThatFinishesLater)
{
    QMdiSubWindow *window = newStatementWindow();
    const QString job = print(window, QStringLiteral("kvo1.txt"));
    activate(window);
    // Tells the watch directly, so it is informed even if the window was active before and
    // activate changed nothing.
    form(window)->printouts()->windowActive();
    QTest::qWait(karvo::statement::PrintoutWatch::pollMsecs);
    EXPECT_FALSE(status().startsWith(QStringLiteral("Printed to"))); // the driver has not run yet
    // The title differs from the window's caption, yet the result must still arrive: the job path
    // ties it to the window, while the title, extension included, names the PDF. Nothing
    // reactivates the window, so polling has to find it.
    runDriver(job, QStringLiteral("Late.dbf"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return status().startsWith(QStringLiteral("Printed to ")); }, 5000));
    EXPECT_TRUE(status().endsWith(QStringLiteral("Printed/Late.dbf-20240305-093000.pdf"))) << status().toStdString();
}

TEST_F(PrintoutWatchTest, AJobOfAnotherWindowIsNotShown)
{
    QMdiSubWindow *mine = newStatementWindow();
    QMdiSubWindow *other = newStatementWindow();
    const QString job = print(other, QStringLiteral("kvo9.txt"));
    runDriver(job, QStringLiteral("Other.dbf"));
    Shell::instance().setStatusText(QStringLiteral("idle"));
    activate(mine);
    form(mine)->printouts()->windowActive();
    QTest::qWait(2 * karvo::statement::PrintoutWatch::pollMsecs);
    EXPECT_FALSE(status().contains(QStringLiteral("Other.dbf"))) << status().toStdString();
    EXPECT_TRUE(form(mine)->printouts()->pending().isEmpty());
    // The driver has finished, but the job stays pending with its owner; another window's polling
    // must not use it up.
    EXPECT_EQ(form(other)->printouts()->pending(), QStringList{job});
}

} // namespace
