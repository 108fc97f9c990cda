// A full statement printed with the shipped main report: the print run from a saved statement
// with a value in every field up to the finished job file (the driver is not started), and the
// whole road from Print to the finished PDF, with the real KarvoPrintDriver started on its job as
// the program starts it and the wait until the driver's log names the PDF.
#include "core/globals.h"
#include "core/privatetempfolder.h"
#include "dbf/dbftable.h"
#include "oxlib/host/oxlibrary.h"
#include "printdriver/job/printoutlog.h"
#include "printing/oxprinters.h"
#include "printing/printrun.h"
#include "printing/printservices.h"
#include "printing/statementvalues.h"
#include "tests/support/startfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

using namespace karvo;

// The print run's services without windows; startsDriver: the driver is really started, else
// its job file is only deleted, as the driver would once it has read it.
class BenchServices : public printing::PrintServices {
public:
    explicit BenchServices(bool startsDriver) : startsDriver_(startsDriver) {}
    void numberedError(int number) override { errors += number; }
    void message(const QString &) override { ++messages; }
    void status(const QString &) override {}
    void letEventsRun() override {}
    std::unique_ptr<printing::StatementValues> windowValues(const QString &) override { return nullptr; }
    bool startDriver(const QString &program, const QStringList &arguments, const QString &folder, QString *error) override
    {
        if (!startsDriver_) {
            QFile::remove(arguments.first().mid(6));
            return true;
        }
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(folder);
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        if (process.startDetached())
            return true;
        *error = process.errorString();
        return false;
    }
    int errors = 0;
    int messages = 0;

private:
    bool startsDriver_;
};

// A start folder with a saved statement that has a value in every field (the blank statement,
// filled in), and the request that prints it with the main report and the analysis page.
struct FullStatement {
    test::StartFolder folder;
    QTemporaryDir tmp;
    printing::PrintRequest request;

    bool make(benchmark::State &state)
    {
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        PrivateTempFolder::forget();
        globals() = Globals();
        globals().cwd = folder.path();
        const QString statement = folder.file(QStringLiteral("Statements/full.dbf"));
        if (dbf::DbfTable::copyTable(folder.file(QStringLiteral("Kvoforms/default.dbf")), statement) != dbf::Status::Ok) {
            state.SkipWithError("cannot copy the blank statement");
            return false;
        }
        dbf::DbfTable table;
        table.open(statement, dbf::DbfTable::Mode::Exclusive);
        const qint64 records = table.recordCount().value;
        for (qint64 r = 1; r <= records; ++r)
            table.replace(r, QStringLiteral("theData"), QStringLiteral("%1.25").arg(r * 101));
        request.source = statement;
        request.printer = QStringLiteral("Karvo PDF");
        request.report = QStringLiteral("hud1");
        request.printAnalysis = true;
        request.mainCaption = QStringLiteral("Karvo");
        return true;
    }
};

void BM_PrintRunToJobFile(benchmark::State &state)
{
    FullStatement full;
    if (!full.make(state))
        return;
    printing::oxPrinters printers{printing::FixedPrinterSource()};
    BenchServices services(false);
    for (auto _ : state) {
        printing::ValueMatrix matrix;
        printing::PrintRun run(services, printers);
        if (run.run(full.request, matrix) != printing::PrintRun::Outcome::DriverStarted) {
            state.SkipWithError("the run did not reach the driver");
            return;
        }
    }
}
BENCHMARK(BM_PrintRunToJobFile)->Unit(benchmark::kMillisecond);

void BM_PrintToFinishedPdf(benchmark::State &state)
{
    FullStatement full;
    if (!full.make(state))
        return;
    printing::oxPrinters printers{printing::FixedPrinterSource()};
    BenchServices services(true);
    const QString log = printjob::PrintoutLog::logFile(full.folder.path());
    for (auto _ : state) {
        printing::ValueMatrix matrix;
        printing::PrintRun run(services, printers);
        if (run.run(full.request, matrix) != printing::PrintRun::Outcome::DriverStarted) {
            state.SkipWithError("the run did not reach the driver");
            return;
        }
        QElapsedTimer waited;
        waited.start();
        printjob::Printout printout;
        while ((printout = printjob::PrintoutLog::find(log, run.jobFile())).state == printjob::Printout::State::Pending
               && waited.elapsed() < 30000)
            QThread::msleep(2);
        if (printout.state != printjob::Printout::State::Made) {
            state.SkipWithError("no PDF");
            return;
        }
    }
}
BENCHMARK(BM_PrintToFinishedPdf)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    karvo::ox::OxLibrary::setLibraryFolder(QStringLiteral(KARVO_APP_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
