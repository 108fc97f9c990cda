// File and Window commands on statement windows: captions, recent files, guards and Close All.
#include "tests/shell/shellfixture.h"
#include "tests/shell/teststatementwindow.h"

#include "core/globals.h"
#include "shell/editcommands.h"
#include "shell/filecommands.h"
#include "shell/karvomenus.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"
#include "shell/windowcommands.h"
#include "core/settingsstore.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace karvo::test {
namespace {

using Answer = TestStatementWindow::Answer;

class WindowsTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        makeTemplate();
        ASSERT_EQ(start(), KarvoStartup::Result::Running);
        settle(); // the splash has gone
    }
    TestStatementWindow *window(int i) const
    {
        return qobject_cast<TestStatementWindow *>(statementWindows().at(i)->widget());
    }
};

TEST_F(WindowsTest, NewStatementsNumberUntitled)
{
    newFile();
    newFile();
    newFile();
    EXPECT_EQ(captions(), (QStringList{"Untitled", "Untitled1", "Untitled2"}));
    EXPECT_EQ(globals().numforms, 3);
    // Closing the first frees its caption for the next new statement.
    statementWindows().first()->close();
    settle();
    newFile();
    EXPECT_EQ(captions(), (QStringList{"Untitled1", "Untitled2", "Untitled"}));
    EXPECT_EQ(globals().numforms, 3);
}

TEST_F(WindowsTest, AWindowLargerThanTheAreaOpensWithItsLeftTopCornerInReach)
{
    Shell::instance().setStatementFactory([](const QString &path) {
        auto *window = new TestStatementWindow(path);
        window->setMinimumSize(2400, 1600);
        return window;
    });
    newFile();
    newFile();
    for (QMdiSubWindow *w : statementWindows()) {
        EXPECT_GE(w->x(), 0);
        EXPECT_GE(w->y(), 0);
    }
    EXPECT_EQ(mainWindow()->mdiArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST_F(WindowsTest, OpeningTheSameFileNumbersInParentheses)
{
    const QString path = makeStatement(QStringLiteral("smith.dbf"), QStringLiteral("smith.dbf"));
    openAForm(path);
    openAForm(path);
    openAForm(path);
    EXPECT_EQ(captions(), (QStringList{"smith.dbf", "smith.dbf (2)", "smith.dbf (3)"}));
    EXPECT_EQ(globals().lastfour, (QStringList{path, QString(), QString(), QString()}));
}

TEST_F(WindowsTest, NewStatementWithTakenCaptionKeepsIt)
{
    makeTemplate(QStringLiteral("Closing"));
    newFile();
    newFile();
    EXPECT_EQ(captions(), (QStringList{"Closing", "Closing"}));
}

TEST_F(WindowsTest, RecentFilesMoveToTheFront)
{
    QStringList paths;
    for (const char *name : {"a.dbf", "b.dbf", "c.dbf", "d.dbf", "e.dbf"})
        paths.append(makeStatement(QString::fromLatin1(name), QString::fromLatin1(name)));
    for (int i = 0; i < 4; ++i)
        openAForm(paths[i]);
    EXPECT_EQ(globals().lastfour, (QStringList{paths[3], paths[2], paths[1], paths[0]}));
    // Chosen from the File popup, which its own entry then rebuilds.
    mainWindow()->menus()->menuFilePop();
    QAction *second = KarvoMenus::entry(mainWindow()->menus()->filePop(), QStringLiteral("2   ") + paths[2]);
    ASSERT_NE(second, nullptr);
    second->trigger();
    EXPECT_EQ(globals().lastfour, (QStringList{paths[2], paths[3], paths[1], paths[0]}));
    EXPECT_NE(KarvoMenus::entry(mainWindow()->menus()->filePop(), QStringLiteral("1   ") + paths[2]), nullptr);
    openAForm(paths[4]);
    EXPECT_EQ(globals().lastfour, (QStringList{paths[4], paths[2], paths[3], paths[1]}));
}

// A path the settings table cannot hold is kept out of the list with a note, instead of being
// dropped at exit with a duplicate left in its place and another entry lost.
TEST_F(WindowsTest, RecentFilesRefuseAPathTheSettingsTableCannotHold)
{
    const QString a = makeStatement(QStringLiteral("a.dbf"), QStringLiteral("a.dbf"));
    const QString b = makeStatement(QStringLiteral("b.dbf"), QStringLiteral("b.dbf"));
    const QString deep = folder.file(QStringLiteral("Statements/") + QString(200, QLatin1Char('d')));
    QDir().mkpath(deep);
    const QString tooLong = deep + QStringLiteral("/") + QString(60, QLatin1Char('n')) + QStringLiteral(".dbf");
    ASSERT_TRUE(makeCFG(tooLong));
    const QString foreign = makeStatement(QStringLiteral("\u0416uk.dbf"), QStringLiteral("zhuk.dbf"));
    openAForm(a);
    openAForm(b);
    const struct {
        QString path;
        const char *note;
    } refused[] = {{tooLong, "too long"}, {foreign, "character"}};
    for (const auto &r : refused) {
        SCOPED_TRACE(r.note);
        const int windows = int(statementWindows().size());
        openAForm(r.path);
        EXPECT_EQ(statementWindows().size(), windows + 1) << "the statement opens all the same";
        EXPECT_EQ(globals().lastfour, (QStringList{b, a, QString(), QString()}));
        EXPECT_TRUE(mainWindow()->statusText().contains(QLatin1String(r.note))) << qPrintable(mainWindow()->statusText());
    }
    for (QMdiSubWindow *w : statementWindows())
        w->close();
    ASSERT_TRUE(startup->exitProgram());
    EXPECT_EQ(setting(QStringLiteral("lastFour#1")), b);
    EXPECT_EQ(setting(QStringLiteral("lastFour#2")), a);
    EXPECT_EQ(setting(QStringLiteral("lastFour#3")), QString());
}

TEST_F(WindowsTest, MissingFilesGiveError3AndOpenNothing)
{
    const QString gone = folder.file(QStringLiteral("Statements/gone.dbf"));
    globals().lastfour = {gone, QString(), QString(), QString()};
    // Each command's error, its window closed before the next (an error already on the screen
    // is brought to the front instead of shown twice).
    QList<int> raised;
    auto collect = [&] {
        raised += errorNumbers();
        closeErrorWindows();
    };
    reOpenFile(gone);
    collect();
    chooser.answers = {gone};
    openFile();
    collect();
    QFile::remove(folder.file(QStringLiteral("Kvoforms/default.dbf")));
    newFile();
    collect();
    EXPECT_EQ(raised, (QList<int>{3, 3, 3}));
    EXPECT_TRUE(statementWindows().isEmpty());
}

TEST_F(WindowsTest, OpenFileDialog)
{
    const QString path = makeStatement(QStringLiteral("jones.dbf"), QStringLiteral("jones.dbf"));
    globals().currStartDir = folder.file(QStringLiteral("Statements"));
    // Cancel: nothing happens.
    chooser.answers = {QString()};
    openFile();
    EXPECT_TRUE(statementWindows().isEmpty());
    EXPECT_TRUE(errorWindows().isEmpty());
    // A bare name lies in the start folder.
    chooser.answers = {QStringLiteral("jones.dbf")};
    openFile();
    ASSERT_EQ(statementWindows().size(), 1);
    EXPECT_EQ(window(0)->path(), path);
    EXPECT_EQ(globals().lastfour.first(), path);
    // Without a start folder a bare name lies in the program's folder.
    const QString beside = folder.file(QStringLiteral("smith.dbf"));
    QFile::copy(path, beside);
    globals().currStartDir.clear();
    chooser.answers = {QStringLiteral("smith.dbf")};
    openFile();
    ASSERT_EQ(statementWindows().size(), 2);
    EXPECT_EQ(window(1)->path(), beside);
    EXPECT_EQ(globals().lastfour.first(), beside);
    EXPECT_TRUE(errorWindows().isEmpty());
}

TEST_F(WindowsTest, GuardsGiveErrors4And5)
{
    using Command = void (*)();
    const Command commands[] = {closeFile, saveFile, saveAsFile, findAgainEdit, [] { showSection(3); },
                                closeAllWindow};
    // Each command's error, its window closed before the next (an error already on the screen
    // is brought to the front instead of shown twice).
    auto raisedBy = [this, &commands] {
        QList<int> raised;
        for (Command c : commands) {
            c();
            raised += errorNumbers();
            closeErrorWindows();
        }
        return raised;
    };
    EXPECT_EQ(raisedBy(), (QList<int>(6, 4)));

    // Another window in front: 5 (Close All finds no statement window: 4).
    auto *dialog = mainWindow()->mdiArea()->addSubWindow(new QWidget);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    mainWindow()->mdiArea()->setActiveSubWindow(dialog);
    EXPECT_EQ(raisedBy(), (QList<int>{5, 5, 5, 5, 5, 4}));
    EXPECT_TRUE(TestStatementWindow::calls().isEmpty());
}

TEST_F(WindowsTest, CommandsReachTheStatementController)
{
    newFile();
    window(0)->setDirty(true);
    saveFile();
    saveAsFile();
    showSection(11);
    findAgainEdit();
    EXPECT_EQ(TestStatementWindow::calls(), (QStringList{"save false", "saveAs true", "page 11", "findAgain"}));
    EXPECT_EQ(window(0)->activePage(), 11);
}

TEST_F(WindowsTest, CloseAllWithOneCancel)
{
    newFile();
    newFile();
    newFile();
    window(1)->setDirty(true);
    TestStatementWindow::answers() = {Answer::Cancel};
    closeAllWindow();
    ASSERT_EQ(statementWindows().size(), 1);
    EXPECT_EQ(captions(), QStringList{"Untitled1"});
    EXPECT_EQ(TestStatementWindow::calls(), (QStringList{"exit true", "exit true", "exit true"}));
    // The count follows once the closing notices have gone.
    settle();
    EXPECT_EQ(globals().numforms, 1);
}

TEST_F(WindowsTest, StaleWindowEntryGivesError21)
{
    newFile();
    selectWindow(QStringLiteral("1   Untitled"));
    EXPECT_TRUE(errorWindows().isEmpty());
    selectWindow(QStringLiteral("2   Closed Long Ago"));
    EXPECT_EQ(errorNumbers(), QList<int>{21});
}

TEST_F(WindowsTest, WindowEntriesFollowTheirWindow)
{
    newFile();
    newFile();
    QMenu *popup = mainWindow()->menus()->windowPop();
    QAction *first = KarvoMenus::entry(popup, QStringLiteral("1   Untitled"));
    ASSERT_NE(first, nullptr);
    // Renamed since the popup was built: the entry still brings its own window forward.
    QMdiSubWindow *renamed = statementWindows().first();
    Shell::setCaption(renamed, QStringLiteral("Untitled1"));
    first->trigger();
    EXPECT_EQ(Shell::instance().activeWindow(), renamed);
    EXPECT_TRUE(errorWindows().isEmpty());
    renamed->close();
    first->trigger();
    EXPECT_EQ(errorNumbers(), QList<int>{21});
}

TEST_F(WindowsTest, ClosingNoticesRecountAfterEachWindow)
{
    newFile();
    newFile();
    statementWindows().at(0)->close();
    statementWindows().at(0)->close();
    // The count changes only when the notices close.
    EXPECT_EQ(globals().numforms, 2);
    settle();
    EXPECT_EQ(globals().numforms, 0);
}

} // namespace
} // namespace karvo::test
