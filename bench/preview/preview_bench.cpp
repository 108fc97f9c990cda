// Opening the print preview on a saved statement with the chapter file the build lays out from
// the report source: the values, the matrix table, every control-detail chapter and the first
// screen of controls.
#include "printing/oxprintpreview4.h"
#include "printing/printpreview.h"

#include "core/globals.h"
#include "core/settingsstore.h"
#include "tests/support/startfolder.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

void BM_OpenPreviewOnAStatementFile(benchmark::State &state)
{
    karvo::test::StartFolder folder;
    if (!QFile::exists(folder.file(QStringLiteral("Inis/KarvoChapters.dbf")))) {
        state.SkipWithError("no chapter file in the start folder");
        return;
    }
    karvo::globals() = karvo::Globals();
    karvo::globals().cwd = folder.path();
    karvo::globals().currReportToPrint = karvo::readCFG(folder.file(QStringLiteral("Inis/karvo.dbf")),
                                                        QStringLiteral("currentReportToPrint"));
    const QString statement = folder.file(QStringLiteral("Statements/bench.dbf"));
    QFile::copy(folder.file(QStringLiteral("Kvoforms/default.dbf")), statement);
    karvo::writeCFG(statement, QStringLiteral("line101"), QStringLiteral("250000.00"));
    for (auto _ : state) {
        karvo::printing::PrintPreview::open(statement, QStringLiteral("menu"), nullptr);
        state.PauseTiming();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *p = qobject_cast<karvo::printing::PrintPreview *>(w)) {
                state.counters["controls"] = double(p->controller()->viewportarray().size());
                p->close();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPreviewOnAStatementFile)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
