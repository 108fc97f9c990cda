// The numbered error window on the shipped error table and on tables made for the test.
#include "tests/shell/shellfixture.h"

#include "core/errorlist.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "shell/kvoerrorwindow.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace karvo::test {
namespace {

// Opens numbered error windows in the started program and compares their two lines with the table
// in Inis/kvoerrors.dbf. The table is consulted after start-up too, so a test can delete or
// rebuild it once SetUp() has run and see the effect in the next window. KvoErrorWindow::open()
// hands back the window for direct checks, while kvoError() is followed through errorWindows().
// Closing a window also puts the idle text back on the main window's status line, which some tests
// first set to "busy" to make the change visible.
class KvoErrorTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_EQ(start(), KarvoStartup::Result::Running);
    }
    QString table() const { return folder.file(QStringLiteral("Inis/kvoerrors.dbf")); }
};

TEST_F(KvoErrorTest, NumbersInAndOutOfRange)
{
    // The upper limit is asked for instead of written down, so the boundary cases follow the
    // shipped table.
    const int highest = errors::highest();
    const QString fallback = readCFG(table(), QStringLiteral("errorNumber0"));
    ASSERT_FALSE(fallback.isEmpty());
    struct Case {
        int number;
        // The table entry whose texts must appear. It equals the number inside the range and is 0
        // outside it: highest + 1 and -7 both show errorNumber0.
        int entry;
    } cases[] = {{3, 3}, {21, 21}, {highest, highest}, {highest + 1, 0}, {0, 0}, {-7, 0}};
    for (const Case &c : cases) {
        KvoErrorWindow *w = KvoErrorWindow::open(c.number);
        EXPECT_EQ(w->numberText(), readCFG(table(), QStringLiteral("errorNumber") + QString::number(c.entry)))
            << c.number;
        EXPECT_EQ(w->explanationText(),
                  readCFG(table(), QStringLiteral("errorExplanation") + QString::number(c.entry)))
            << c.number;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Karvo Errors"));
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        w->close();
    }
    // One sound per case, so six in all; the numbers that fall back to entry 0 are heard as well.
    EXPECT_EQ(sounds.count(QStringLiteral("UhOh.wav")), int(std::size(cases)));
}

TEST_F(KvoErrorTest, TotalErrorsLimitsTheNumbers)
{
    // The new table holds only the keys written here. Number 40 equals totalErrors and is still
    // accepted, 41 is past it and falls back to errorNumber0, and 39 is in range but has no keys,
    // so it must not borrow the fallback text.
    QFile::remove(table());
    ASSERT_TRUE(makeCFG(table()));
    ASSERT_TRUE(writeCFG(table(), QStringLiteral("totalErrors"), QStringLiteral("40")));
    ASSERT_TRUE(writeCFG(table(), QStringLiteral("errorNumber0"), QStringLiteral("Unknown")));
    ASSERT_TRUE(writeCFG(table(), QStringLiteral("errorNumber40"), QStringLiteral("Forty")));
    ASSERT_TRUE(writeCFG(table(), QStringLiteral("errorExplanation40"), QStringLiteral("The fortieth")));
    EXPECT_EQ(KvoErrorWindow::open(40)->numberText(), QStringLiteral("Forty"));
    EXPECT_EQ(KvoErrorWindow::open(41)->numberText(), QStringLiteral("Unknown"));
    // A known number whose keys are missing shows empty lines.
    KvoErrorWindow *w = KvoErrorWindow::open(39);
    EXPECT_EQ(w->numberText(), QString());
    EXPECT_EQ(w->explanationText(), QString());
}

TEST_F(KvoErrorTest, MissingTableStillOpensOneWindowPerCall)
{
    // Two different numbers are used because a repeated one would reuse its open window and leave
    // only one to count.
    QFile::remove(table());
    kvoError(3);
    kvoError(4);
    const auto windows = errorWindows();
    ASSERT_EQ(windows.size(), 2);
    for (KvoErrorWindow *w : windows) {
        EXPECT_EQ(w->numberText(), QString());
        EXPECT_TRUE(w->isVisible());
    }
    // Closing from the title bar is like Ok: the idle text comes back.
    mainWindow()->setStatusText(QStringLiteral("busy"));
    windows.first()->close();
    EXPECT_EQ(mainWindow()->statusText(), globals().mainmessagetext);
    EXPECT_EQ(errorWindows().size(), 1);
    QPushButton *ok = errorWindows().first()->findChild<QPushButton *>();
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    // Deferred deletions wait for the event loop, so they are delivered by hand before the list is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(errorWindows().isEmpty());
}

TEST_F(KvoErrorTest, EnterAndEscapeCloseTheWindowFromTheKeyboard)
{
    struct Case {
        const char *what;
        Qt::Key key;
    } cases[] = {{"Enter", Qt::Key_Return}, {"Enter of the keypad", Qt::Key_Enter}, {"Escape", Qt::Key_Escape}};
    for (const Case &c : cases) {
        mainWindow()->setStatusText(QStringLiteral("busy"));
        kvoError(4);
        ASSERT_EQ(errorWindows().size(), 1) << c.what;
        // The focus widget belongs to the active window, so the key may be sent only after the
        // error window has become active.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == errorWindows().first(); })) << c.what;
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && errorWindows().first()->isAncestorOf(focus)) << c.what << ": the window has the keyboard";
        QTest::keyClick(focus, c.key);
        EXPECT_TRUE(errorWindows().isEmpty()) << c.what;
        EXPECT_EQ(mainWindow()->statusText(), globals().mainmessagetext) << c.what;
    }
}

TEST_F(KvoErrorTest, TheSameErrorAgainComesToTheFrontInsteadOfASecondWindow)
{
    // Drops what start-up and set-up played, so that the count of 2 below belongs to the two
    // open() calls.
    sounds.clear();
    KvoErrorWindow *first = KvoErrorWindow::open(4);
    KvoErrorWindow *again = KvoErrorWindow::open(4);
    EXPECT_EQ(again, first);
    EXPECT_EQ(errorNumbers(), QList<int>{4});
    EXPECT_EQ(sounds.count(QStringLiteral("UhOh.wav")), 2) << "each error is still heard";
    // Another error opens its own window, in front.
    KvoErrorWindow *other = KvoErrorWindow::open(5);
    EXPECT_NE(other, first);
    EXPECT_EQ(errorNumbers(), (QList<int>{4, 5}));
    EXPECT_TRUE(QTest::qWaitFor([other] { return QApplication::activeWindow() == other; }));
    // Once closed, the error opens a window of its own again.
    closeErrorWindows();
    // Lets pending deletions happen before error 4 is raised again. The earlier window pointers
    // must not be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kvoError(4);
    EXPECT_EQ(errorNumbers(), QList<int>{4});
}

} // namespace
} // namespace karvo::test
