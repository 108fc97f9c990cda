// Files and folders at the shell: the real file dialog opens in getFName's initial folder and a
// bare name typed there lies in it; start-up restores an update's leftovers under the wait
// window, not on the status line.
#include "tests/shell/shellfixture.h"

#include "core/globals.h"
#include "core/settingsstore.h"
#include "shell/filecommands.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"
#include "shell/waitwindow.h"
#include "tests/shell/teststatementwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

namespace karvo::test {
namespace {

// Answers the next file dialog as the agent does: notes the folder it shows, types a name
// into its file-name box and presses Enter.
class DialogAgent : public QObject {
public:
    explicit DialogAgent(QString typed) : typed_(std::move(typed))
    {
        connect(&poll_, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll_.stop();
            shownFolder = dialog->directory().absolutePath();
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name) {
                dialog->reject();
                return;
            }
            QTest::keyClicks(name, typed_);
            // The name's completion list fills in the background; Enter is for the dialog.
            if (QCompleter *completer = name->completer())
                completer->popup()->hide();
            QTest::keyClick(name, Qt::Key_Return);
        });
        poll_.start(10);
    }
    QString shownFolder;

private:
    QString typed_;
    QTimer poll_;
};

class ShellFilesTest : public ShellFixture {};

TEST_F(ShellFilesTest, FileOpenShowsTheDialogInTheStartFolderAndOpensABareNameTypedThere)
{
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    const QString path = makeStatement(QStringLiteral("t9.dbf"), QStringLiteral("t9.dbf"));
    globals().currStartDir = folder.file(QStringLiteral("Statements"));
    QtFileChooser dialog;
    Shell::instance().setFileChooser(&dialog);
    DialogAgent agent(QStringLiteral("t9.dbf"));
    openFile();
    settle();
    EXPECT_EQ(agent.shownFolder, folder.file(QStringLiteral("Statements")));
    ASSERT_EQ(statementWindows().size(), 1);
    EXPECT_EQ(qobject_cast<TestStatementWindow *>(statementWindows().first()->widget())->path(), path);
    EXPECT_TRUE(errorWindows().isEmpty());
}

TEST(QtFileChooserTest, StartsInTheInitialFolderOrElseTheHomeFolder)
{
    const QString here = QDir::currentPath();
    EXPECT_EQ(QtFileChooser::startFolder(here), here);
    for (const QString &missing : {QString(), QStringLiteral("/no/such/folder/anywhere")})
        EXPECT_EQ(QtFileChooser::startFolder(missing), QDir::homePath()) << qPrintable(missing);
}

// Records the texts of the wait windows that show, and whether any is still up afterwards.
class WaitWindowWatch : public QObject {
public:
    WaitWindowWatch() { qApp->installEventFilter(this); }
    ~WaitWindowWatch() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("waitWindow"))
            if (auto *label = static_cast<QWidget *>(watched)->findChild<QLabel *>())
                shown.append(label->text());
        return false;
    }
};

TEST_F(ShellFilesTest, AnUpdatesLeftoversAreRestoredUnderTheWaitWindow)
{
    const QString saved = folder.file(QStringLiteral("Inis/savedsettings.dbf"));
    ASSERT_TRUE(makeCFG(saved));
    ASSERT_TRUE(writeCFG(saved, QStringLiteral("currentPrinter"), QStringLiteral("Office Laser")));
    const QString scripts = folder.file(QStringLiteral("Inis/savescripts.dbf"));
    ASSERT_TRUE(makeCFG(scripts));
    ASSERT_TRUE(writeCFG(scripts, QStringLiteral("line701"), QStringLiteral("x")));
    setSetting(QStringLiteral("mainmessagetext"), QStringLiteral("Ready"));

    WaitWindowWatch watch;
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    EXPECT_EQ(watch.shown, (QStringList{QStringLiteral("Restoring settings....Please Wait"),
                                        QStringLiteral("Restoring settings....Please Wait")}))
        << "once for the settings, once for the scripts";
    EXPECT_EQ(WaitWindow::current(), nullptr) << "cleared when the restore is done";
    EXPECT_EQ(setting(QStringLiteral("currentPrinter")), QStringLiteral("Office Laser"));
    EXPECT_EQ(mainWindow()->statusText(), QStringLiteral("Ready"));

    // Without leftovers there is no wait window.
    startup.reset();
    WaitWindowWatch quiet;
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    EXPECT_TRUE(quiet.shown.isEmpty());
}

} // namespace
} // namespace karvo::test
