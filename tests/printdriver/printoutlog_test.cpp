// Finding a job's outcome in the driver's log by its job file's name, as the program does when
// it next looks: the log written by real driver runs, and by hand for the cases runs rarely make.
#include "printdriver/driverrun.h"
#include "printdriver/job/driverlogline.h"
#include "printdriver/job/printoutlog.h"

#include "tests/printdriver/jobtext.h"
#include "tests/statement/qtprinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using karvo::printjob::DriverLogLine;
using karvo::printjob::Printout;
using karvo::printjob::PrintoutLog;

// Each test gets its own temporary folder, puts lines into the log file that PrintoutLog names
// inside it, and reads one job's outcome back by the job file's full path. Hand-written lines go
// through DriverLogLine::format, so they have the shape the parser expects; one test lets a real
// driver run write the log instead. The lookups show how several lines of one job add up to a
// state, a PDF path and a printer text, and how a later outcome replaces an earlier one. The last
// test needs no folder and checks the line format alone.
class PrintoutLogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString log() const { return PrintoutLog::logFile(dir.path()); }

    void write(const QStringList &lines)
    {
        // QFile creates a missing file but not a missing folder, so the folder has to be there
        // before the log is opened.
        QDir().mkpath(dir.path() + QStringLiteral("/Printed"));
        QFile file(log());
        ASSERT_TRUE(file.open(QIODevice::Append));
        for (const QString &line : lines)
            file.write((line + QLatin1Char('\n')).toUtf8());
    }
    static QString line(const QString &job, const QString &event, const QString &text)
    {
        // Every line gets the same time, so only its place in the file can tell a later outcome
        // from an earlier one.
        return DriverLogLine{job, QDateTime(QDate(2024, 3, 5), QTime(9, 0)), event, text}.format();
    }

    QTemporaryDir dir;
};

TEST_F(PrintoutLogTest, ReadsEachJobsOwnOutcome)
{
    // The lines of kvo1 are interrupted by one of kvo10, so the lookup has to gather its PDF and
    // printer from separate places. The last two entries lack the tab-separated fields and must be
    // passed over.
    write({line("/tmp/a/kvo1.txt", "note", "line 9: unknown command \"x\" skipped"),
           line("/tmp/a/kvo1.txt", "pdf", "/home/agent/Printed/Smith.dbf-20240305-090000.pdf"),
           line("/tmp/a/kvo10.txt", "nopdf", "the job is cut short"), // its name begins like kvo1's
           line("/tmp/a/kvo1.txt", "printer", "sent to \"Office\" as job 7"),
           line("/tmp/a/kvo2.txt", "note", "page 1: clipped"),
           "a line of something else", ""});
    const Printout one = PrintoutLog::find(log(), "/tmp/a/kvo1.txt");
    EXPECT_EQ(one.state, Printout::State::Made);
    EXPECT_EQ(one.pdfFile, "/home/agent/Printed/Smith.dbf-20240305-090000.pdf");
    EXPECT_EQ(one.printer, "sent to \"Office\" as job 7");
    EXPECT_EQ(PrintoutLog::statusText(one),
              "Printed to /home/agent/Printed/Smith.dbf-20240305-090000.pdf (sent to \"Office\" as job 7)");

    const Printout ten = PrintoutLog::find(log(), "/tmp/a/kvo10.txt");
    EXPECT_EQ(ten.state, Printout::State::NotMade);
    EXPECT_EQ(PrintoutLog::statusText(ten), "Not printed: the job is cut short");

    // A note alone settles nothing: kvo2 is as pending as kvo3, which has no line, and as a job
    // looked up in a log that does not exist.
    EXPECT_EQ(PrintoutLog::find(log(), "/tmp/a/kvo2.txt").state, Printout::State::Pending); // still running
    EXPECT_EQ(PrintoutLog::find(log(), "/tmp/a/kvo3.txt").state, Printout::State::Pending);
    EXPECT_EQ(PrintoutLog::statusText(PrintoutLog::find(log(), "/tmp/a/kvo3.txt")), QString());
    EXPECT_EQ(PrintoutLog::find(dir.path() + "/none.log", "/tmp/a/kvo1.txt").state, Printout::State::Pending);
}

TEST_F(PrintoutLogTest, ALaterJobOfTheSameNameCounts)
{
    write({line("/tmp/a/kvo1.txt", "pdf", "/p/old.pdf"), line("/tmp/a/kvo1.txt", "printer", "sent"),
           line("/tmp/a/kvo1.txt", "nopdf", "no \"printpage\"")});
    const Printout printout = PrintoutLog::find(log(), "/tmp/a/kvo1.txt");
    EXPECT_EQ(printout.state, Printout::State::NotMade);
    // The new outcome also clears what the earlier run left, here the printer text "sent".
    EXPECT_TRUE(printout.printer.isEmpty());
}

TEST_F(PrintoutLogTest, FindsWhatARealDriverRunLogged)
{
    // The blank in the folder name checks that such a path still works as the key for the lookup.
    const QString job = dir.path() + "/job folder/kvo1.txt";
    QDir().mkpath(dir.path() + "/job folder");
    karvo::test::JobText text;
    text.header().page(1, "wex").endPage().endJob();
    ASSERT_TRUE(text.write(job));
    // The fixed clock makes the PDF's name predictable: 5 March 2024, 9:00 becomes
    // 20240305-090000.
    karvo::printdriver::DriverRun run({dir.path(), [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 0)); }, nullptr});
    ASSERT_EQ(run.run({job, "Karvo", "Smith.dbf"}), 0);
    const Printout printout = PrintoutLog::find(log(), job);
    EXPECT_EQ(printout.state, Printout::State::Made);
    EXPECT_EQ(printout.pdfFile, QDir(dir.path()).filePath("Printed/Smith.dbf-20240305-090000.pdf"));
    EXPECT_TRUE(QFile::exists(printout.pdfFile));
}

TEST(DriverLogLine, FormatsAndParsesOneLine)
{
    // A tab inside a field would shift the fields after it, and a line break would split the
    // entry. Each such character becomes one blank, so CR LF leaves two between a and b, and
    // parsing returns the cleaned name.
    const DriverLogLine line{"/t/odd\tname.txt", QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), "note", "a\r\nb"};
    const QString text = line.format();
    EXPECT_EQ(text, "/t/odd name.txt\t2024-01-02T03:04:05\tnote\ta  b");
    const auto back = DriverLogLine::parse(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->jobFile, "/t/odd name.txt");
    EXPECT_EQ(back->time, line.time);
    EXPECT_EQ(back->event, "note");
    EXPECT_FALSE(DriverLogLine::parse("only\tthree\tfields").has_value());
}

} // namespace
