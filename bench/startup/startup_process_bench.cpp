// Start-up of the whole program, from starting the process to the first turn of its event loop,
// beside a bare Qt program with the same main window (barestartup.cpp): each round starts one of
// each, on the offscreen platform and, where a display is set, under X. The counters give both
// medians and their ratio.
#include "tests/support/startfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Milliseconds from the start of the process to its "ready"; negative when it never said so.
double timeToReady(const QString &program, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    QElapsedTimer clock;
    clock.start();
    process.start();
    double ready = -1;
    while (process.waitForReadyRead(10000)) {
        if (process.readAllStandardOutput().contains("ready")) {
            ready = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return ready;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void startup(benchmark::State &state, const char *platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (QLatin1String(platform) == QLatin1String("xcb") && environment.value(QStringLiteral("DISPLAY")).isEmpty()) {
        state.SkipWithError("no display to start under X (set DISPLAY)");
        return;
    }
    karvo::test::StartFolder folder;
    if (!folder.isValid()) {
        state.SkipWithError("no start folder");
        return;
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
    environment.insert(QStringLiteral("KARVO_HOME"), folder.path());
    environment.insert(QStringLiteral("KARVO_STARTUP_PROBE"), QStringLiteral("1"));
    std::vector<double> karvo, bare;
    for (auto _ : state) {
        const double k = timeToReady(QStringLiteral(KARVO_PROGRAM), environment);
        const double b = timeToReady(QStringLiteral(KARVO_BARE_PROGRAM), environment);
        if (k < 0 || b < 0) {
            state.SkipWithError("a program did not reach its event loop");
            return;
        }
        karvo.push_back(k);
        bare.push_back(b);
        state.SetIterationTime(k / 1000);
    }
    const double karvoMedian = median(karvo), bareMedian = median(bare);
    state.counters["karvo_ms"] = karvoMedian;
    state.counters["bare_qt_ms"] = bareMedian;
    state.counters["ratio"] = bareMedian > 0 ? karvoMedian / bareMedian : 0;
}

BENCHMARK_CAPTURE(startup, offscreen, "offscreen")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(startup, x11, "xcb")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
