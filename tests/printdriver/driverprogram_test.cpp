// The installed program KarvoPrintDriver as the print run starts it: no display, its working
// folder as the start folder, the command line split or whole, CUPS answering for a printer.
#include "tests/printdriver/jobtext.h"
#include "tests/statement/qtprinters.h"
#include "tests/printdriver/pdfprobe.h"
#include "tests/support/startfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

using karvo::test::JobText;

// Runs the built driver as a separate process and judges it by what it leaves behind: its exit
// code, the job file, the PDFs and the log. SetUp lays out a temporary tree, a test writes a job
// at `job` and calls run(), and then printed() and log() read the Printed folder below `work`. The
// tree belongs to one test, so counts of PDFs start from zero.
class DriverProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Both this folder and the job's folder have a blank in their names, so the paths
        // themselves test how the command line is put together again.
        work = QDir::cleanPath(dir.path()) + QStringLiteral("/karvo home");
        ASSERT_TRUE(QDir().mkpath(work));
        job = QDir::cleanPath(dir.path()) + QStringLiteral("/job folder/kvo7.txt");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(job).absolutePath()));
    }

    // Runs the driver with no display at all; its exit code, or -1 when it did not end.
    int run(const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The rest of the environment is kept; these three go so that a developer's own desktop
        // session cannot lend the driver a display.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        // A CUPS server that is not there answers at once.
        environment.insert(QStringLiteral("CUPS_SERVER"), QDir::cleanPath(dir.path()) + QStringLiteral("/no-cups.sock"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(work);
        process.start(karvo::test::builtStartFolder() + QStringLiteral("/KarvoPrintDriver"), arguments);
        // A crash or a run of over a minute gives -1, which no test expects, so neither can pass
        // for an exit code of the driver.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return -1;
        return process.exitCode();
    }

    QStringList printed() const
    {
        // A missing Printed folder lists as empty, so "no PDF" holds whether or not the driver
        // made the folder.
        return QDir(work + QStringLiteral("/Printed")).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
    QString log() const
    {
        QFile file(work + QStringLiteral("/Printed/printdriver.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static JobText simpleJob(const QString &printer = QStringLiteral("Karvo PDF"))
    {
        JobText text;
        text.header(printer).page(1).field(QStringLiteral("Settlement Statement"), QStringLiteral("comment"),
                                           QRectF(40, 40, 300, 14));
        text.endPage().endJob();
        return text;
    }

    QTemporaryDir dir;
    QString work;
    QString job;
};

TEST_F(DriverProgram, PrintsWithoutADisplayAndDeletesTheJob)
{
    ASSERT_TRUE(simpleJob().write(job));
    ASSERT_EQ(run({QStringLiteral("/name=") + job, QStringLiteral("/caption=Karvo - Main"), QStringLiteral("/title=Smith.dbf")}), 0);
    EXPECT_FALSE(QFile::exists(job));
    ASSERT_EQ(printed().size(), 1);
    // The driver runs on the real clock here, so the name is compared up to the dash before its
    // time stamp.
    EXPECT_TRUE(printed().first().startsWith(QStringLiteral("Smith.dbf-")));
    const auto probe = karvo::test::PdfProbe::read(work + QStringLiteral("/Printed/") + printed().first());
    EXPECT_EQ(probe.pageText(1), QStringLiteral("Settlement Statement"));
    EXPECT_TRUE(log().startsWith(job + QLatin1Char('\t')));
}

TEST_F(DriverProgram, TakesACommandLineSplitAtItsBlanks)
{
    ASSERT_TRUE(simpleJob().write(job));
    // "/name=<path with a blank> /caption=Karvo - Main" as one line, split by a shell.
    QStringList arguments = (QStringLiteral("/name=") + job + QStringLiteral(" /caption=Karvo - Main /title=Jones file.dbf")).split(QLatin1Char(' '));
    // The path arrives in pieces, ending "/job" and then "folder/kvo7.txt", and the title as
    // "/title=Jones" and "file.dbf"; both must be joined again with their blank.
    ASSERT_EQ(run(arguments), 0);
    EXPECT_FALSE(QFile::exists(job));
    ASSERT_EQ(printed().size(), 1);
    EXPECT_TRUE(printed().first().startsWith(QStringLiteral("Jones file.dbf-")));
}

TEST_F(DriverProgram, ExitStatusSaysWhetherThePdfWasMade)
{
    QStringList cut = simpleJob().lines();
    // Without its last line the job has no end mark, which must cost the PDF but still remove the
    // job file.
    cut.removeLast();
    JobText cutJob;
    for (const QString &line : cut.mid(1))
        cutJob.line(line);
    ASSERT_TRUE(cutJob.write(job));
    EXPECT_EQ(run({QStringLiteral("/name=") + job, QStringLiteral("/title=x")}), 1);
    EXPECT_FALSE(QFile::exists(job));
    EXPECT_TRUE(printed().isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("\tnopdf\t")));

    // No "/name=" at all is a different failure from a job without a PDF: 2, not 1.
    EXPECT_EQ(run({QStringLiteral("/caption=Karvo")}), 2);
}

TEST_F(DriverProgram, AnUnknownCupsPrinterStillLeavesThePdf)
{
    ASSERT_TRUE(simpleJob(QStringLiteral("No Such Printer")).write(job));
    // The exit code speaks for the PDF alone, so a failed hand-over to the printer still ends in
    // 0.
    ASSERT_EQ(run({QStringLiteral("/name=") + job, QStringLiteral("/title=Smith.dbf")}), 0);
    EXPECT_EQ(printed().size(), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("\tprinter\tnot sent to \"No Such Printer\": ")));
}

} // namespace
