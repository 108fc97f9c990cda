// A full statement from Print to the finished PDF: the print run of the shipped main report on
// a saved statement with a value in every field, the real KarvoPrintDriver started on its job as
// the program starts it, and the wait until the driver's log names the PDF.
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

class DriverServices : public printing::PrintServices {
public:
    void numberedError(int number) override { errors += number; }
    void message(const QString &) override { ++messages; }
    void status(const QString &) override {}
    void letEventsRun() override {}
    std::unique_ptr<printing::StatementValues> windowValues(const QString &) override { return nullptr; }
    bool startDriver(const QString &program, const QStringList &arguments, const QString &folder, QString *error) override
    {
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
};

void BM_PrintToFinishedPdf(benchmark::State &state)
{
    test::StartFolder folder;
    QTemporaryDir tmp;
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    PrivateTempFolder::forget();
    globals() = Globals();
    globals().cwd = folder.path();
    const QString statement = folder.file(QStringLiteral("Statements/full.dbf"));
    if (dbf::DbfTable::copyTable(folder.file(QStringLiteral("Kvoforms/default.dbf")), statement) != dbf::Status::Ok) {
        state.SkipWithError("cannot copy the blank statement");
        return;
    }
    {
        dbf::DbfTable table;
        table.open(statement, dbf::DbfTable::Mode::Exclusive);
        const qint64 records = table.recordCount().value;
        for (qint64 r = 1; r <= records; ++r)
            table.replace(r, QStringLiteral("theData"), QStringLiteral("%1.25").arg(r * 101));
    }
    printing::oxPrinters printers{printing::FixedPrinterSource()};
    printing::PrintRequest request;
    request.source = statement;
    request.printer = QStringLiteral("Karvo PDF");
    request.report = QStringLiteral("hud1");
    request.printAnalysis = true;
    request.mainCaption = QStringLiteral("Karvo");
    DriverServices services;
    const QString log = printjob::PrintoutLog::logFile(folder.path());
    for (auto _ : state) {
        printing::ValueMatrix matrix;
        printing::PrintRun run(services, printers);
        if (run.run(request, matrix) != printing::PrintRun::Outcome::DriverStarted) {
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
