// How long a window of 293 edit boxes takes to build and to open, and a hook to run.
#include "framework/ccheckbox.h"
#include "framework/ceditbox.h"
#include "framework/clabel.h"
#include "framework/commandrunner.h"
#include "framework/objecttree.h"

#include <QApplication>
#include <QGridLayout>
#include <QStackedLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

// Operations reachable from command texts are the ones a controller registers.
namespace karvo::bench {

class Controller : public oxbase {
    Q_OBJECT
public:
    explicit Controller(QWidget *parent) : oxbase(parent)
    {
        setObjectName(QStringLiteral("oxForm1"));
        CommandRunner::registerOperation(this, QStringLiteral("compMatrix"), CommandRunner::noArguments([this] { ++runs; }));
    }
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
        // Construction alone: every new widget has a polish request waiting, and deleting
        // thousands of them one by one searches the queue each time.
        state.PauseTiming();
        QCoreApplication::removePostedEvents(nullptr);
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildStatementSizedWindow)->Unit(benchmark::kMillisecond);

// The statement window's shape: 13 stacked pages in grids holding 293 edit boxes with captions,
// a heading label per row pair and a few check boxes, opened on its first page.
void BM_OpenStatementSizedWindow(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        ObjectTree::adopt(nullptr, window.get());
        window->resize(1000, 700);
        auto *stack = new QStackedLayout(window.get());
        int made = 0;
        for (int page = 0; page < 13; ++page) {
            auto *container = new QWidget;
            stack->addWidget(container);
            auto *grid = new QGridLayout(container);
            const int boxes = page < 7 ? 23 : 22;
            for (int i = 0; i < boxes && made < 293; ++i, ++made) {
                if (i % 2 == 0) {
                    auto *heading = new clabel(container);
                    heading->setValue(QStringLiteral("Heading %1").arg(i));
                    grid->addWidget(heading, i, 0);
                }
                auto *box = new ceditbox(container);
                box->setObjectName(QStringLiteral("line%1").arg(made));
                box->label()->setText(QStringLiteral("Line %1").arg(made));
                box->setProperty("myLostFocus", QStringLiteral("thisform.oxForm1.compMatrix()"));
                box->setProperty("myHelpText", QStringLiteral("Help for line %1").arg(made));
                grid->addWidget(box, i, 1 + i % 2);
            }
            auto *check = new ccheckbox(container);
            check->setObjectName(QStringLiteral("check%1").arg(page));
            grid->addWidget(check, boxes, 0);
        }
        window->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.get());
    }
}
BENCHMARK(BM_OpenStatementSizedWindow)->Unit(benchmark::kMillisecond);

void BM_RunControllerHook(benchmark::State &state)
{
    QWidget window;
    ObjectTree::adopt(nullptr, &window);
    auto *controller = new Controller(&window);
    auto *box = new ceditbox(&window);
    box->setObjectName(QStringLiteral("line101"));
    const QString hook = QStringLiteral("thisform.oxForm1.compMatrix()");
    for (auto _ : state)
        benchmark::DoNotOptimize(CommandRunner::run(hook, box->editWidget()).ok());
    state.counters["runs"] = controller->runs;
}
BENCHMARK(BM_RunControllerHook)->Unit(benchmark::kMicrosecond);

} // namespace

#include "framework_bench.moc"
