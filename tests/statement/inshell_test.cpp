// The statement window inside the running program: opened by File > New and File > Open,
// named by the shell, saved, listed in the recent files and closed by the menu commands.
#include "tests/statement/runningprogram.h"

#include "statement/oxkarvo.h"
#include "framework/oxpageframe.h"

#include "framework/ceditbox.h"
#include "framework/messageboxes.h"
#include "framework/labelledcontrol.h"
#include "framework/objecttree.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "shell/karvomenus.h"
#include "shell/mainwindow.h"
#include "statement/statementfields.h"
#include "statement/statementfile.h"
#include "framework/supertimer.h"
#include "shell/filechooser.h"
#include "shell/filecommands.h"
#include "shell/karvostartup.h"
#include "shell/shell.h"
#include "shell/windowcommands.h"
#include "tests/support/startfolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace karvo;
using karvo::statement::KarvoForm;

namespace {

using karvo::test::settle;

class InShellTest : public karvo::test::RunningProgramTest {
protected:
    // Titles come in the order of the shell's window list, so the comparisons below check the
    // order of the windows as well as their names.
    QStringList captions() const
    {
        QStringList list;
        for (QMdiSubWindow *w : Shell::instance().statementWindows())
            list.append(w->windowTitle());
        return list;
    }
};

TEST_F(InShellTest, NewStatementsAreNumberedSavedAndReopened)
{
    // The first new statement is plain Untitled and the second gets the number 1, not 2.
    newFile();
    newFile();
    settle();
    EXPECT_EQ(captions(), (QStringList{"Untitled", "Untitled1"}));
    EXPECT_EQ(globals().numforms, 2);

    KarvoForm *form = active();
    ASSERT_TRUE(form);
    auto *box = qobject_cast<ceditbox *>(ObjectTree::child(form->pageFrame()->page(1), "line6"));
    box->editWidget()->setFocus(Qt::MouseFocusReason);
    // The box is not left after typing, so the save below must also take text that is still being
    // edited; reading F-77 back from the file proves it.
    QTest::keyClicks(box->editWidget(), "F-77");
    EXPECT_TRUE(globals().formDirty);

    const QString path = folder.file("Statements/File 77.dbf");
    // The answer is set before the command runs, because the save asks for its name while it runs.
    // The blank in the chosen name becomes an underscore, so File 77.dbf is written as
    // File_77.dbf.
    chooser.answers = {path};
    saveFile(); // a new statement's Save asks for a name
    settle();
    const QString saved = folder.file("Statements/File_77.dbf");
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(readCFG(saved, "line6"), "F-77");
    EXPECT_EQ(captions(), (QStringList{"Untitled", "File_77.dbf"}));
    EXPECT_EQ(globals().lastfour.value(0), saved);
    EXPECT_FALSE(globals().formDirty);

    closeFile(); // unchanged since the save: no question
    settle();
    EXPECT_EQ(captions(), QStringList{"Untitled"});
    EXPECT_TRUE(boxes.shown.isEmpty());

    openAForm(saved);
    settle();
    EXPECT_EQ(captions(), (QStringList{"Untitled", "File_77.dbf"}));
    EXPECT_EQ(active()->controller()->getField("line6"), "F-77");

    showSection(12);
    EXPECT_EQ(active()->pageFrame()->activePage(), 12);
}

TEST_F(InShellTest, EndingTheProgramAsksForEveryChangedStatement)
{
    newFile();
    settle();
    KarvoForm *form = active();
    ASSERT_TRUE(form);
    auto *box = qobject_cast<ceditbox *>(ObjectTree::child(form->pageFrame()->page(1), "line7"));
    box->editWidget()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(box->editWidget(), "L-1");

    // Cancel stops the whole exit: exitProgram returns false and the window stays open with its
    // changes.
    boxes.answers = {MessageBoxes::Answer::Cancel};
    EXPECT_FALSE(startup->exitProgram());
    settle();
    EXPECT_EQ(captions(), QStringList{"Untitled"});
    EXPECT_EQ(boxes.shown, QStringList{"Save Changes: The contents of this form have changed."});

    // No lets the same changed statement close without a save.
    boxes.answers = {MessageBoxes::Answer::No};
    closeAllWindow();
    settle();
    EXPECT_TRUE(captions().isEmpty());
}

// Turns a statement window's page by the Section menu and reports where the focus went.
// The field (the labelled control) that holds the keyboard; an option counts as its group.
QString focusedField()
{
    // The keyboard focus sits on an inner widget, so the walk goes up the logical parents to the
    // first labelled control. With no focus, or none above it, the name is empty.
    QObject *owner = QApplication::focusWidget();
    while (owner && !qobject_cast<LabelledControl *>(owner))
        owner = ObjectTree::logicalParent(owner);
    return owner ? owner->objectName() : QString();
}

TEST_F(InShellTest, WindowsAreNamedApartListedRaisedAndPaged)
{
    for (int i = 0; i < 3; ++i)
        newFile();
    settle();
    const QString mine = folder.file("Statements/mine.dbf");
    // One file opened three times gives three windows. The first bears the file name and the
    // others get (2) and (3), so that each can be told apart in the Window popup.
    ASSERT_TRUE(karvo::statement::StatementFile::write(mine, "mine.dbf", "000:00:00", {{"line101", "1000"}}));
    for (int i = 0; i < 3; ++i)
        openAForm(mine);
    settle();
    const QStringList expected{"Untitled", "Untitled1", "Untitled2", "mine.dbf", "mine.dbf (2)", "mine.dbf (3)"};
    EXPECT_EQ(captions(), expected);
    // Three new statements and three opened ones: both kinds count.
    EXPECT_EQ(globals().numforms, 6);

    // Each entry of the Window popup brings its own window to the front.
    KarvoMenus *menus = Shell::instance().menus();
    menus->menuWindowPop();
    const QList<QMdiSubWindow *> windows = Shell::instance().statementWindows();
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(qPrintable(expected[i]));
        // An entry reads as its position from 1, three blanks and the caption, so index 3 is
        // looked up as "4   mine.dbf".
        QAction *entry = KarvoMenus::entry(menus->windowPop(), QString::number(i + 1) + "   " + expected[i]);
        ASSERT_TRUE(entry);
        entry->trigger();
        // The shell and the MDI area each report an active window, and the two must agree after
        // the entry is triggered.
        EXPECT_EQ(Shell::instance().activeWindow(), windows[i]);
        EXPECT_EQ(Shell::instance().mainWindow()->mdiArea()->activeSubWindow(), windows[i]);
    }

    // The Section commands turn the active window's pages and put the focus in each first field.
    QApplication::setActiveWindow(Shell::instance().mainWindow());
    KarvoForm *form = active();
    ASSERT_TRUE(form);
    // The last entry triggered above made the last window active, so that is the form whose pages
    // turn here, from the last page down to the first.
    for (int page = karvo::statement::StatementFields::pageCount; page >= 1; --page) {
        showSection(page);
        EXPECT_EQ(form->pageFrame()->activePage(), page);
        EXPECT_EQ(focusedField(), QString::fromUtf8(karvo::statement::StatementFields::pageInfo(page)->firstField));
    }
    EXPECT_EQ(qobject_cast<KarvoForm *>(windows[0]->widget())->pageFrame()->activePage(), 1) << "only the active one";
}

TEST_F(InShellTest, FileExitAsksForAChangedStatementAndNoEndsWithoutWriting)
{
    // Taken before the new statement opens, to be compared byte for byte at the end: ending the
    // program must not write into the blank template.
    const QByteArray blank = karvo::test::fileBytes(folder.file("Kvoforms/default.dbf"));
    newFile();
    settle();
    KarvoForm *form = active();
    ASSERT_TRUE(form);
    auto *box = qobject_cast<ceditbox *>(ObjectTree::child(form->pageFrame()->page(1), "line7"));
    box->editWidget()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(box->editWidget(), "L-2");
    // Goes through the menu entry, where the test above calls exitProgram directly.
    QAction *exit = KarvoMenus::entry(Shell::instance().menus()->filePop(), "Exit");
    ASSERT_TRUE(exit);

    boxes.answers = {MessageBoxes::Answer::Cancel};
    exit->trigger();
    settle();
    EXPECT_EQ(boxes.shown, QStringList{"Save Changes: The contents of this form have changed."});
    EXPECT_EQ(captions(), QStringList{"Untitled"});
    EXPECT_TRUE(Shell::instance().mainWindow()->isVisible()) << "the program goes on";
    EXPECT_EQ(active()->controller()->getField("line7"), "L-2");

    // Cleared so that the next comparison sees only the question of the second attempt.
    boxes.shown.clear();
    boxes.answers = {MessageBoxes::Answer::No};
    exit->trigger();
    settle();
    EXPECT_EQ(boxes.shown, QStringList{"Save Changes: The contents of this form have changed."});
    EXPECT_TRUE(captions().isEmpty());
    // After the exit the main window may be gone or merely hidden; either counts as ended.
    EXPECT_TRUE(!Shell::instance().mainWindow() || !Shell::instance().mainWindow()->isVisible()) << "the program ended";
    EXPECT_TRUE(karvo::test::filesIn(folder.file("Statements")).isEmpty());
    EXPECT_EQ(karvo::test::fileBytes(folder.file("Kvoforms/default.dbf")), blank);
}

TEST_F(InShellTest, AStatementInTheBackgroundOrMinimisedStopsItsClock)
{
    karvo::test::FakeClock clock;
    // The source must be set before the windows are made. They go on reading the fake clock after
    // the source is set back to null, as the counts below show.
    KarvoForm::setClockSource(&clock);
    newFile();
    newFile();
    settle();
    KarvoForm::setClockSource(nullptr);
    const QList<QMdiSubWindow *> windows = Shell::instance().statementWindows();
    ASSERT_EQ(windows.size(), 2);
    auto clockOf = [&](int i) { return qobject_cast<KarvoForm *>(windows[i]->widget())->clock(); };

    // Window 0 is active for 90 seconds and window 1 for the next 60, so they must read 1:30 and
    // 1:00. If background time counted, both would read 2:30.
    selectWindow(windows[0]);
    settle();
    clock.advanceSeconds(90);
    selectWindow(windows[1]);
    settle();
    clock.advanceSeconds(60);
    EXPECT_EQ(clockOf(0)->getValue(), "000:01:30") << "counted only while it was the active window";
    EXPECT_EQ(clockOf(1)->getValue(), "000:01:00");

    windows[1]->showMinimized();
    settle();
    // These 30 seconds pass while the window is minimised and are lost to the count; the 5 after
    // it is restored bring 1:00 to 1:05.
    clock.advanceSeconds(30);
    EXPECT_EQ(clockOf(1)->getValue(), "000:01:00") << "minimised";
    windows[1]->showNormal();
    selectWindow(windows[1]);
    settle();
    clock.advanceSeconds(5);
    EXPECT_EQ(clockOf(1)->getValue(), "000:01:05");
    closeAllWindow(); // before the clock they read goes
    settle();
    EXPECT_TRUE(captions().isEmpty());
}

} // namespace
