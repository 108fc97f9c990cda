// The menu bar: entries, the recent files, the window list and the enable matrix.
#include "tests/shell/shellfixture.h"
#include "tests/shell/teststatementwindow.h"

#include "shell/core/globals.h"
#include "shell/filecommands.h"
#include "shell/karvomenus.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QTest>

namespace karvo::test {
namespace {

class MenusTest : public ShellFixture {
protected:
    KarvoMenus *menus() const { return mainWindow()->menus(); }
    QStringList entries(QMenu *popup) const
    {
        QStringList list;
        for (QAction *a : popup->actions())
            list.append(a->isSeparator() ? QStringLiteral("-") : KarvoMenus::plainCaption(a));
        return list;
    }
    // Enabled state of entries after the popup's rules ran, as when it opens.
    QList<bool> enabled(QMenu *popup, const QStringList &captions) const
    {
        menus()->evaluate(popup);
        QList<bool> states;
        for (const QString &c : captions) {
            QAction *a = KarvoMenus::entry(popup, c);
            EXPECT_NE(a, nullptr) << c.toStdString();
            states.append(a && a->isEnabled());
        }
        return states;
    }
};

TEST_F(MenusTest, PadsAndFixedEntries)
{
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    QStringList pads;
    for (QAction *a : mainWindow()->menuBar()->actions())
        pads.append(a->text());
    EXPECT_EQ(pads, (QStringList{"&File", "&Edit", "&Section", "&Update", "&Window", "&Help"}));
    EXPECT_EQ(entries(menus()->filePop()), (QStringList{"New", "Open", "Close", "Save", "Save As", "-", "Print", "-",
                                                        "Properties", "-", "Exit"}));
    EXPECT_EQ(entries(menus()->editPop()),
              (QStringList{"Copy", "Cut", "Paste", "Select All", "Kill Selection", "-", "Undo", "-", "Find...",
                           "Find Again", "-", "Prefrences"}));
    EXPECT_EQ(entries(menus()->helpPop()), (QStringList{"General Help", "-", "About KVO"}));
    const QStringList sections = entries(menus()->sectionPop());
    ASSERT_EQ(sections.size(), 13);
    EXPECT_EQ(sections.first(), QStringLiteral("A - Lines B Through I - Transaction Identification"));
    EXPECT_EQ(sections.last(), QStringLiteral("M - Certification Items"));
    QAction *save = KarvoMenus::entry(menus()->filePop(), QStringLiteral("Save"));
    EXPECT_EQ(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(save->text(), QStringLiteral("&Save\tCtrl-S"));
    EXPECT_EQ(save->statusTip(), QStringLiteral("Save the topmost closing worksheet"));
    EXPECT_EQ(KarvoMenus::entry(menus()->filePop(), QStringLiteral("Exit"))->text(), QStringLiteral("E&xit\tCtrl-Q"));
    EXPECT_EQ(KarvoMenus::entry(menus()->filePop(), QStringLiteral("Save As"))->shortcut(), QKeySequence(Qt::Key_F12));
}

TEST_F(MenusTest, RecentFilesSkipEmptyPlaces)
{
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    globals().lastfour = {QString(), QStringLiteral("/x/b.dbf"), QStringLiteral("/x/c.dbf"), QStringLiteral("/x/d.dbf")};
    menus()->menuFilePop();
    const QStringList list = entries(menus()->filePop());
    EXPECT_EQ(list.mid(10), (QStringList{"1   /x/b.dbf", "2   /x/c.dbf", "3   /x/d.dbf", "-", "Exit"}));
    EXPECT_EQ(KarvoMenus::entry(menus()->filePop(), QStringLiteral("1   /x/b.dbf"))->statusTip(),
              QStringLiteral("Open the closing worksheet named /x/b.dbf"));
}

TEST_F(MenusTest, EnableMatrix)
{
    makeTemplate();
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    const QStringList fileEntries{"Close", "Save", "Save As", "Properties"};
    const QStringList editEntries{"Copy", "Cut", "Paste", "Select All", "Kill Selection", "Undo", "Find...",
                                  "Find Again"};
    // The splash counts as a window; close it to start from none.
    settle(40);
    ASSERT_EQ(Shell::instance().openWindowCount(), 0);
    // Dialogs of later parts are not in this build: Print, Properties, Find and Prefrences stay off.
    EXPECT_EQ(enabled(menus()->filePop(), fileEntries), (QList<bool>{false, false, false, false}));
    EXPECT_EQ(enabled(menus()->editPop(), editEntries), (QList<bool>(8, false)));
    EXPECT_FALSE(KarvoMenus::entry(menus()->filePop(), QStringLiteral("Print"))->isEnabled());
    EXPECT_TRUE(KarvoMenus::entry(menus()->filePop(), QStringLiteral("New"))->isEnabled());

    // A dialog alone: the text commands and Undo, nothing that needs a statement.
    Shell::instance().laterWindows().search = [](const QString &) { return QString(); };
    Shell::instance().laterWindows().formProperties = [](const QString &, QMdiSubWindow *) {};
    auto *dialog = mainWindow()->mdiArea()->addSubWindow(new QWidget);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    EXPECT_EQ(enabled(menus()->filePop(), fileEntries), (QList<bool>{false, false, false, false}));
    EXPECT_EQ(enabled(menus()->editPop(), editEntries),
              (QList<bool>{true, true, true, true, true, true, false, false}));
    dialog->close();

    // A clean statement window: Close, Properties and Find; not Save, Save As or Find Again.
    newFile();
    EXPECT_EQ(enabled(menus()->filePop(), fileEntries), (QList<bool>{true, false, false, true}));
    EXPECT_EQ(enabled(menus()->editPop(), editEntries),
              (QList<bool>{true, true, true, true, true, true, true, false}));
    // A change in a stored field enables Save and Save As.
    auto *window = qobject_cast<TestStatementWindow *>(statementWindows().first()->widget());
    QTest::keyClicks(window->edit(), QStringLiteral("125000"));
    EXPECT_TRUE(globals().formDirty);
    EXPECT_EQ(enabled(menus()->filePop(), fileEntries), (QList<bool>{true, true, true, true}));
    // A stored search request enables Find Again; blanks alone do not.
    globals().theSearchText = QStringLiteral("   ");
    EXPECT_FALSE(enabled(menus()->editPop(), {"Find Again"}).first());
    globals().theSearchText = QStringLiteral("s1Fprice");
    EXPECT_TRUE(enabled(menus()->editPop(), {"Find Again"}).first());
}

TEST_F(MenusTest, ShortcutChecksTheRuleAgain)
{
    makeTemplate();
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    newFile();
    QAction *save = KarvoMenus::entry(menus()->filePop(), QStringLiteral("Save"));
    // Enabled from before (no popup opened since), but the window is clean now.
    ASSERT_TRUE(save->isEnabled());
    save->trigger();
    EXPECT_TRUE(TestStatementWindow::calls().isEmpty());
    globals().formDirty = true;
    save->trigger();
    EXPECT_EQ(TestStatementWindow::calls(), QStringList{"save false"});
}

TEST_F(MenusTest, TenWindowsInTheWindowPopup)
{
    makeTemplate();
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    for (int i = 0; i < 10; ++i)
        newFile();
    ASSERT_EQ(globals().numforms, 10);
    const QStringList list = entries(menus()->windowPop());
    ASSERT_EQ(list.size(), 12);
    EXPECT_EQ(list[0], QStringLiteral("Close All"));
    EXPECT_EQ(list[1], QStringLiteral("-"));
    EXPECT_EQ(list[2], QStringLiteral("1   Untitled"));
    EXPECT_EQ(list[10], QStringLiteral("9   Untitled8"));
    EXPECT_EQ(list[11], QStringLiteral(":   Untitled9"));
    // The tenth entry still selects its window by caption.
    mainWindow()->mdiArea()->setActiveSubWindow(statementWindows().first());
    KarvoMenus::entry(menus()->windowPop(), QStringLiteral(":   Untitled9"))->trigger();
    EXPECT_EQ(Shell::caption(Shell::instance().activeWindow()), QStringLiteral("Untitled9"));
    EXPECT_EQ(sounds.last(), QStringLiteral("Click.wav"));
}

} // namespace
} // namespace karvo::test
