// How long a window of 293 edit boxes takes to build, and a hook to run.
#include "framework/ceditbox.h"
#include "framework/commandrunner.h"
#include "framework/objecttree.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

// Operations reachable from command texts belong to the program's own classes.
namespace karvo::bench {

class Controller : public oxbase {
    Q_OBJECT
public:
    explicit Controller(QWidget *parent) : oxbase(parent) { setObjectName(QStringLiteral("oxForm1")); }
    Q_INVOKABLE void compMatrix() { ++runs; }
    int runs = 0;
};

} // namespace karvo::bench

namespace {

using namespace karvo;
using karvo::bench::Controller;

void BM_BuildStatementSizedWindow(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        ObjectTree::adopt(nullptr, window.get());
        for (int i = 0; i < 293; ++i) {
            auto *box = new ceditbox(window.get());
            box->setObjectName(QStringLiteral("line%1").arg(i));
            box->setProperty("myLostFocus", QStringLiteral("thisform.oxForm1.compMatrix()"));
        }
        benchmark::DoNotOptimize(window.get());
    }
}
BENCHMARK(BM_BuildStatementSizedWindow)->Unit(benchmark::kMillisecond);

void BM_RunControllerHook(benchmark::State &state)
{
    QWidget window;
    ObjectTree::adopt(nullptr, &window);
    auto *controller = new Controller(&window);
    auto *box = new ceditbox(&window);
    box->setObjectName(QStringLiteral("line101"));
    const QString hook = QStringLiteral("thisform.oxForm1.compMatrix()");
    for (auto _ : state)
        benchmark::DoNotOptimize(CommandRunner::run(hook, box->edit()).ok());
    state.counters["runs"] = controller->runs;
}
BENCHMARK(BM_RunControllerHook)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "framework_bench.moc"
