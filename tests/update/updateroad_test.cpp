// The whole update against a server on 127.0.0.1: the check, the signed version file, the
// downloads, the signed installer that leaves its marker, the program ended, and the next start
// restoring the saved settings.
#include "tests/update/updatefixture.h"

#include "core/globals.h"
#include "core/settingsstore.h"
#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "framework/objecttree.h"
#include "framework/oxpageframe.h"
#include "shell/filecommands.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"
#include "statement/karvoform.h"
#include "update/oxupdatekvo.h"
#include "update/updatekvo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTest>

using namespace karvo;
using karvo::test::Publication;
using karvo::update::UpdateKvo;

namespace {

// Follows a valid update from the check to the program's next start, and then the ways it can be
// interrupted or watched. Each test publishes the standard update or a shortened one, opens the
// dialog, runs the check, queues the answers for the coming message boxes and starts the apply.
// The answers are used up in the order in which the boxes appear, so each list mirrors the
// sequence of questions. Results are read from the files in the start and temporary folders, from
// the marker the installer leaves, and from the state of the startup and shell objects.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UpdateRoadTest : public karvo::test::UpdateFixture {
protected:
    // A statement window with an unsaved change.
    void openChangedStatement()
    {
        // settle() lets the new window finish opening before the shell is asked for the active
        // one.
        newFile();
        settle();
        QMdiSubWindow *w = Shell::instance().activeWindow();
        ASSERT_TRUE(w);
        auto *form = qobject_cast<statement::KarvoForm *>(w->widget());
        ASSERT_TRUE(form);
        auto *box = qobject_cast<ceditbox *>(ObjectTree::child(form->pageFrame()->page(1), "line6"));
        ASSERT_TRUE(box);
        box->editWidget()->setFocus(Qt::MouseFocusReason);
        // Real key presses are used, so the change is noticed the way it is for a user. The
        // assertion after it makes sure the form counts as changed, without which the test using
        // it would have nothing to be asked about.
        QTest::keyClicks(box->editWidget(), "F-77");
        ASSERT_TRUE(globals().formDirty);
    }
};

TEST_F(UpdateRoadTest, ChecksDownloadsInstallsAndTheNextStartRestoresTheSettings)
{
    // Distinct values that can be recognised later in the saved copy and again after the restart.
    setSetting("currentPrinter", "Office Laser");
    setSetting("line901EnabledCheckbox", "F");
    const QString scripts = folder.file("Inis/scripts.dbf");
    // The table is made anew, so line101 is the only value this test puts in it.
    QFile::remove(scripts);
    ASSERT_TRUE(makeCFG(scripts));
    ASSERT_TRUE(writeCFG(scripts, "line101", "script text"));
    const Publication p = standardUpdate();
    publish(p);

    UpdateKvo *dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Update Karvo");
    EXPECT_EQ(messages(dialog), "Click the \"Check For Update\" button to start");
    EXPECT_FALSE(dialog->applyBtn()->isEnabled());

    checkForUpdate(dialog);
    EXPECT_EQ(messages(dialog), "Update available.  Click 'Apply Update' to begin transfer.");
    EXPECT_TRUE(errorNumbers().isEmpty());
    EXPECT_FALSE(dialog->updateBtn()->isEnabled());
    EXPECT_TRUE(dialog->applyBtn()->isEnabled());
    EXPECT_EQ(dialog->controller()->fileTodownload(), folder.file("Inis/update.dbf"));
    // Compared byte for byte with what the server sent, as the signature covers exactly these
    // bytes.
    EXPECT_EQ(bytesOf(folder.file("Inis/update.dbf")), versionBytes(p));
    EXPECT_TRUE(QFileInfo::exists(folder.file("Inis/KarvoVersionTracking.dbf")));

    boxes.answers = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::Ok};
    applyUpdate(dialog);
    // The list holds the title and only the first line of each text. Comparing the whole list also
    // proves that no third box appeared.
    ASSERT_EQ(boxes.shown, (QStringList{"Karvo Update: WARNING!  Once you begin to apply the update,",
                                        "Karvo Update: Karvo will now close to apply the update file:"}));
    EXPECT_TRUE(errorNumbers().isEmpty());
    // The settings and scripts saved, the files in place byte for byte, the program ended.
    EXPECT_EQ(readCFG(folder.file("Inis/savedsettings.dbf"), "currentPrinter"), "Office Laser");
    EXPECT_EQ(readCFG(folder.file("Inis/savescripts.dbf"), "line101"), "script text");
    EXPECT_EQ(bytesOf(folder.file("Kvoforms/extra.bin")), p.downloads[0].bytes);
    EXPECT_EQ(bytesOf(tempFolder() + "/setup.sh"), p.downloads[1].bytes);
    EXPECT_TRUE(startup->hasEnded());
    EXPECT_FALSE(Shell::instance().endingRefused());
    // The installer is a process of its own and may still be running when applyUpdate() returns,
    // so the marker is awaited for up to 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QFileInfo::exists(marker()); }, 10000));
    // It ran from a private copy, in a folder only its owner may enter.
    const QStringList copies = QDir(tempFolder()).entryList({"karvo-update-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(copies.size(), 1);
    // Qt reports the current user's rights in addition to the owner's. Those User bits are masked
    // out, and what remains must be exactly read, write and enter for the owner, so any right for
    // group or others fails the test.
    EXPECT_EQ(QFileInfo(tempFolder() + "/" + copies.first()).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(bytesOf(tempFolder() + "/" + copies.first() + "/setup.sh"), p.downloads[1].bytes);
    EXPECT_EQ(bytesOf(marker()), "installed\n");

    // The installer replaced the settings table with a fresh one; the next start puts the user's
    // settings back and deletes the leftovers.
    startup.reset();
    Shell::instance().reset();
    // The test's installer only writes the marker, so the effect of a real one is imitated here.
    // Each value differs from the saved one; without a restore the printer would stay empty and
    // the checkbox T.
    setSetting("currentPrinter", "");
    setSetting("line901EnabledCheckbox", "T");
    ASSERT_TRUE(writeCFG(scripts, "line101", "shipped"));
    // Clears what the first run left in memory, so the values checked below cannot be leftovers
    // from it.
    globals() = Globals();
    // Starts as 1.1.0, the version just published, where SetUp() started 1.0.0.
    startup = std::make_unique<KarvoStartup>(QStringLiteral("1.1.0"));
    ASSERT_EQ(startup->start(), KarvoStartup::Result::Running);
    EXPECT_EQ(setting("currentPrinter"), "Office Laser");
    EXPECT_EQ(setting("line901EnabledCheckbox"), "F");
    EXPECT_EQ(globals().autoInterest, "F");
    EXPECT_EQ(readCFG(scripts, "line101"), "script text");
    EXPECT_FALSE(QFileInfo::exists(folder.file("Inis/savedsettings.dbf")));
    EXPECT_FALSE(QFileInfo::exists(folder.file("Inis/savescripts.dbf")));
}

TEST_F(UpdateRoadTest, AChangedStatementIsAskedAboutAndCancelStartsNoInstaller)
{
    publish(standardUpdate());
    openChangedStatement();
    UpdateKvo *dialog = openDialog();
    ASSERT_TRUE(dialog);
    checkForUpdate(dialog);
    ASSERT_TRUE(dialog->applyBtn()->isEnabled());

    // The third answer goes to the question about the changed statement, which comes only after
    // the warning and the closing notice have been accepted.
    boxes.answers = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::Ok, MessageBoxes::Answer::Cancel};
    applyUpdate(dialog);
    settle();
    // value(2) gives an empty string when fewer than three boxes were shown, so the comparison
    // fails instead of reading past the end of the list.
    EXPECT_EQ(boxes.shown.value(2), "Save Changes: The contents of this form have changed.");
    EXPECT_EQ(Shell::instance().statementWindows().size(), 1);
    EXPECT_FALSE(startup->hasEnded());
    EXPECT_EQ(messages(dialog), "Karvo stays open: a statement window was not closed.  The update was not started.");
    EXPECT_FALSE(QFileInfo::exists(marker()));
    // No private copy of the installer is left behind.
    EXPECT_TRUE(QDir(tempFolder()).entryList({"karvo-update-*"}, QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    // The program still ends the usual way afterwards.
    EXPECT_FALSE(Shell::instance().endingRefused());
}

TEST_F(UpdateRoadTest, NothingClosesTheProgramOrTheDialogWhileTheApplyRuns)
{
    publish(standardUpdate());
    UpdateKvo *dialog = openDialog();
    ASSERT_TRUE(dialog);
    checkForUpdate(dialog);
    QList<bool> closed;
    // Called from inside show() before an answer is taken, so the closing attempts happen while
    // the apply is waiting on its first box. Once a result is recorded, later boxes leave the list
    // alone.
    boxes.onShow = [&] {
        if (!closed.isEmpty())
            return;
        closed.append(startup->closeRequested());
        closed.append(dialog->close());
        closed.append(startup->mainWindow()->close());
    };
    // No turns down the warning, so the apply stops there, with Apply Update still enabled for
    // another try.
    boxes.answers = {MessageBoxes::Answer::No};
    applyUpdate(dialog);
    EXPECT_EQ(closed, (QList<bool>{false, false, false}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(startup->hasEnded());
    // Answered No: Apply Update stays on, and now the dialog closes.
    EXPECT_TRUE(dialog->applyBtn()->isEnabled());
    EXPECT_FALSE(dialog->updateBtn()->isEnabled());
    EXPECT_TRUE(dialog->close());
}

TEST_F(UpdateRoadTest, TheDownloadProgressIsPaintedWhileTheFileArrives)
{
    Publication p = standardUpdate();
    // With download as the only action no installer is started and the program does not have to
    // close, so one Yes is all the test queues.
    p.actions = {"download"};
    publish(p);
    QStringList painted;
    struct PaintSpy : QObject {
        QStringList *texts;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // The text is read when the label is about to be painted. A text that was set but
            // replaced before any painting is therefore not recorded.
            if (event->type() == QEvent::Paint)
                texts->append(watched->property("text").toString());
            // False passes the event on, so the label is still painted as usual.
            return false;
        }
    } spy;
    spy.texts = &painted;
    QObject *label = startup->mainWindow()->findChild<QObject *>("statusText");
    ASSERT_TRUE(label);
    label->installEventFilter(&spy);
    UpdateKvo *dialog = openDialog();
    ASSERT_TRUE(dialog);
    checkForUpdate(dialog);
    boxes.answers = {MessageBoxes::Answer::Yes};
    applyUpdate(dialog);
    label->removeEventFilter(&spy);
    EXPECT_TRUE(errorNumbers().isEmpty());
    // One painted progress text is enough, because how many paints happen during the transfer
    // depends on timing.
    EXPECT_TRUE(std::any_of(painted.begin(), painted.end(),
                            [](const QString &t) { return t.startsWith("Downloading File....Byte "); }))
        << painted.join(" | ").toStdString();
}

} // namespace
