// The statement window inside the running program: opened by File > New and File > Open,
// named by the shell, saved, listed in the recent files and closed by the menu commands.
#include "tests/statement/qtprinters.h"
#include "statement/karvoform.h"

#include "statement/oxkarvo.h"
#include "framework/oxpageframe.h"

#include "framework/ceditbox.h"
#include "framework/messageboxes.h"
#include "framework/objecttree.h"
#include "shell/core/globals.h"
#include "shell/core/settingsstore.h"
#include "shell/filechooser.h"
#include "shell/filecommands.h"
#include "shell/karvostartup.h"
#include "shell/shell.h"
#include "shell/windowcommands.h"
#include "tests/support/startfolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace karvo;
using karvo::statement::KarvoForm;

namespace {

class Chooser final : public FileChooser {
public:
    QStringList answers;
    QString chooseFile(QWidget *) override { return answers.isEmpty() ? QString() : answers.takeFirst(); }
};

class Boxes final : public MessageBoxes {
public:
    QList<Answer> answers;
    QStringList shown;
    Answer show(const QString &text, const QString &title, Buttons, Icon) override
    {
        shown.append(title + ": " + text.section(u'\n', 0, 0));
        return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
    }
};

class InShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        globals() = Globals();
        Shell &shell = Shell::instance();
        shell.reset();
        shell.setFileChooser(&chooser);
        shell.setIntervalScale(0.002);
        shell.setSoundPlayer([](const QString &) {});
        shell.setBlockingBox([](const QString &, const QString &) {});
        MessageBoxes::install(&boxes);
        startup = std::make_unique<KarvoStartup>(QStringLiteral("1.0.0"));
        ASSERT_EQ(startup->start(), KarvoStartup::Result::Running);
        KarvoForm::install();
        QDir().mkpath(folder.file("Statements"));
    }
    void TearDown() override
    {
        boxes.answers = QList<MessageBoxes::Answer>(8, MessageBoxes::Answer::No);
        startup.reset();
        Shell::instance().reset();
        settle();
        MessageBoxes::install(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void settle(int msecs = 60)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < msecs)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList captions() const
    {
        QStringList list;
        for (QMdiSubWindow *w : Shell::instance().statementWindows())
            list.append(w->windowTitle());
        return list;
    }
    KarvoForm *active() const
    {
        QMdiSubWindow *w = Shell::instance().activeWindow();
        return w ? qobject_cast<KarvoForm *>(w->widget()) : nullptr;
    }

    karvo::test::StartFolder folder;
    Chooser chooser;
    Boxes boxes;
    std::unique_ptr<KarvoStartup> startup;
};

TEST_F(InShellTest, NewStatementsAreNumberedSavedAndReopened)
{
    newFile();
    newFile();
    settle();
    EXPECT_EQ(captions(), (QStringList{"Untitled", "Untitled1"}));
    EXPECT_EQ(globals().numforms, 2);

    KarvoForm *form = active();
    ASSERT_TRUE(form);
    auto *box = qobject_cast<ceditbox *>(ObjectTree::child(form->pageFrame()->page(1), "line6"));
    box->edit()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(box->edit(), "F-77");
    EXPECT_TRUE(globals().formDirty);

    const QString path = folder.file("Statements/File 77.dbf");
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
    box->edit()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(box->edit(), "L-1");

    boxes.answers = {MessageBoxes::Answer::Cancel};
    EXPECT_FALSE(startup->exitProgram());
    settle();
    EXPECT_EQ(captions(), QStringList{"Untitled"});
    EXPECT_EQ(boxes.shown, QStringList{"Save Changes: The contents of this form have changed."});

    boxes.answers = {MessageBoxes::Answer::No};
    closeAllWindow();
    settle();
    EXPECT_TRUE(captions().isEmpty());
}

} // namespace
