// The field-script dialog's validation: the findings of a range page with their exact report
// lines, the marks and the pass/fail button, the script-errors windows, the clock that clears
// the feedback, Validate Form, and the focus marks of the Finally page.
#include "tests/preferences/dialogfixture.h"

#include "preferences/focusmarkcheckbox.h"
#include "preferences/oxscript.h"
#include "preferences/scriptform.h"

#include "core/globals.h"
#include "framework/clocksource.h"
#include "framework/csupertimer.h"
#include "framework/oxpageframe.h"
#include "framework/supertimer.h"
#include "shell/scripterrors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace karvo::test {
namespace {

using preferences::oxscript;
using preferences::ScriptForm;

// Types limits into a script form, clicks its validation buttons and reads the outcome from three
// places: the shared report text in globals, the feedback button, and the background colour of the
// edit boxes. The fixture puts a hand-moved clock under the form before opening it, so the timed
// clearing of marks depends on advanceSeconds and not on real seconds. Report windows pile up
// within a test, which is why the window counts grow from one failing validation to the next.
class FakeClock : public ClockSource {
public:
    qint64 msecs() const override { return now; }
    // The cast comes before the multiplication, so the product is computed in 64 bits and a large
    // number of seconds cannot overflow an int.
    void advanceSeconds(int seconds) { now += qint64(seconds) * 1000; }
    qint64 now = 1000;
};

class ScriptValidationTest : public DialogTest {
protected:
    // The clock source is set before the form opens, so the form never starts its timing on real
    // time.
    void SetUp() override
    {
        DialogTest::SetUp();
        ScriptForm::setClockSource(&clock);
        form = ScriptForm::open(QStringLiteral("line1006auto"));
        // Keyboard focus only takes effect in the active window, and the typing and the focus
        // marks test depend on it.
        QApplication::setActiveWindow(form);
    }
    void TearDown() override
    {
        // The base closes down first, while the clock is still in place. The pointer is then
        // reset, because the clock is a member of this fixture and goes away with it.
        DialogTest::TearDown();
        ScriptForm::setClockSource(nullptr);
    }
    // The limits of a range page, typed as the user does.
    void setLimits(int page, const QString &lowerText, const QString &lowerSpin, const QString &upperText,
                   const QString &upperSpin)
    {
        // The page comes forward first, since a box on a hidden page cannot take the keyboard
        // focus.
        form->pageFrame()->setActivePage(page);
        typeInto(edit(page, "rangeStartEditBox"), lowerText);
        typeInto(qobject_cast<ccspinner *>(form->control(page, "rangeStartSpinner")), lowerSpin);
        typeInto(edit(page, "rangeEndEditBox"), upperText);
        typeInto(qobject_cast<ccspinner *>(form->control(page, "rangeEndSpinner")), upperSpin);
    }
    ceditbox *edit(int page, const char *name) const { return qobject_cast<ceditbox *>(form->control(page, name)); }
    // Reads the palette and not the screen, so it also answers for a page that is not in front, as
    // the check of page 4 while page 1 is active needs.
    bool marked(int page, const char *name) const
    {
        return edit(page, name)->editWidget()->palette().color(QPalette::Base) == oxscript::badLimitBack();
    }
    ccmndbtn *feedback() const { return form->button(QStringLiteral("validationReportBtn")); }
    QString caption() const { return feedback()->button()->text(); }
    QColor captionColor() const { return feedback()->button()->palette().color(QPalette::ButtonText); }
    supertimer *timer() const { return form->clock()->clock(); }
    void validatePage() { click(form->button(QStringLiteral("validatePageBtn"))); }

    // The form's clock source keeps this object's address, so it has to live until TearDown has
    // reset the source.
    FakeClock clock;
    ScriptForm *form = nullptr;
};

TEST_F(ScriptValidationTest, PageFindingsAndTheirReportLines)
{
    const char *lower = "-- Numeric Error In Lower Range\r";
    const char *upper = "-- Numeric Error In Upper Range\r";
    const char *order = "-- Lower Range Is Higher In Value Than Upper Range\r";
    struct Case {
        const char *lowerText, *lowerSpin, *upperText, *upperSpin;
        // The expected report, word for word; an empty one means that the row passes.
        QString report;
        bool lowerMarked, upperMarked;
    };
    // The rows fit this reading: text in the edit box replaces the spinner, and unreadable text
    // counts as 0. So abc against -1 gives the numeric error and the order error too, while abc
    // with 7 against x gives two numeric errors and no order error. Equal limits pass, leading
    // blanks are accepted, and a trailing blank, a thousands comma or a lone point is not.
    const Case cases[] = {
        {"", "5", "", "3", order, false, false},
        {"", "0", "", "0", "", false, false},
        {"abc", "0", "", "0", lower, true, false},
        {"abc", "0", "", "-1", QString(lower) + order, true, false},
        {"abc", "7", "x", "0", QString(lower) + upper, true, true},
        {"  12", "0", "", "20", "", false, false},
        {"12 ", "0", "", "20", lower, true, false},
        {"", "0", "1,000", "0", upper, false, true},
        {".", "0", "", "0", lower, true, false},
        {"10", "0", "", "5", order, false, false},
        {"", "5", "5", "0", "", false, false},
        {"-2.5", "0", "", "-2.5", "", false, false},
    };
    // Report windows of earlier rows stay open, so the expected number rises by one with each
    // failing row, up to 8 at the end of the table.
    int windows = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.lowerText) + "/" + c.lowerSpin + " .. " + c.upperText + "/" + c.upperSpin);
        // Without this a mark left by the row before could show up in a row that expects none. The
        // first row has no feedback button to click yet.
        if (feedback()->isVisible())
            click(feedback()); // clears the marks
        setLimits(2, c.lowerText, c.lowerSpin, c.upperText, c.upperSpin);
        // Planted text proves that validation replaces the report instead of adding to it, and
        // that a pass empties it.
        globals().errorRpt = QStringLiteral("left over");
        // Taken before the click, because the older windows hold the reports of other rows and
        // must not be compared with this one.
        const QList<QWidget *> before = scriptErrorWindows();
        validatePage();
        EXPECT_EQ(globals().errorRpt, c.report);
        const bool passes = c.report.isEmpty();
        EXPECT_TRUE(feedback()->isVisible());
        EXPECT_EQ(caption(), passes ? "&Page Passes!" : "&Page Fails!");
        EXPECT_EQ(captionColor(), passes ? oxscript::passColor() : oxscript::failColor());
        EXPECT_EQ(marked(2, "rangeStartEditBox"), c.lowerMarked);
        EXPECT_EQ(marked(2, "rangeEndEditBox"), c.upperMarked);
        windows += passes ? 0 : 1;
        ASSERT_EQ(scriptErrorWindows().size(), windows) << "a window per failing validation";
        for (QWidget *w : scriptErrorWindows()) {
            if (!before.contains(w)) {
                // The report box shows the report as it was made, its carriage returns alone.
                EXPECT_EQ(static_cast<ScriptErrors *>(w)->reportText(), c.report);
            }
        }
    }
}

TEST_F(ScriptValidationTest, APassIsClearedFourSecondsLaterWithEveryMark)
{
    setLimits(4, "x", "0", "", "0");
    validatePage();
    EXPECT_FALSE(timer()->counting()) << "a fail before any pass leaves the clock stopped";
    // Far more than four seconds pass on the fake clock, yet nothing is cleared, because only a
    // running timer would notice.
    clock.advanceSeconds(30);
    QApplication::processEvents();
    EXPECT_TRUE(feedback()->isVisible());
    EXPECT_TRUE(marked(4, "rangeStartEditBox"));

    setLimits(1, "", "1", "", "2");
    validatePage();
    EXPECT_EQ(caption(), "&Page Passes!");
    EXPECT_TRUE(timer()->counting());
    EXPECT_TRUE(marked(4, "rangeStartEditBox")) << "a mark stays until cleared";
    clock.advanceSeconds(3);
    // On the controller this call is the tick itself, while on the timer it asks whether the clock
    // runs. Calling it directly checks the third second without waiting for a real tick.
    form->controller()->counting(); // a tick at 000:00:03
    EXPECT_TRUE(feedback()->isVisible()) << "not yet";
    clock.advanceSeconds(1);
    // The fake time now stands still at four seconds; the wait only gives the timer's own tick
    // real time to arrive.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !feedback()->isVisible(); }, 3000));
    EXPECT_FALSE(marked(4, "rangeStartEditBox")) << "cleared on every range page";

    // A fail after a pass: the running clock clears it at its next 04.
    setLimits(3, "", "9", "", "1");
    validatePage();
    EXPECT_EQ(caption(), "&Page Fails!");
    // Three, one and sixty seconds after the pass make 64, which the clock shows as 000:01:04, so
    // its seconds are at 04 again.
    clock.advanceSeconds(60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !feedback()->isVisible(); }, 3000));
    // One window from the fail on page 4 and one from page 3; the pass on page 1 opened none.
    EXPECT_EQ(scriptErrorWindows().size(), 2) << "the report windows stay";
    EXPECT_EQ(globals().errorRpt, "-- Lower Range Is Higher In Value Than Upper Range\r") << "the report stays";
}

TEST_F(ScriptValidationTest, ValidateFormReportsEveryRangeAndTheFinallyPageHasNoRange)
{
    setLimits(2, "two", "0", "", "0");
    setLimits(5, "", "8", "", "4");
    click(form->button(QStringLiteral("validateFormBtn")));
    // The form's report goes through the pages in order and puts the range number before each
    // finding, which the report of a single page does not have.
    EXPECT_EQ(globals().errorRpt, "-- Range 2: Numeric Error In Lower Range\r"
                                  "-- Range 5: Lower Range Is Higher In Value Than Upper Range\r");
    EXPECT_EQ(caption(), "&Form Fails!");
    EXPECT_TRUE(marked(2, "rangeStartEditBox"));
    // Two pages fail but share one report, so there is one window.
    EXPECT_EQ(scriptErrorWindows().size(), 1);

    click(feedback());
    EXPECT_FALSE(feedback()->isVisible());
    EXPECT_FALSE(marked(2, "rangeStartEditBox"));
    // Clearing the marks leaves the typed limits alone, so both pages need good ones. 0 against 0
    // passes because equal limits are in order.
    setLimits(2, "", "0", "", "0");
    setLimits(5, "", "0", "", "0");
    click(form->button(QStringLiteral("validateFormBtn")));
    EXPECT_EQ(globals().errorRpt, "");
    EXPECT_EQ(caption(), "&Form Passes!");

    form->pageFrame()->setActivePage(6);
    EXPECT_FALSE(form->button(QStringLiteral("validatePageBtn"))->isEnabled());
    form->pageFrame()->setActivePage(1);
    EXPECT_TRUE(form->button(QStringLiteral("validatePageBtn"))->isEnabled());
}

TEST_F(ScriptValidationTest, ValidationChangesNoValueAndMarksNothingChanged)
{
    setLimits(1, "abc", "3", "", "1");
    // The typing above may have set the flag, so it is lowered here to show the effect of the
    // validation alone.
    form->setProperty("imDirty", false);
    validatePage();
    EXPECT_FALSE(form->property("imDirty").toBool());
    // The failing text stays as typed; it is not replaced by the number it was read as.
    EXPECT_EQ(form->control(1, "rangeStartEditBox")->value(), QVariant(QStringLiteral("abc")));
    EXPECT_EQ(form->control(1, "rangeStartSpinner")->value().toDouble(), 3);
}

TEST_F(ScriptValidationTest, FinallyBoxesMarkTheirEdgesWithTheFocus)
{
    form->pageFrame()->setActivePage(6);
    auto *first = qobject_cast<preferences::FocusMarkCheckBox *>(form->control(6, "condition1CheckBox"));
    auto *second = qobject_cast<preferences::FocusMarkCheckBox *>(form->control(6, "c1whenCheckBox"));
    ASSERT_TRUE(first && second);
    first->box()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(first->edgeColor(), preferences::FocusMarkCheckBox::focusedEdge());
    EXPECT_EQ(first->edgeColour(oxedge::Bottom), preferences::FocusMarkCheckBox::focusedEdge());
    // The key goes through the normal tab order, so this also fixes which box follows the first
    // one.
    QTest::keyClick(first->box(), Qt::Key_Tab);
    EXPECT_EQ(first->edgeColor(), preferences::FocusMarkCheckBox::leftEdge());
    EXPECT_EQ(second->edgeColor(), preferences::FocusMarkCheckBox::focusedEdge()) << "Tab goes to the When box";
    auto *rangeBox = qobject_cast<ccheckbox *>(form->control(1, "rangeEnabledCheckBox"));
    EXPECT_FALSE(rangeBox->edgeColour(oxedge::Top).isValid()) << "range pages carry no such marks: the palette's Mid";
}

TEST_F(ScriptValidationTest, StatusTextsOfTheWindowAndItsPages)
{
    // Sends the move straight to the widget, so neither the real pointer nor a child lying at that
    // corner plays a part.
    const auto moveOver = [](QWidget *w) {
        const QPointF corner(w->width() - 3, w->height() - 3);
        QMouseEvent move(QEvent::MouseMove, corner, w->mapToGlobal(corner), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    moveOver(form);
    EXPECT_EQ(status.text(), "Set Range And Actions Parts One Through Five");
    for (int page = 1; page <= 6; ++page) {
        form->pageFrame()->setActivePage(page);
        moveOver(form->pageFrame()->page(page));
        EXPECT_EQ(status.text(), ScriptForm::pageStatusText(page));
    }
    // The loop compares with the form's own function and would accept whatever text it returns, so
    // two texts are pinned here as literals.
    EXPECT_EQ(ScriptForm::pageStatusText(3), "Set Range And Actions Part Three");
    EXPECT_EQ(ScriptForm::pageStatusText(6), "Set Condition Statements And Totals Here");
}

} // namespace
} // namespace karvo::test
