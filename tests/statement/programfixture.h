// The running program in a private start folder at its shipped first placement (1024 x 768),
// with the statement window installed, scripted message boxes and file chooser, and notices
// that close within a few milliseconds.
#pragma once

#include "tests/statement/qtprinters.h"
#include "tests/statement/windowtest.h"

#include "statement/karvoform.h"

#include "framework/messageboxes.h"
#include "core/globals.h"
#include "shell/filecommands.h"
#include "shell/karvostartup.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"
#include "tests/support/scriptedboxes.h"
#include "tests/support/settle.h"
#include "tests/support/startfolder.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>

namespace karvo::test {

class ProgramFixture : public ::testing::Test {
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
        statement::KarvoForm::install();
        QDir().mkpath(folder.file("Statements"));
        // Laid out as the running program is before the agent opens a statement.
        settle();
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

    MainWindow *mainWindow() const { return startup->mainWindow(); }
    QMdiArea *area() const { return mainWindow()->mdiArea(); }
    statement::KarvoForm *active() const
    {
        QMdiSubWindow *w = Shell::instance().activeWindow();
        return w ? qobject_cast<statement::KarvoForm *>(w->widget()) : nullptr;
    }
    // File > New, and the new window once its notice has gone.
    statement::KarvoForm *openNew()
    {
        newFile();
        settle();
        return active();
    }

    StartFolder folder;
    ScriptedChooser chooser;
    ScriptedBoxes boxes;
    std::unique_ptr<KarvoStartup> startup;
};

} // namespace karvo::test
