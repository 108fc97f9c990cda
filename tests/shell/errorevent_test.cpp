// The error event in the running program: a failing key handler, with the program's
// application object in between, and a failing menu command show their box, leave a line in
// errorlog.txt and end only that operation; the program goes on.
#include "tests/shell/shellfixture.h"

#include "classes/errorboxpresenter.h"
#include "dbf/tableslots.h"
#include "framework/messageboxes.h"
#include "framework/oxbase.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "shell/karvomenus.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"
#include "shell/waitwindow.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <stdexcept>

namespace karvo::test {
namespace {

class RecordedOxframeBoxes : public ErrorBoxPresenter {
public:
    RecordedOxframeBoxes() : previous_(ErrorBoxPresenter::setCurrent(this)) {}
    ~RecordedOxframeBoxes() override { ErrorBoxPresenter::setCurrent(previous_); }
    void showErrorBox(const QString &, const QString &text) override { texts.append(text); }
    QStringList texts;

private:
    ErrorBoxPresenter *previous_;
};

class RecordedBoxes : public MessageBoxes {
public:
    RecordedBoxes() { MessageBoxes::install(this); }
    ~RecordedBoxes() override { MessageBoxes::install(nullptr); }
    Answer show(const QString &text, const QString &, Buttons, Icon) override
    {
        texts.append(text);
        return Answer::Ok;
    }
    QStringList texts;
};

// A box of a window whose key handler fails on "x"; other keys it types.
template <typename Base>
class FailingOnX : public Base {
public:
    using Base::Base;
    QString typed;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->text() == QLatin1String("x"))
            throw std::logic_error("x is not handled");
        typed += event->text();
        event->accept();
    }
};

class ErrorEventInProgramTest : public ShellFixture {
protected:
    QStringList logLines() const { return folder.errorLogLines(); }
    // A window in the main window's area holding the widget, with the keyboard in the widget.
    void show(QWidget *inner)
    {
        QMdiSubWindow *sub = mainWindow()->mdiArea()->addSubWindow(inner);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
        inner->setFocus(Qt::OtherFocusReason);
    }
};

TEST_F(ErrorEventInProgramTest, AFailingKeyHandlerShowsTheBoxOfItsKindLogsAndTheProgramGoesOn)
{
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    RecordedOxframeBoxes oxframe;
    RecordedBoxes framework;

    // A plain widget of a window: the "Oxframe Error" box.
    auto *plain = new FailingOnX<QLineEdit>;
    plain->setObjectName(QStringLiteral("plainBox"));
    show(plain);
    QTest::keyClicks(plain, QStringLiteral("axb"));
    EXPECT_EQ(plain->typed, QStringLiteral("ab")) << "the keys after the failure are handled";
    ASSERT_EQ(oxframe.texts.size(), 1);
    EXPECT_TRUE(oxframe.texts.front().startsWith(QStringLiteral("Fatal Internal Error\r\r")));
    EXPECT_TRUE(oxframe.texts.front().contains(QStringLiteral("\rModule name :plainBox\rMethod name :keyPressEvent\r")))
        << qPrintable(oxframe.texts.front());
    EXPECT_TRUE(framework.texts.isEmpty());

    // A framework control: its "Fatal Internal Error - Call Support" box.
    auto *control = new FailingOnX<oxbase>;
    control->setObjectName(QStringLiteral("line101"));
    control->setFocusPolicy(Qt::StrongFocus);
    show(control);
    QTest::keyClicks(control, QStringLiteral("x1"));
    EXPECT_EQ(control->typed, QStringLiteral("1"));
    ASSERT_EQ(framework.texts.size(), 1);
    EXPECT_TRUE(framework.texts.front().startsWith(QStringLiteral("Fatal Internal Error - Call Support\r")));
    EXPECT_TRUE(framework.texts.front().contains(QStringLiteral("Module Name :line101\rMethod Name :keyPressEvent\r")));
    EXPECT_EQ(oxframe.texts.size(), 1);

    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(", plainBox, keyPressEvent, x is not handled"))) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(", line101, keyPressEvent, x is not handled"))) << qPrintable(lines[1]);

    // The program still takes its commands.
    makeTemplate();
    QAction *newEntry = KarvoMenus::entry(Shell::instance().menus()->filePop(), QStringLiteral("New"));
    ASSERT_TRUE(newEntry);
    newEntry->trigger();
    settle();
    EXPECT_EQ(globals().numforms, 1);
}

TEST_F(ErrorEventInProgramTest, AFailingMenuCommandEndsWithItsBoxAndTheMenuStillWorks)
{
    int opened = 0;
    Shell::instance().laterWindows().about = [&opened] {
        if (++opened == 1)
            throw std::runtime_error("the About text is missing");
    };
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    RecordedOxframeBoxes oxframe;
    mainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
    QMenu *help = Shell::instance().menus()->helpPop();
    for (int round = 0; round < 2; ++round) {
        // The Help pad opened, then the entry's access letter.
        mainWindow()->menuBar()->setActiveAction(help->menuAction());
        ASSERT_TRUE(QTest::qWaitFor([help] { return QApplication::activePopupWidget() == help; }));
        QTest::keyClick(help, Qt::Key_A);
        karvo::test::settle(10);
    }
    EXPECT_EQ(opened, 2);
    ASSERT_EQ(oxframe.texts.size(), 1);
    EXPECT_TRUE(oxframe.texts.front().contains(QStringLiteral("\rModule name :helppop\rMethod name :About KVO\r")))
        << qPrintable(oxframe.texts.front());
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().front().endsWith(QStringLiteral(", helppop, About KVO, the About text is missing")));
}

TEST_F(ErrorEventInProgramTest, AFailureDuringStartUpIsTheFatalStartUpError)
{
    // Start-up stops at a restore that needs a table slot and shows error 16 in a box that fails.
    const QString saved = folder.file(QStringLiteral("Inis/savescripts.dbf"));
    ASSERT_TRUE(makeCFG(saved));
    Shell::instance().setBlockingBox([](const QString &, const QString &) { throw std::runtime_error("no box today"); });
    QFile settings(settingsTable());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray before = settings.readAll();
    settings.close();
    const int limit = dbf::TableSlots::slotLimit();
    dbf::TableSlots::setSlotLimit(0);
    const KarvoStartup::Result result = start();
    dbf::TableSlots::setSlotLimit(limit);
    EXPECT_EQ(result, KarvoStartup::Result::Fatal);
    EXPECT_EQ(startup->fatalText(), KarvoStartup::fatalMessage(11, QStringLiteral("no box today"), 0, QStringLiteral("MAIN")));
    EXPECT_TRUE(startup->fatalText().startsWith(QStringLiteral("Fatal Start-Up Error - Call Support\n")));
    EXPECT_EQ(mainWindow()->fatalText(), startup->fatalText());
    EXPECT_EQ(WaitWindow::current(), nullptr);
    // Nothing is written back when the program ends after it.
    startup.reset();
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll(), before);
}

} // namespace
} // namespace karvo::test
