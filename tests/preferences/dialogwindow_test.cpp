// The two dialogs in the main window's window area: their place and size, the first focus,
// and the windows beside them left as the agent had them.
#include "tests/preferences/dialogfixture.h"

#include "preferences/preferences2.h"
#include "preferences/scriptform.h"

#include "framework/ccheckbox.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace karvo::test {
namespace {

using preferences::Preferences2;
using preferences::ScriptForm;

// Puts a real main window under the dialogs, so that they open as subwindows of its QMdiArea. The
// window is registered with the Shell before a test opens a dialog, and is deleted after the base
// class has closed what is left open.
class DialogWindowTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        main = new MainWindow;
        Shell::instance().setMainWindow(main);
        // A fixed size gives the centring test a known window area with room for a dialog.
        main->resize(1024, 768);
        main->show();
        QApplication::setActiveWindow(main);
    }
    void TearDown() override
    {
        DialogTest::TearDown();
        // closeAll() has closed the main window by now. Should that have deleted it, the QPointer
        // is null and the delete does nothing.
        delete main;
    }
    QMdiArea *area() const { return main->mdiArea(); }
    // Gives null when the dialog is not in a subwindow, which the first test asserts before using
    // the frame.
    static QMdiSubWindow *frameOf(QWidget *dialog) { return qobject_cast<QMdiSubWindow *>(dialog->parentWidget()); }

    QPointer<MainWindow> main;
};

TEST_F(DialogWindowTest, ADialogOpensCentredAtItsOwnSizeWithItsFirstControlFocused)
{
    Preferences2 *preferences = Preferences2::open();
    QMdiSubWindow *frame = frameOf(preferences);
    ASSERT_TRUE(frame);
    const QRect room = area()->viewport()->rect();
    EXPECT_TRUE(room.contains(frame->geometry())) << "never larger than the window area";
    // One pixel of play for whole-number halves: a frame 400 wide in a room 1001 wide starts at
    // 300 and has its centre at 499, the room's being at 500.
    EXPECT_LE(std::abs(frame->geometry().center().x() - room.center().x()), 1);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(area()->activeSubWindow(), frame);
    const auto *enabled = qobject_cast<ccheckbox *>(preferences->control(1, QStringLiteral("line700EnabledCheckbox")));
    // The focus is on the box inside the control, so that is compared and not the wrapper.
    EXPECT_EQ(QApplication::focusWidget(), enabled->box()) << "the first control of Auto Calc (Pg 1)";

    ScriptForm *script = ScriptForm::open(QStringLiteral("line901auto"));
    const auto *range = qobject_cast<ccheckbox *>(script->control(1, QStringLiteral("rangeEnabledCheckBox")));
    EXPECT_EQ(QApplication::focusWidget(), range->box()) << "the first control of Range 1";
}

// QMdiArea by default maximises the next subwindow activated after a maximised one. The test
// checks that a dialog escapes this on opening, on switching and on closing, without a lasting
// change to the area.
TEST_F(DialogWindowTest, AMaximisedWindowStaysMaximisedBehindADialog)
{
    // A window of the area that can be maximised (no window of the program can today).
    QMdiSubWindow *statement = area()->addSubWindow(new QWidget);
    statement->setAttribute(Qt::WA_DeleteOnClose);
    statement->showMaximized();
    area()->setActiveSubWindow(statement);
    ASSERT_TRUE(statement->isMaximized());

    Preferences2 *dialog = Preferences2::open();
    QPointer<QMdiSubWindow> frame = frameOf(dialog);
    // The size at opening is the measure for the checks after each switch.
    const QSize own = frame->size();
    EXPECT_TRUE(statement->isMaximized()) << "opening a dialog leaves the window as it was";
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->size(), own);
    // Back and forth between the two.
    area()->setActiveSubWindow(statement);
    area()->setActiveSubWindow(frame);
    EXPECT_TRUE(statement->isMaximized());
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->size(), own);
    frame->close();
    // Runs the deletion that close() has posted; the null QPointer then shows that the frame is
    // gone and not merely hidden.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(statement->isMaximized()) << "and still so when the dialog has gone";
    EXPECT_EQ(area()->activeSubWindow(), statement);
    // An option left set would change how later windows of the area behave.
    EXPECT_FALSE(area()->testOption(QMdiArea::DontMaximizeSubWindowOnActivation)) << "the area's own way again";
}

} // namespace
} // namespace karvo::test
