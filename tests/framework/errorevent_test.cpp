// The error event where Qt hands over to the program's code: an exception inside an operation
// that a hook calls, inside a timer's tick or inside a component, shows the box of its kind,
// leaves a line in errorlog.txt and ends that one operation; the window goes on working.
#include "tests/framework/fixture.h"

#include "classes/errorboxpresenter.h"
#include "classes/errorevent.h"
#include "classes/oxinvtimer.h"
#include "classes/runtimeerrors.h"
#include "framework/ceditbox.h"
#include "framework/clocksource.h"
#include "framework/commandrunner.h"
#include "framework/csupertimer.h"
#include "framework/supertimer.h"

#include <QFile>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace karvo::test {
namespace {

// Records the "Oxframe Error" boxes instead of showing them.
class RecordedOxframeBoxes : public ErrorBoxPresenter {
public:
    // setCurrent() hands back the presenter it replaces; the destructor puts that one back, so
    // objects of this class must end in the reverse order of their making.
    RecordedOxframeBoxes() : previous_(ErrorBoxPresenter::setCurrent(this)) {}
    ~RecordedOxframeBoxes() override { ErrorBoxPresenter::setCurrent(previous_); }
    void showErrorBox(const QString &title, const QString &text) override
    {
        titles.append(title);
        texts.append(text);
        // This runs before showErrorBox() returns, and so stands for what happens while a real box
        // is still open.
        if (whileShown)
            whileShown();
    }
    QStringList titles;
    QStringList texts;
    std::function<void()> whileShown;

private:
    ErrorBoxPresenter *previous_;
};

class ErrorEventTest : public FrameworkTest {
public:
    QStringList logLines() const { return folder->errorLogLines(); }
    // Pads a number with blanks on the left to ten places, as box and log print it: 11 becomes
    // eight blanks and "11".
    static QString ten(int n) { return QString::number(n).rightJustified(10, u' '); }
};

TEST_F(ErrorEventTest, AnExceptionInAnOperationAHookCallsShowsTheControllersBoxAndEndsOnlyThatHook)
{
    auto *line101 = place<ceditbox>(QStringLiteral("line101"));
    auto *line102 = place<ceditbox>(QStringLiteral("line102"));
    int after = 0;
    CommandRunner::registerOperation(controller, QStringLiteral("explode"), CommandRunner::noArguments([&after] {
        throw std::runtime_error("the disk is on fire");
        // Never reached; the count would show an operation that went on after its exception.
        ++after;
    }));
    line101->setProperty("myLostFocus", QStringLiteral("thisform.oxForm1.explode()"));
    // The second box has a hook that works, to show that the failure of the first one stops
    // nothing else.
    line102->setProperty("myLostFocus", QStringLiteral("thisform.oxForm1.compMatrix()"));

    line101->editWidget()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(line101->editWidget(), QStringLiteral("12"));
    // Tab moves the focus to line102 and so runs the failing hook of line101.
    QTest::keyClick(line101->editWidget(), Qt::Key_Tab);

    ASSERT_EQ(boxes.texts.size(), 1);
    const QChar cr(u'\r');
    // The module is the controller's object name and the method the operation's registered name,
    // not the box or its hook. The exception's own text is absent here and appears only in the log
    // line.
    EXPECT_EQ(boxes.texts.front(), QStringLiteral("Fatal Internal Error - Call Support") + cr + cr + "Error Number: " + ten(11) + cr
                                       + errorExplanation(11) + cr + "Module Name :oxForm1" + cr + "Method Name :explode" + cr
                                       + "Line Number :" + ten(0) + cr);
    EXPECT_EQ(after, 0) << "the operation ended at the failure";
    EXPECT_EQ(logLines(), QStringList{ten(11) + "," + errorExplanation(11) + ", oxForm1, explode, the disk is on fire"});
    EXPECT_TRUE(status.history.filter(QStringLiteral("Command not carried out")).isEmpty()) << "the box said it";

    // The window goes on: the value stays as typed, the next box's hooks run.
    EXPECT_EQ(line101->value(), QVariant(QStringLiteral("12")));
    EXPECT_TRUE(QApplication::focusWidget() == line102->editWidget());
    QTest::keyClick(line102->editWidget(), Qt::Key_Tab);
    // Only line102 calls compMatrix() in this test, so this one run is its lost-focus hook.
    EXPECT_EQ(hookRuns(), 1);
}

TEST_F(ErrorEventTest, AFailingClockTickHookIsTheEventAndTheClockGoesOn)
{
    auto *clock = place<csupertimer>(QStringLiteral("Csupertimer1"));
    int ticks = 0;
    CommandRunner::registerOperation(controller, QStringLiteral("onTick"), CommandRunner::noArguments([&ticks] {
        // Only the first tick fails. The second must still arrive and stay quiet, which gives two
        // ticks but one box and one log line.
        if (++ticks == 1)
            throw std::out_of_range("no such page");
    }));
    clock->setProperty("myTicCommand", QStringLiteral("thisform.oxForm1.onTick()"));
    clock->clock()->startClock();
    // The ticks are set off by hand and handled directly, so the test neither waits for the clock
    // nor depends on its interval.
    for (int i = 0; i < 2; ++i)
        QMetaObject::invokeMethod(clock->clock()->timer(), "timeout", Qt::DirectConnection);
    EXPECT_EQ(ticks, 2);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.front().contains(QStringLiteral("Method Name :onTick")));
    EXPECT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().value(0).endsWith(QStringLiteral("oxForm1, onTick, no such page")));
}

TEST_F(ErrorEventTest, AComponentsFailingTimerShowsTheOxframeBoxAndTheLogEvenWithoutItsLogSwitch)
{
    RecordedOxframeBoxes oxframe;
    oxinvtimer component;
    component.setObjectName(QStringLiteral("Oxinvtimer"));
    component.setErrorLine(QStringLiteral("Printer A"));
    int ticks = 0;
    // The exception leaves a slot called from the timer's signal, so it has to be caught before it
    // reaches Qt's event loop.
    QObject::connect(component.Timer1(), &IntervalTimer::Timer, [&ticks] {
        ++ticks;
        throw std::runtime_error("boom");
    });
    component.Timer1()->setInterval(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 2000)) << "the timer ticks on after a failure";
    component.Timer1()->setInterval(0);
    // The timer may tick more than twice before the wait ends, so the counts are lower bounds.
    ASSERT_GE(oxframe.titles.size(), 2);
    EXPECT_EQ(oxframe.titles.front(), QStringLiteral("Oxframe Error"));
    const QChar cr(u'\r');
    // This box ends with the component's error line where the controller's box has a line number.
    // The exception's "boom" is left to the log, which puts it behind the error line.
    EXPECT_EQ(oxframe.texts.front(), QStringLiteral("Fatal Internal Error") + cr + cr + "Error Number:" + ten(11) + cr
                                         + errorExplanation(11) + cr + "Module name :Oxinvtimer" + cr + "Method name :Timer" + cr
                                         + "Printer A");
    EXPECT_TRUE(boxes.texts.isEmpty()) << "a component is not a framework control";
    ASSERT_GE(logLines().size(), 2);
    EXPECT_EQ(logLines().front(), ten(11) + "," + errorExplanation(11) + ", Oxinvtimer, Timer, Printer A boom");
}

TEST_F(ErrorEventTest, AFailureWhileItsBoxIsOpenIsOnlyLogged)
{
    RecordedOxframeBoxes oxframe;
    QObject thing;
    thing.setObjectName(QStringLiteral("repainter"));
    int nested = 0;
    // The box's own event loop repaints; a repaint that fails again must not stack boxes.
    oxframe.whileShown = [&] {
        // The limit of three keeps a guard that did stack boxes from recursing without end; the
        // test then fails on its counts.
        if (nested++ < 3)
            ErrorEvent::guard(&thing, QStringLiteral("paintEvent"), [] { throw std::runtime_error("again"); });
    };
    // The thrown value is a plain int, so the guard must also catch what is not a std::exception.
    EXPECT_FALSE(ErrorEvent::guard(&thing, QStringLiteral("paintEvent"), [] { throw 42; }));
    EXPECT_EQ(oxframe.texts.size(), 1);
    // One line is for the outer failure and one for the failure inside its box, which got no box
    // of its own.
    EXPECT_EQ(logLines().size(), 2);
    EXPECT_TRUE(ErrorEvent::guard(&thing, QStringLiteral("paintEvent"), [] {})) << "work that does not fail";
    EXPECT_FALSE(ErrorEvent::guard(&thing, QStringLiteral("paintEvent"), [] { throw std::bad_alloc(); }));
    // The hook fails inside this box again, yet only one box is added.
    EXPECT_EQ(oxframe.texts.size(), 2) << "a later failure has its box again";
    EXPECT_TRUE(oxframe.texts.back().contains(QStringLiteral("Error Number:") + ten(runtimeerror::NotEnoughMemory)));
}

} // namespace
} // namespace karvo::test
