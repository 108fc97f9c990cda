// One field edit in the real statement window (offscreen): the agent types an amount into a
// reserve line's box and leaves it, which recomputes that line and every total.
#include "statement/karvoform.h"
#include "statement/oxkarvo.h"

#include "framework/ceditbox.h"
#include "framework/commandrunner.h"
#include "framework/messageboxes.h"
#include "framework/objecttree.h"
#include "framework/oxpageframe.h"
#include "core/globals.h"
#include "tests/support/startfolder.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using karvo::ceditbox;
using karvo::globals;
using karvo::statement::KarvoForm;

struct Window {
    Window()
    {
        globals() = karvo::Globals();
        globals().cwd = folder.path();
        globals().autoHazard = "T";
        globals().line1001BorrowerPercentage = "50";
        globals().line1001SellerPercentage = "50";
        globals().autoCommission = "T";
        globals().line701percentage = "50";
        globals().line702percentage = "50";
        form = std::make_unique<KarvoForm>(QVariantList{folder.file("Kvoforms/default.dbf")});
        form->show();
        QApplication::setActiveWindow(form.get());
        form->controller()->setActivePage(9);
        months = qobject_cast<ceditbox *>(karvo::ObjectTree::child(form->pageFrame()->page(9), "line1001"));
        perMonth = qobject_cast<ceditbox *>(karvo::ObjectTree::child(form->pageFrame()->page(9), "line1001months"));
        perMonth->setValue(QStringLiteral("125.50"));
        description = qobject_cast<ceditbox *>(karvo::ObjectTree::child(form->pageFrame()->page(9), "line1007"));
    }
    karvo::test::StartFolder folder;
    std::unique_ptr<KarvoForm> form;
    ceditbox *months = nullptr;
    ceditbox *perMonth = nullptr;
    ceditbox *description = nullptr;
};

// Typed with the keyboard and left with Tab: key events, the number check on each key, the
// focus hooks and the line's calculation with the totals.
void BM_TypeAndLeaveAReserveBox(benchmark::State &state)
{
    Window w;
    int n = 0;
    for (auto _ : state) {
        // The focus comes from the line's description box, whose leaving starts nothing, so
        // each round is one edit and one calculation.
        state.PauseTiming();
        w.description->editWidget()->setFocus(Qt::MouseFocusReason);
        state.ResumeTiming();
        w.months->editWidget()->setFocus(Qt::MouseFocusReason);
        w.months->edit()->setSelection(0, int(w.months->edit()->text().size()));
        QTest::keyClicks(w.months->editWidget(), n++ % 2 ? QStringLiteral("12") : QStringLiteral("6"));
        QTest::keyClick(w.months->editWidget(), Qt::Key_Tab);
    }
    if (w.form->controller()->getField("line1001Borrower").isEmpty())
        state.SkipWithError("the line was not calculated");
}
BENCHMARK(BM_TypeAndLeaveAReserveBox)->Unit(benchmark::kMicrosecond);

// The leave hook alone on a changed box: the line's calculation and every total.
void BM_LeaveHookOfAReserveBox(benchmark::State &state)
{
    Window w;
    const QString hook = w.months->property("myLostFocus").toString();
    QObject *self = w.months->editWidget();
    int n = 0;
    for (auto _ : state) {
        w.months->setValue(n++ % 2 ? QStringLiteral("12") : QStringLiteral("6"));
        karvo::CommandRunner::runHook(hook, self, QStringLiteral("myLostFocus"));
    }
}
BENCHMARK(BM_LeaveHookOfAReserveBox)->Unit(benchmark::kMicrosecond);

} // namespace

