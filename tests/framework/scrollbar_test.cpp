// The scroll bars: the value model's bounds and steps, the change hook on every assignment, the
// creation steps of the two bars, the buttons, paging and dragging the thumb.
#include "tests/framework/fixture.h"

#include "framework/ceditbox.h"
#include "framework/oxhscrollbar.h"
#include "framework/oxvscrolbar.h"

#include <QTest>
#include <QToolButton>

namespace karvo::test {

namespace {

// Builds the bars for the tests below, in the fixture's window.
class ScrollBarTest : public FrameworkTest {
protected:
    // The caller runs creationStep itself, because one test changes a bound before it. The change
    // hook calls a controller operation, which gives the tests runs to count. The flag sets only
    // the shape, 20 by 220 or 220 by 20, and should match the type of bar.
    template <typename Bar>
    Bar *bar(bool vertical = true)
    {
        auto *b = new Bar(window.get());
        b->setObjectName(QStringLiteral("bar"));
        b->setGeometry(10, 10, vertical ? 20 : 220, vertical ? 220 : 20);
        b->setProperty("myIChangeCommand", QStringLiteral("thisform.oxForm1.compMatrix()"));
        b->show();
        return b;
    }
};

TEST_F(ScrollBarTest, KeepsTheValueBetweenItsBounds)
{
    auto *b = bar<oxvscrolbar>();
    b->creationStep();
    // Runs are counted from here on, so it does not matter whether creation already caused some.
    const int runs = hookRuns();
    // After the creation step the bounds are 1 and 100, so 150 ends at 100 and -5 at 1. The last
    // entry repeats 50 to show that an unchanged value runs the hook too.
    const struct {
        double assigned, expected;
    } cases[] = {{150, 100}, {-5, 1}, {50, 50}, {50, 50}};
    for (const auto &c : cases) {
        b->setValue(c.assigned);
        EXPECT_EQ(b->value().toDouble(), c.expected) << c.assigned;
    }
    EXPECT_EQ(hookRuns(), runs + 4) << "every assignment runs the hook, also one that changes nothing";
    b->setValue(QStringLiteral("75abc"));
    EXPECT_EQ(b->value().toDouble(), 75);

    b->setValue(80);
    // Lowering the upper bound below the value takes the value along, from 80 down to 50.
    b->setScrollBarMax(50);
    EXPECT_EQ(b->value().toDouble(), 50);
    b->setScrollBarMax(1);
    EXPECT_EQ(b->scrollBarMax().toDouble(), 50) << "a bound equal to the other is refused";
    // With the upper bound at 50 this makes the span exactly 2147483600, the smallest that is
    // refused.
    b->setScrollBarMin(50 - 2147483600.0);
    EXPECT_EQ(b->scrollBarMin().toDouble(), 1) << "a span of 2147483600 or more is refused";
    b->setValue(5);
    // bumpUp lowers the value. A page of 10 from 5 would give -5, which stops at the lower bound
    // of 1.
    b->bumpUp(b->largeChange().toDouble());
    EXPECT_EQ(b->value().toDouble(), 1);

    // An unusable page size becomes 1; the earlier size of 10 is not kept.
    for (double step : {0.0, 40000.0, -3.0}) {
        b->setLargeChange(step);
        EXPECT_EQ(b->largeChange().toDouble(), 1) << step;
    }
    b->setSmallChange(7);
    EXPECT_EQ(b->smallChange().toDouble(), 7);
    // With myType "C" the same value is handed out as text.
    b->setProperty("myType", QStringLiteral("C"));
    EXPECT_EQ(b->value(), QVariant(QStringLiteral("1")));
}

// The two bars treat a lower bound of 0 differently at creation: the horizontal one replaces it
// with 1, the vertical one keeps it. They also differ in valueChanged, which is set afterwards
// only for the vertical bar.
TEST_F(ScrollBarTest, TheHorizontalBarsCreationStepReplacesEmptySettings)
{
    auto *h = bar<oxhscrollbar>(false);
    h->setScrollBarMin(0);
    h->creationStep();
    EXPECT_EQ(h->scrollBarMin().toDouble(), 1);
    EXPECT_FALSE(h->property("valueChanged").toBool());

    auto *v = bar<oxvscrolbar>();
    v->setScrollBarMin(0);
    v->creationStep();
    EXPECT_EQ(v->scrollBarMin().toDouble(), 0);
    EXPECT_TRUE(v->property("valueChanged").toBool());
}

// The down button raises the value and the up button lowers it, so 50 goes to 51 and then, after
// two clicks, to 49.
TEST_F(ScrollBarTest, ButtonsStepAndPressesOnTheTrackPage)
{
    auto *b = bar<oxvscrolbar>();
    b->creationStep();
    b->setValue(50);
    QTest::mouseClick(b->downButton(), Qt::LeftButton);
    EXPECT_EQ(b->value().toDouble(), 51);
    QTest::mouseClick(b->upButton(), Qt::LeftButton);
    QTest::mouseClick(b->upButton(), Qt::LeftButton);
    EXPECT_EQ(b->value().toDouble(), 49);

    const double before = b->value().toDouble();
    // A page of 10 from 49 should give 59. The thumb stands on whole pixels, so the value may land
    // slightly beside it, hence the tolerance of 1.
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(10, b->trackEnd() + 2));
    EXPECT_NEAR(b->value().toDouble(), before + 10, 1.0) << "a press below the thumb pages down, on the thumb's grid";
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(10, b->trackStart() + 1));
    EXPECT_NEAR(b->value().toDouble(), before, 1.0);
}

TEST_F(ScrollBarTest, DraggingTheThumbToEitherEndGivesTheBound)
{
    for (bool vertical : {true, false}) {
        // One branch is cast to the base class so that both branches of the conditional have a
        // common type.
        oxscrollbar *b = vertical ? static_cast<oxscrollbar *>(bar<oxvscrolbar>()) : bar<oxhscrollbar>(false);
        b->creationStep();
        b->setValue(40);
        QWidget *thumb = b->thumb();
        const QPoint grip(thumb->width() / 2, thumb->height() / 2);
        // 500 lies well beyond the 220 pixels of the bar, so the thumb must stop at the end of its
        // track and give the bound exactly.
        const QPoint far = vertical ? QPoint(grip.x(), 500) : QPoint(500, grip.y());
        const int runs = hookRuns();
        QTest::mousePress(thumb, Qt::LeftButton, Qt::NoModifier, grip);
        // The move event is built by hand: no button causes it, but the left button is reported as
        // held, which is what makes it a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(far), thumb->mapToGlobal(QPointF(far)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(thumb, &move);
        EXPECT_EQ(b->value().toDouble(), 100) << vertical;
        EXPECT_EQ(b->thumbPosition(), b->trackEnd()) << vertical;
        QTest::mouseRelease(thumb, Qt::LeftButton, Qt::NoModifier, grip);
        // At least two runs are needed, one from the move and one from the release.
        EXPECT_GT(hookRuns(), runs + 1) << "the release runs the hook once more";

        const QPoint back = vertical ? QPoint(grip.x(), -500) : QPoint(-500, grip.y());
        QTest::mousePress(thumb, Qt::LeftButton, Qt::NoModifier, grip);
        QMouseEvent home(QEvent::MouseMove, QPointF(back), thumb->mapToGlobal(QPointF(back)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(thumb, &home);
        QTest::mouseRelease(thumb, Qt::LeftButton, Qt::NoModifier, grip);
        EXPECT_EQ(b->value().toDouble(), 1) << vertical;
        // The bar goes before the next pass creates another with the same name in the same window.
        delete b;
    }
}

// The presses form one chain, each starting from the value the last one left: 50, 51, 50, 60, 50,
// 100, 100, 1, 1, 1. The same table serves both bars, with the arrow keys chosen by direction.
TEST_F(ScrollBarTest, TheKeyboardStepsAndPagesAFocusedBar)
{
    for (bool vertical : {true, false}) {
        oxscrollbar *b = vertical ? static_cast<oxscrollbar *>(bar<oxvscrolbar>()) : bar<oxhscrollbar>(false);
        b->creationStep();
        b->setValue(50);
        b->setFocus(Qt::OtherFocusReason);
        // Focus may arrive only after the window has been activated, so the test waits for it; key
        // presses would prove nothing without it.
        ASSERT_TRUE(QTest::qWaitFor([b] { return b->hasFocus(); }));
        const struct {
            Qt::Key key;
            double expected;
        } presses[] = {
            {vertical ? Qt::Key_Down : Qt::Key_Right, 51}, {vertical ? Qt::Key_Up : Qt::Key_Left, 50},
            {Qt::Key_PageDown, 60},                        {Qt::Key_PageUp, 50},
            {Qt::Key_End, 100},                            {Qt::Key_PageDown, 100},
            {Qt::Key_Home, 1},                             {vertical ? Qt::Key_Up : Qt::Key_Left, 1},
            {vertical ? Qt::Key_Left : Qt::Key_Up, 1},
        };
        for (const auto &p : presses) {
            const int runs = hookRuns();
            QTest::keyClick(b, p.key);
            EXPECT_EQ(b->value().toDouble(), p.expected) << vertical << " key " << p.key;
            // The arrow key that points across the bar is not a step. It leaves the value alone
            // and runs no hook, whereas a step against a bound also leaves the value alone but
            // does run it.
            const bool acrossTheBar = p.key == (vertical ? Qt::Key_Left : Qt::Key_Up);
            EXPECT_EQ(hookRuns(), acrossTheBar ? runs : runs + 1) << "a step is a value assignment, with its hook";
        }
        EXPECT_EQ(b->thumbPosition(), b->trackStart());
        delete b;
    }
}

TEST_F(ScrollBarTest, TabsCanBeKeptFromLeavingTheBar)
{
    auto *b = bar<oxvscrolbar>();
    // Gives the second Tab a control to move to; the last check needs the focus to leave the bar.
    auto *after = place<ceditbox>(QStringLiteral("after"));
    b->setProperty("ignoreTabs", true);
    b->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([b] { return b->hasFocus(); }));
    QTest::keyClick(b, Qt::Key_Tab);
    EXPECT_TRUE(b->hasFocus());
    b->setProperty("ignoreTabs", false);
    QTest::keyClick(b, Qt::Key_Tab);
    EXPECT_FALSE(b->hasFocus());
    Q_UNUSED(after);
}

} // namespace

} // namespace karvo::test
