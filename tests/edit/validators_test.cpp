// verifyDate, verifyNumEntry and verifynumeric, directly and from a command text, and the
// script-errors window.
#include "tests/edit/editfixture.h"

#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "framework/commandrunner.h"
#include "core/globals.h"
#include "shell/inputvalidators.h"
#include "shell/scripterrors.h"
#include "shell/shell.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

namespace karvo::test {
namespace {

// Exercises the input validators directly on tables of values, and verifyDate also through
// CommandRunner the way a box's hook calls it. verifyDate returns a text even when it objects and
// complains through a message box, which the fixture records; the number checks answer only true
// or false. The last two tests follow globals().errorRpt into the ScriptErrors windows, which hold
// on to the report that stood there when they were opened.
class ValidatorsTest : public EditFixture {};

TEST_F(ValidatorsTest, VerifyDate)
{
    // The result is the text without its outer blanks, whether or not the date is good, and a
    // blank entry passes silently. Month and day need two digits, the year two or four. The
    // century of a short year shows in the leap day: 02/29/00 passes as 2000, while 02/29/99 fails
    // as 1999. In full years 1900 fails because a century is a leap year only when 400 divides it.
    struct Case {
        const char *text;
        const char *result;
        bool message;
    } cases[] = {
        {"02/29/2004", "02/29/2004", false},
        {"  02/29/2004  ", "02/29/2004", false},
        {"02/29/04", "02/29/04", false},
        {"12/31/69", "12/31/69", false},
        {"02/29/00", "02/29/00", false},   // 2000 is a leap year
        {"02/29/2000", "02/29/2000", false},
        {"", "", false},
        {"     ", "", false},
        {"2/29/2004", "2/29/2004", true},
        {"02/30/2004", "02/30/2004", true},
        {" 02/30/04 ", "02/30/04", true},
        {"02/29/1900", "02/29/1900", true},
        {"02/29/99", "02/29/99", true},    // 1999
        {"13/01/2004", "13/01/2004", true},
        {"00/10/2004", "00/10/2004", true},
        {"04/00/2004", "04/00/2004", true},
        {"04/31/2004", "04/31/2004", true},
        {"01/01/0000", "01/01/0000", true},
        {"02-29-2004", "02-29-2004", true},
        {"02/29/204", "02/29/204", true},
        {"02/29/20045", "02/29/20045", true},
        {"ab/cd/efgh", "ab/cd/efgh", true},
        {"+1/01/2004", "+1/01/2004", true},
    };
    for (const Case &c : cases) {
        // Cleared per row, so the count below belongs to this text alone.
        boxes.shown.clear();
        EXPECT_EQ(verifyDate(QString::fromLatin1(c.text)), QString::fromLatin1(c.result)) << c.text;
        // An assertion rather than an expectation, since front() below needs a non-empty list.
        ASSERT_EQ(boxes.shown.size(), c.message ? 1 : 0) << c.text;
        if (c.message) {
            EXPECT_EQ(boxes.shown.front().title, QStringLiteral("Verify Date (Error Detected)"));
            EXPECT_EQ(boxes.shown.front().text, QStringLiteral("Invalid Date!  You must use dates\rin the form mm/dd/yy"));
            EXPECT_EQ(boxes.shown.front().icon, MessageBoxes::Icon::Stop);
        }
    }
    boxes.shown.clear();
    EXPECT_EQ(verifyDate(QVariant(12.5)), QVariant(12.5)) << "a value that is no text comes back unchanged";
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(ValidatorsTest, VerifyDateFromAHook)
{
    registerInputValidators();
    editBox->setValue(QStringLiteral(" 02/29/04 "));
    // The second argument is what this stands for in the command, so the box's value is read,
    // checked and written back in one statement.
    ASSERT_TRUE(CommandRunner::run(QStringLiteral("this.value = verifyDate(this.value)"), editBox).ok());
    EXPECT_EQ(editBox->value().toString(), QStringLiteral("02/29/04"));
    EXPECT_TRUE(boxes.shown.isEmpty());
    editBox->setValue(QStringLiteral("2/29/2004 "));
    // The lower-case spelling finds the same function. The date is refused for its one-digit
    // month, yet the trimmed text is still written back to the box.
    ASSERT_TRUE(CommandRunner::run(QStringLiteral("this.value = verifydate(this.value)"), editBox).ok());
    EXPECT_EQ(editBox->value().toString(), QStringLiteral("2/29/2004"));
    EXPECT_EQ(boxes.shown.size(), 1);
}

TEST_F(ValidatorsTest, NumberChecks)
{
    // verifyNumEntry takes the whole argument list and is true only for exactly one text. It lets
    // minus signs, inner blanks and repeated points through, so 1-2-3 passes, whereas
    // verifynumeric wants digits with at most one point. Neither insists on a digit: a lone point
    // satisfies both. A number that is not a text, such as the plain 5, fails both.
    struct Case {
        QVariantList args;
        bool numEntry;
        bool numeric;
    } cases[] = {
        {{QStringLiteral("12.5")}, true, true},
        {{QStringLiteral(" 42 ")}, true, true},
        {{QStringLiteral(".")}, true, true},
        {{QStringLiteral("-3")}, true, false},
        {{QStringLiteral("1-2-3")}, true, false},
        {{QStringLiteral("1 000")}, true, false},
        {{QStringLiteral("1.2.3")}, true, false},
        {{QStringLiteral("+5")}, false, false},
        {{QStringLiteral("1,000")}, false, false},
        {{QStringLiteral("12%")}, false, false},
        {{QStringLiteral("   ")}, false, false},
        {{QString()}, false, false},
        {{QStringLiteral("\u0661\u0662")}, false, false}, // digits of another script
        {{QVariant(5)}, false, false},
        {{}, false, false},
        {{QStringLiteral("1"), QStringLiteral("2")}, false, false},
    };
    for (const Case &c : cases) {
        const QString shown = c.args.size() == 1 ? c.args.front().toString() : QStringLiteral("(%1 arguments)").arg(c.args.size());
        EXPECT_EQ(verifyNumEntry(c.args), c.numEntry) << shown.toStdString();
        // verifynumeric takes a single value, so rows with no or two arguments have nothing to
        // give it and their numeric column is not read.
        if (c.args.size() == 1) {
            EXPECT_EQ(verifynumeric(c.args.front()), c.numeric) << shown.toStdString();
        }
    }
}

TEST_F(ValidatorsTest, ScriptErrorsWindowsKeepTheirOwnReport)
{
    globals().errorRpt = QStringLiteral("-- Numeric Error In Lower Range\r-- Lower Range Is Higher In Value Than Upper Range\r");
    // The window deletes itself after closing; a QPointer turns null then, which the test checks
    // further down.
    QPointer<ScriptErrors> first = ScriptErrors::open();
    // Changed while the first window is open, to show that the window took its own copy and does
    // not read the global again.
    globals().errorRpt = QStringLiteral("-- Numeric Error In Upper Range\r");
    QPointer<ScriptErrors> second = ScriptErrors::open();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    // The box holds the report as it was given, its lone carriage returns included.
    EXPECT_EQ(first->reportText(), QStringLiteral("-- Numeric Error In Lower Range\r-- Lower Range Is Higher In Value "
                                                  "Than Upper Range\r"));
    EXPECT_EQ(second->reportText(), QStringLiteral("-- Numeric Error In Upper Range\r"));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Script Validation Errors"));
    EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(first->reportBox()->edit()->isReadOnly());
    EXPECT_EQ(first->okBtn()->button()->text(), QStringLiteral("&Close"));

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(first, &enter);
    EXPECT_EQ(status.text(), QStringLiteral("View Errors In Script"));

    QTest::mouseClick(first->okBtn()->button(), Qt::LeftButton);
    // Closing only queues the deletion, so it has to be run here before first can be null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(second.isNull());
    EXPECT_EQ(status.text(), QStringLiteral("View Errors In Script")) << "closing leaves the status line alone";
    second->close();
}

TEST_F(ValidatorsTest, ScriptErrorsFromACommandText)
{
    registerInputValidators();
    // Ties the form name used in the command text to a function that opens the window; the
    // argument given with the command is ignored.
    CommandRunner::registerWindow(QStringLiteral("scriptErrors"), [](const QString &) {
        scriptErrors();
        return CommandResult();
    });
    globals().errorRpt = QStringLiteral("-- Numeric Error In Lower Range\r");
    // Compared as a difference, so windows that already exist do not matter.
    const int before = int(main->findChildren<ScriptErrors *>().size());
    EXPECT_TRUE(CommandRunner::run(QStringLiteral("do form scriptErrors with \"\""), form).ok());
    EXPECT_EQ(int(main->findChildren<ScriptErrors *>().size()), before + 1);
    // The registration is static and would outlive this test.
    CommandRunner::unregisterWindow(QStringLiteral("scriptErrors"));
}

} // namespace
} // namespace karvo::test
