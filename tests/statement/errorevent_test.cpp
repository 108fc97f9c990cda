// An exception thrown inside a hook of a statement window in the running program: the
// controller's box, a line in errorlog.txt, and the program and every open statement go on,
// unchanged by the failed step.
#include "tests/statement/runningprogram.h"

#include "framework/ccmndbtn.h"
#include "framework/commandrunner.h"
#include "core/settingsstore.h"

#include <QFile>

#include <stdexcept>

namespace karvo::test {
namespace {

class StatementErrorEventTest : public RunningProgramTest {
protected:
    QStringList logLines() const { return folder.errorLogLines(); }
};

TEST_F(StatementErrorEventTest, AnExceptionInAHookShowsTheBoxLogsAndLeavesEveryStatementWorking)
{
    statement::KarvoForm *other = newStatement();
    ASSERT_TRUE(other);
    typeInto(box(other, 2, "line101"), "100000");
    leave();
    ASSERT_EQ(other->controller()->getField("line401"), "100000");

    statement::KarvoForm *form = newStatement();
    ASSERT_TRUE(form);
    ASSERT_NE(form, other);
    typeInto(box(form, 1, "line6"), "F-1");
    leave();
    int reached = 0;
    CommandRunner::registerOperation(form->controller(), QStringLiteral("explode"), CommandRunner::noArguments([&reached] {
        throw std::runtime_error("the table engine gave up");
        ++reached;
    }));
    box(form, 2, "line104")->setProperty("myLostFocus", QStringLiteral("thisform.oxForm1.explode()"));
    boxes.shown.clear();
    boxes.answers = {MessageBoxes::Answer::Ok};
    typeInto(box(form, 2, "line104"), "7");
    leave();

    EXPECT_EQ(boxes.shown, QStringList{": Fatal Internal Error - Call Support"});
    EXPECT_EQ(reached, 0);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.front().endsWith(", oxForm1, explode, the table engine gave up")) << qPrintable(lines.front());
    EXPECT_TRUE(lines.front().startsWith(QStringLiteral("        11,"))) << qPrintable(lines.front());

    // The program and both statements go on: typing calculates, the failed window saves what
    // the agent typed, the other window holds what it held.
    EXPECT_EQ(active(), form);
    EXPECT_EQ(form->controller()->getField("line104"), "7");
    typeInto(box(form, 2, "line101"), "5000");
    leave();
    EXPECT_EQ(form->controller()->getField("line401"), "5000");
    const QString saved = folder.file("Statements/after.dbf");
    chooser.answers = {saved};
    form->barButton("saveAsBtn")->click();
    settle();
    EXPECT_EQ(readCFG(saved, "line6"), "F-1");
    EXPECT_EQ(readCFG(saved, "line104"), "7");
    EXPECT_EQ(readCFG(saved, "line401"), "5000");
    EXPECT_EQ(other->controller()->getField("line401"), "100000");
    EXPECT_EQ(other->controller()->getField("line6"), "");
    EXPECT_EQ(boxes.shown.size(), 1) << "nothing else went wrong";
}

} // namespace
} // namespace karvo::test
