// The print run of the shipped main report from a saved statement, up to the finished job file
// (the driver is not started): its share of the time from Print to the printout.
#include "core/globals.h"
#include "core/privatetempfolder.h"
#include "dbf/dbftable.h"
#include "oxlib/host/oxlibrary.h"
#include "printing/oxprinters.h"
#include "printing/printrun.h"
#include "printing/printservices.h"
#include "printing/statementvalues.h"
#include "tests/support/startfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace karvo;

class QuietServices : public printing::PrintServices {
public:
    void numberedError(int number) override { errors += number; }
    void message(const QString &) override { ++messages; }
    void status(const QString &) override {}
    void letEventsRun() override {}
    std::unique_ptr<printing::StatementValues> windowValues(const QString &) override { return nullptr; }
    bool startDriver(const QString &, const QStringList &arguments, const QString &, QString *) override
    {
        QFile::remove(arguments.first().mid(6)); // the driver would delete it once read
        return true;
    }
    int errors = 0;
    int messages = 0;
};

void printMainReport(benchmark::State &state)
{
    test::StartFolder folder;
    QTemporaryDir tmp;
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    PrivateTempFolder::forget();
    globals() = Globals();
    // A statement with a value in every field: the blank statement, filled in.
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
    // The run looks for a driver beside the program; this one is never started.
    QFile driver(folder.file(QStringLiteral("KarvoPrintDriver")));
    if (!driver.open(QIODevice::WriteOnly) || driver.write("#!/bin/sh\n") < 0) {
        state.SkipWithError("cannot write the stand-in driver");
        return;
    }
    driver.close();
    driver.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    printing::oxPrinters printers{printing::FixedPrinterSource()};
    printing::PrintRequest request;
    request.source = statement;
    request.printer = QStringLiteral("Karvo PDF");
    request.report = QStringLiteral("hud1");
    request.printAnalysis = true;
    QuietServices services;
    for (auto _ : state) {
        printing::ValueMatrix matrix;
        printing::PrintRun run(services, printers);
        if (run.run(request, matrix) != printing::PrintRun::Outcome::DriverStarted) {
            state.SkipWithError("the run did not reach the driver");
            return;
        }
    }
}
BENCHMARK(printMainReport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    karvo::ox::OxLibrary::setLibraryFolder(QStringLiteral(KARVO_APP_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
