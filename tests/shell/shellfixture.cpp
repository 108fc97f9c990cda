// The shell test fixture.
#include "tests/shell/shellfixture.h"

#include "tests/support/settle.h"

#include "core/globals.h"
#include "core/settingsstore.h"
#include "shell/kvoerrorwindow.h"
#include "shell/shell.h"
#include "tests/shell/teststatementwindow.h"

#include <iostream>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTest>

namespace karvo::test {

// Puts the one shared shell into a known state before each test and takes it down afterwards, with
// test doubles for statement windows, file chooser, sounds and blocking boxes. SetUp does not
// start the program: a test first writes the files it needs and then calls start(). The helpers
// prepare tables in the private folder, wait for self-closing windows and list what is open.
void ShellFixture::SetUp()
{
    ASSERT_TRUE(folder.isValid());
    globals() = Globals();
    Shell &shell = Shell::instance();
    // Comes before the setters, so it cannot undo the hooks they install.
    shell.reset();
    shell.setStatementFactory([](const QString &path) { return new TestStatementWindow(path); });
    shell.setFileChooser(&chooser);
    // A notice of 3000 ms closes after about 6 ms, the splash of 10000 ms after about 20.
    shell.setIntervalScale(0.002);
    // Keeps the bare file name, so expectations do not depend on the folder.
    shell.setSoundPlayer([this](const QString &file) { sounds.append(QFileInfo(file).fileName()); });
    shell.setBlockingBox([this](const QString &, const QString &text) { blockingBoxes.append(text); });
    // These are static and would carry over from the previous test.
    TestStatementWindow::answers().clear();
    TestStatementWindow::calls().clear();
    TestStatementWindow::questionsAsked = 0;
}

void ShellFixture::TearDown()
{
    closeErrorWindows();
    // Windows closed while the program goes down may ask about changes; the answers are ready so
    // that each is told No.
    TestStatementWindow::answers() = {TestStatementWindow::Answer::No, TestStatementWindow::Answer::No,
                                      TestStatementWindow::Answer::No, TestStatementWindow::Answer::No};
    startup.reset();
    // The shell outlives the fixture, while the hooks from SetUp point into it.
    Shell::instance().reset();
    settle();
    // Objects marked with deleteLater would otherwise linger into the next test, as no event loop
    // is left between them to delete them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

KarvoStartup::Result ShellFixture::start()
{
    startup = std::make_unique<KarvoStartup>(QStringLiteral("1.0.0"));
    const KarvoStartup::Result result = startup->start();
    // A start-up that did not come up says why, so a failure far from here explains itself.
    if (result == KarvoStartup::Result::Fatal)
        std::cerr << "start-up ended: " << startup->fatalText().toStdString() << '\n';
    return result;
}

QString ShellFixture::setting(const QString &key) const { return readCFG(settingsTable(), key); }

void ShellFixture::setSetting(const QString &key, const QString &value) const
{
    // ASSERT needs a function returning void and ends only this one, not the test; the helpers
    // that return a path use EXPECT instead.
    ASSERT_TRUE(writeCFG(settingsTable(), key, value)) << key.toStdString();
}

QString ShellFixture::makeStatement(const QString &name, const QString &caption) const
{
    QDir().mkpath(folder.file(QStringLiteral("Statements")));
    const QString path = folder.file(QStringLiteral("Statements/") + name);
    // An existing table is kept and only its caption rewritten, so a second call can rename a
    // statement without losing its other entries.
    if (!QFileInfo::exists(path)) {
        EXPECT_TRUE(makeCFG(path));
    }
    EXPECT_TRUE(writeCFG(path, QStringLiteral("formcaption"), caption));
    return path;
}

QString ShellFixture::makeTemplate(const QString &caption) const
{
    QDir().mkpath(folder.file(QStringLiteral("Kvoforms")));
    const QString path = folder.file(QStringLiteral("Kvoforms/default.dbf"));
    if (!QFileInfo::exists(path)) {
        EXPECT_TRUE(makeCFG(path));
    }
    EXPECT_TRUE(writeCFG(path, QStringLiteral("formcaption"), caption));
    return path;
}

void ShellFixture::settle()
{
    EXPECT_TRUE(waitForSelfClosingWindows()) << "a notice or the splash did not close by itself";
}

QList<KvoErrorWindow *> ShellFixture::errorWindows()
{
    QList<KvoErrorWindow *> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<KvoErrorWindow *>(w); e && e->isVisible())
            windows.append(e);
    return windows;
}

QList<int> ShellFixture::errorNumbers()
{
    QList<int> numbers;
    for (KvoErrorWindow *w : errorWindows())
        numbers.append(w->theError());
    // The order of top-level widgets is not fixed; sorting lets tests compare with a plain list.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void ShellFixture::closeErrorWindows()
{
    // The loop runs over a list of its own, so closing a window does not disturb it.
    for (KvoErrorWindow *w : errorWindows())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<QMdiSubWindow *> ShellFixture::statementWindows() const { return Shell::instance().statementWindows(); }

QStringList ShellFixture::captions() const
{
    QStringList list;
    for (QMdiSubWindow *w : statementWindows())
        list.append(Shell::caption(w));
    return list;
}

} // namespace karvo::test
