// The started program with statement windows in its main window: scripted boxes, file chooser,
// sounds and blocking boxes, in a private start folder; and the agent's typing.
#pragma once

#include "tests/support/quietshell.h"
#include "tests/statement/windowtest.h"
#include "tests/support/settle.h"

#include "framework/ceditbox.h"
#include "framework/objecttree.h"
#include "framework/oxpageframe.h"
#include "shell/filecommands.h"
#include "shell/karvomenus.h"
#include "shell/karvostartup.h"
#include "shell/kvoerrorwindow.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"
#include "statement/karvoform.h"
#include "statement/oxkarvo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace karvo::test {

class RunningProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        globals() = Globals();
        quietShell(&chooser);
        MessageBoxes::install(&boxes);
        startup = std::make_unique<KarvoStartup>(QStringLiteral("1.0.0"));
        ASSERT_EQ(startup->start(), KarvoStartup::Result::Running);
        statement::KarvoForm::install();
        QDir().mkpath(folder.file("Statements"));
        // Laid out as the running program is before the agent opens a statement.
        settle();
    }
    void TearDown() override
    {
        closeErrorWindows();
        boxes.answers = QList<MessageBoxes::Answer>(8, MessageBoxes::Answer::No);
        startup.reset();
        Shell::instance().reset();
        settle();
        MessageBoxes::install(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void keyboardToMainWindow()
    {
        if (QApplication::activeWindow())
            return;
        MainWindow *main = Shell::instance().mainWindow();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main));
    }
    MainWindow *mainWindow() const { return startup->mainWindow(); }
    QMdiArea *area() const { return mainWindow()->mdiArea(); }
    static statement::KarvoForm *active()
    {
        QMdiSubWindow *w = Shell::instance().activeWindow();
        return w ? qobject_cast<statement::KarvoForm *>(w->widget()) : nullptr;
    }
    // File > New, as the menu runs it.
    statement::KarvoForm *newStatement()
    {
        newFile();
        settle();
        // The keyboard belongs to the main window, as it does for the agent.
        MainWindow *main = Shell::instance().mainWindow();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main));
        return active();
    }
    // File > New: the statement window it opens.
    QMdiSubWindow *newStatementWindow()
    {
        newStatement();
        return Shell::instance().activeWindow();
    }
    static ceditbox *box(statement::KarvoForm *form, int page, const QString &name)
    {
        if (form->controller()->activePage() != page)
            form->controller()->setActivePage(page);
        return qobject_cast<ceditbox *>(ObjectTree::child(form->pageFrame()->page(page), name));
    }
    // Puts the focus in the box (which selects what it holds) and types over it.
    static void typeInto(ceditbox *target, const QString &text)
    {
        ASSERT_TRUE(target);
        keyboardToMainWindow();
        target->editWidget()->setFocus(Qt::MouseFocusReason);
        target->edit()->setSelection(0, 254);
        QTest::keyClicks(target->editWidget(), text);
    }
    static void leave()
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "no box has the focus";
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    static QString statusText() { return Shell::instance().mainWindow()->statusText(); }
    // The error windows standing now, by number; and closing them.
    static QList<int> errorNumbers()
    {
        QList<int> numbers;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<KvoErrorWindow *>(w); e && e->isVisible())
                numbers.append(e->theError());
        return numbers;
    }
    static void closeErrorWindows()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<KvoErrorWindow *>(w); e && e->isVisible())
                e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Without a window manager the keyboard goes back to the main window by hand.
        if (MainWindow *main = Shell::instance().mainWindow(); main && main->isVisible()) {
            main->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(main));
        }
    }
    // A key as the agent presses it with the keyboard in the main window (given back to it
    // first, as the agent does without a window manager when a notice has closed).
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        MainWindow *main = Shell::instance().mainWindow();
        keyboardToMainWindow();
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : static_cast<QWidget *>(main), Qt::Key(key), modifiers);
    }

    StartFolder folder;
    ScriptedChooser chooser;
    ScriptedBoxes boxes;
    std::unique_ptr<KarvoStartup> startup;
};

} // namespace karvo::test
