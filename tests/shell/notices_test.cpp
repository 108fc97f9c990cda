// The self-closing notices, the splash and the print preview launcher.
#include "tests/shell/shellfixture.h"
#include "tests/shell/teststatementwindow.h"

#include "core/globals.h"
#include "shell/filecommands.h"
#include "shell/karvomenus.h"
#include "shell/mainwindow.h"
#include "shell/notice.h"
#include "shell/shell.h"
#include "shell/splash.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace karvo::test {
namespace {

// Checks the self-closing notices, the splash and the print preview launcher against a fully
// started program. SetUp starts it, lets the start-up windows close and empties the sound list, so
// each test begins with a quiet shell. Tests that look at a timer or a position set the interval
// scale back to 1.0; the others keep the fixture's short intervals and let settle() wait for the
// closing work. notices() searches the application's top-level widgets for the notices still
// visible.
class NoticesTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The template has to lie in the start folder before start() runs.
        makeTemplate();
        ASSERT_EQ(start(), KarvoStartup::Result::Running);
        settle();
        // Drops whatever start-up played, so a test can compare the whole list with a single
        // "Click.wav".
        sounds.clear();
    }
    static QList<Notice *> notices()
    {
        QList<Notice *> list;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *n = qobject_cast<Notice *>(w); n && n->isVisible())
                list.append(n);
        return list;
    }
};

TEST_F(NoticesTest, IntervalsAndTexts)
{
    struct Case {
        Notice::Kind kind;
        const char *name;
        int interval;
        const char *status;
    } cases[] = {
        {Notice::Kind::PleaseBePatient, "pleaseBePatient", 3000, "Please be patient...."},
        {Notice::Kind::LoadingPreview, "loadingPreview", 3000, "Please be patient...."},
        {Notice::Kind::UpdateSystem, "updateSystem", 3500, "Closing form and updating KVO - Please Be Patient"},
        {Notice::Kind::SavingAs, "savingAs", 3500, "Saving to a new file - Please be patient"},
    };
    for (const Case &c : cases) {
        // The fixture's scale of 0.002 is in force here and the nominal values are still expected:
        // interval() is unscaled, only the running timer is shortened.
        EXPECT_EQ(Notice::interval(c.kind), c.interval) << c.name;
        EXPECT_EQ(Notice::statusText(c.kind), QString::fromLatin1(c.status)) << c.name;
        Notice *n = Notice::open(c.kind);
        EXPECT_EQ(n->objectName(), QString::fromLatin1(c.name));
        n->close();
    }
    // At the fixture's scale the timer would run for about 7 ms (3500 * 0.002); 1.0 makes it carry
    // the full 3500.
    Shell::instance().setIntervalScale(1.0);
    Notice *n = Notice::open(Notice::Kind::UpdateSystem);
    EXPECT_EQ(n->timer()->interval(), 3500);
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Please Be Patient"));
    EXPECT_EQ(mainWindow()->statusText(), QStringLiteral("Closing form and updating KVO - Please Be Patient"));
    n->close();
}

TEST_F(NoticesTest, ClosingAndSavingNoticesStayInPlace)
{
    // Full-length intervals keep both notices open while they are moved, which is also why the
    // test closes them by hand.
    Shell::instance().setIntervalScale(1.0);
    Notice *fixed = Notice::open(Notice::Kind::UpdateSystem);
    Notice *free = Notice::open(Notice::Kind::PleaseBePatient);
    const QPoint at = fixed->pos();
    // An UpdateSystem notice must end up where it was opened in spite of the move; a
    // PleaseBePatient notice goes where it is put.
    fixed->move(at + QPoint(40, 40));
    free->move(QPoint(7, 9));
    EXPECT_EQ(fixed->pos(), at);
    EXPECT_EQ(free->pos(), QPoint(7, 9));
    fixed->close();
    free->close();
}

TEST_F(NoticesTest, ClosesByItselfWithTheClick)
{
    Notice::open(Notice::Kind::UpdateSystem);
    ASSERT_EQ(notices().size(), 1);
    settle();
    EXPECT_TRUE(notices().isEmpty());
    // Nothing clicks the notice, so the sound belongs to its own closing, and one entry means it
    // closed once.
    EXPECT_EQ(sounds, QStringList{"Click.wav"});
    EXPECT_EQ(mainWindow()->statusText(), globals().mainmessagetext) << "its own text gives way to the idle text";
}

TEST_F(NoticesTest, ATextWrittenWhileItStoodOutlivesIt)
{
    // What the window that was opened meanwhile says stays, also when the pointer rested on the
    // notice and showed its text over it.
    for (bool pointerOnNotice : {false, true}) {
        SCOPED_TRACE(pointerOnNotice);
        // Both rounds start from the idle text, so the second does not inherit "Start entering
        // data" from the first.
        mainWindow()->setStatusText(globals().mainmessagetext);
        Notice *notice = Notice::open(Notice::Kind::PleaseBePatient);
        mainWindow()->setStatusText(QStringLiteral("Start entering data"));
        if (pointerOnNotice) {
            // sendEvent delivers the enter event synchronously, so the notice has put its text
            // back over the newer one before the next line reads it.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(notice, &enter);
            ASSERT_EQ(mainWindow()->statusText(), Notice::statusText(Notice::Kind::PleaseBePatient));
        }
        settle();
        EXPECT_TRUE(notices().isEmpty());
        // In the second round the status line shows the notice's own text at closing time, yet the
        // text it covered must return, not the idle text.
        EXPECT_EQ(mainWindow()->statusText(), QStringLiteral("Start entering data"));
    }
}

TEST_F(NoticesTest, SavingAsFinishesOnItsOwnWindow)
{
    const QString path = makeStatement(QStringLiteral("smith.dbf"), QStringLiteral("smith.dbf"));
    openAForm(path);
    // The list now holds smith.dbf, Untitled and Untitled1, in that order; indexes 1 and 2 below
    // rely on it.
    newFile();
    newFile();
    settle();
    // The second window is saved as smith.dbf; before the notice closes the third one is in front.
    QMdiSubWindow *saved = statementWindows().at(1);
    QMdiSubWindow *other = statementWindows().at(2);
    Shell::setCaption(saved, QStringLiteral("smith.dbf"));
    const QString newPath = folder.file(QStringLiteral("Statements/smith2.dbf"));
    savingAs(newPath, saved->widget());
    // The recent-files list changes at once.
    EXPECT_EQ(globals().lastfour.first(), newPath);
    // The closing work must go by the widget handed to savingAs. If it used the active window,
    // Untitled1 would be renamed instead.
    mainWindow()->mdiArea()->setActiveSubWindow(other);
    settle();
    // The first window already has this caption, so the second one with it gets the suffix " (2)".
    EXPECT_EQ(Shell::caption(saved), QStringLiteral("smith.dbf (2)"));
    EXPECT_EQ(Shell::caption(other), QStringLiteral("Untitled1"));
    // The menus were rebuilt with the new names.
    EXPECT_NE(KarvoMenus::entry(mainWindow()->menus()->windowPop(), QStringLiteral("2   smith.dbf (2)")), nullptr);
    EXPECT_NE(KarvoMenus::entry(mainWindow()->menus()->filePop(), QStringLiteral("1   ") + newPath), nullptr);
}

TEST_F(NoticesTest, SavingAsForAWindowClosedMeanwhile)
{
    newFile();
    QMdiSubWindow *w = statementWindows().first();
    savingAs(QStringLiteral("/tmp/x.dbf"), w->widget());
    // The window goes before the notice does, so the closing work finds its target gone and must
    // neither fail nor miscount the forms.
    w->close();
    settle();
    EXPECT_TRUE(statementWindows().isEmpty());
    EXPECT_EQ(globals().numforms, 0);
}

TEST_F(NoticesTest, SplashClosesOnAClickAndOnlyOnce)
{
    // The splash would now stand for ten seconds, so it is the click that closes it.
    Shell::instance().setIntervalScale(1.0);
    Splash *splash = Splash::open(QStringLiteral("Karvo Build 1.0.0"));
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("Karvo Splash - Click To Close Early"));
    EXPECT_EQ(splash->timer()->interval(), 10000);
    auto *label = splash->findChild<QLabel *>(QStringLiteral("Label1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Karvo Build 1.0.0"));
    QTimer *timer = splash->timer();
    QTest::mouseClick(splash->findChild<QLabel *>(QStringLiteral("Image1")), Qt::LeftButton);
    // A timer left running would close the splash a second time and add another "Click.wav".
    EXPECT_FALSE(timer->isActive());
    settle();
    EXPECT_EQ(sounds, QStringList{"Click.wav"});
}

TEST_F(NoticesTest, PrintPreviewLauncher)
{
    QStringList opened;
    Shell::instance().laterWindows().printpreview4 = [&](const QString &s, const QString &o, QMdiSubWindow *) {
        opened.append(s + QLatin1Char('|') + o);
    };
    // With no statement window open the arguments are dropped: the hook gets an empty text and
    // "menu", just as in the call without arguments.
    printPreviewFile(QStringLiteral("FORM: x"), QStringLiteral("karvoform"));
    newFile();
    printPreviewFile(QStringLiteral("FORM: Untitled"), QStringLiteral("karvoform"));
    printPreviewFile();
    EXPECT_EQ(opened, (QStringList{"|menu", "FORM: Untitled|karvoform", "|menu"}));
    // Each of the three calls leaves a notice standing, as settle() has not run yet; newFile() may
    // add its own, hence "at least".
    EXPECT_GE(notices().size(), 3);
}

} // namespace
} // namespace karvo::test
