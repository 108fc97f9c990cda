// The job file of a small report, byte for byte: one field of each kind, an "opocx" and a "wex"
// page, from a statement with a multi-line value, a negative amount and a value that holds
// CR LF and "endjob". The print driver is built against this file.
#include "tests/printing/printfixture.h"

#include "core/settingsstore.h"
#include "printing/oxprinters.h"
#include "printing/printrun.h"

#include <QFile>

namespace karvo::test {
namespace {

using printing::PrintRun;

class GoldenJob : public PrintFixture {};

TEST_F(GoldenJob, TheJobFileIsByteForByteTheGoldenOne)
{
    installGoldenReport();
    installTable(goldenFile(QStringLiteral("statement.tsv")), QStringLiteral("Statements/golden.dbf"));
    printing::oxPrinters printers{printing::FixedPrinterSource()};
    PrintRun run(services, printers);
    printing::ValueMatrix matrix;
    printing::PrintRequest request;
    request.source = folder.file(QStringLiteral("Statements/golden.dbf"));
    request.printMain = true;
    request.printAnalysis = true;
    request.printer = QStringLiteral("Karvo PDF");
    request.report = QStringLiteral("mini");
    request.mainCaption = QStringLiteral("Karvo Uniform Settlement Statement");

    ASSERT_EQ(run.run(request, matrix), PrintRun::Outcome::DriverStarted)
        << services.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(services.errors, QList<int>());
    EXPECT_EQ(services.messages, QStringList());

    // A difference leaves the job as written beside the build's start folder, to compare.
    QFile golden(goldenFile(QStringLiteral("job.txt")));
    const QString actual = jobText(run.jobFile());
    const QString expected = golden.open(QIODevice::ReadOnly) ? QString::fromLatin1(golden.readAll()) : QString();
    if (actual != expected) {
        QFile out(QStringLiteral(KARVO_APP_DIR "/../golden-job.actual.txt"));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual.toLatin1());
    }
    EXPECT_EQ(actual, expected);

    // The run hands the job to the driver: started in the start folder with the job file, the
    // main window's caption and the source's title.
    ASSERT_EQ(services.starts.size(), 1);
    EXPECT_EQ(services.starts[0].program, folder.file(QStringLiteral("KarvoPrintDriver")));
    EXPECT_EQ(services.starts[0].folder, folder.path());
    EXPECT_EQ(services.starts[0].arguments,
              (QStringList{QStringLiteral("/name=") + run.jobFile(),
                           QStringLiteral("/caption=Karvo Uniform Settlement Statement"),
                           QStringLiteral("/title=golden.dbf")}));
    EXPECT_EQ(services.statuses.last(), QStringLiteral("Done processing ") + request.source);
}

} // namespace
} // namespace karvo::test
