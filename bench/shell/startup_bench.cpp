// Start-up up to the event loop, on a copied start folder (the splash timer is not waited for).
#include "shell/karvostartup.h"
#include "shell/shell.h"
#include "tests/support/startfolder.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void startupToEventLoop(benchmark::State &state)
{
    karvo::test::StartFolder folder;
    if (!folder.isValid()) {
        state.SkipWithError("no start folder");
        return;
    }
    karvo::Shell::instance().setSoundPlayer([](const QString &) {});
    for (auto _ : state) {
        auto startup = std::make_unique<karvo::KarvoStartup>(QStringLiteral("1.0.0"));
        const auto result = startup->start();
        state.PauseTiming();
        if (result != karvo::KarvoStartup::Result::Running)
            state.SkipWithError("start-up did not reach the event loop");
        startup.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(startupToEventLoop)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

