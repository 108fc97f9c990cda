// Start-up and the end of the program, on a copied start folder.
#include "tests/shell/shellfixture.h"
#include "tests/shell/teststatementwindow.h"

#include "dbf/tableslots.h"
#include "tests/support/dbfread.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "shell/filecommands.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace karvo::test {
namespace {

using Answer = TestStatementWindow::Answer;

// Hashes the whole file, so two equal results mean the same bytes. A file that can't be opened
// gives an empty array, which differs from a real digest, since SHA-256 is 32 bytes long.
QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Adds nothing to ShellFixture. Its tests prepare settings and files before they call start(),
// because a value set later would miss the start-up reading under test.
class StartupTest : public ShellFixture {};

TEST_F(StartupTest, ReadsPlacementRecentFilesAndFolders)
{
    const QString a = makeStatement(QStringLiteral("a.dbf"), QStringLiteral("a.dbf"));
    const QString c = makeStatement(QStringLiteral("c.dbf"), QStringLiteral("c.dbf"));
    // Four different numbers, so that a mix-up shows: top 70 and left 30 must come out as
    // QPoint(30, 70), width 800 and height 600 as QSize(800, 600).
    setSetting(QStringLiteral("last1Top"), QStringLiteral("70"));
    setSetting(QStringLiteral("last1Left"), QStringLiteral("30"));
    setSetting(QStringLiteral("last1Width"), QStringLiteral("800"));
    setSetting(QStringLiteral("last1Height"), QStringLiteral("600"));
    // Entries 1 and 3 name files that are gone: 2 and 4 move up.
    setSetting(QStringLiteral("lastFour#1"), folder.file(QStringLiteral("gone1.dbf")));
    setSetting(QStringLiteral("lastFour#2"), a);
    setSetting(QStringLiteral("lastFour#3"), folder.file(QStringLiteral("gone3.dbf")));
    setSetting(QStringLiteral("lastFour#4"), c);
    // The leading backslash stands for the start folder here: "\Statements" has to come out as the
    // full path of Statements inside the copied folder, for both currStartDir and defStartDir.
    setSetting(QStringLiteral("currStartDir"), QStringLiteral("\\Statements"));

    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    const Globals &g = globals();
    EXPECT_EQ(mainWindow()->windowTitle(), QStringLiteral("Kvo Uniform Settlement Statement - Build 1.0.0"));
    EXPECT_EQ(mainWindow()->pos(), QPoint(30, 70));
    EXPECT_EQ(mainWindow()->size(), QSize(800, 600));
    // The list keeps its length of four. With entries 1 and 3 gone, a moves from 2 to 1 and c from
    // 4 to 2, and empty strings fill the rest.
    EXPECT_EQ(g.lastfour, (QStringList{a, c, QString(), QString()}));
    EXPECT_EQ(g.currStartDir, folder.file(QStringLiteral("Statements")));
    EXPECT_EQ(g.defStartDir, folder.file(QStringLiteral("Statements")));
    EXPECT_EQ(g.scriptFile, folder.file(QStringLiteral("Inis/scripts.dbf")));
    // Compared with the table's own value instead of a literal, so the test holds whatever text
    // the copied settings carry.
    EXPECT_EQ(g.currReportToPrint, setting(QStringLiteral("currentReportToPrint")));
    EXPECT_EQ(mainWindow()->statusText(), setting(QStringLiteral("mainmessagetext")));
    EXPECT_EQ(g.autoCommission, setting(QStringLiteral("line700EnabledCheckbox")));
    // Global and key go by different names: line702percentage is filled from line701sellerSpinner,
    // just as autoCommission above comes from line700EnabledCheckbox. Renaming one side to match
    // the other would break the pairing.
    EXPECT_EQ(g.line702percentage, setting(QStringLiteral("line701sellerSpinner")));
}

// Both ways of ending write the placement, the recent files and the start folder.
class EndingTest : public ShellFixture, public ::testing::WithParamInterface<bool> {};

// Opens one statement in a moved and resized window, ends the program in the way the parameter
// picks, then reads the settings table to see what was stored.
TEST_P(EndingTest, WritesStateBack)
{
    // True ends through the main window's close box, false through applicationExit(). Both must
    // leave the same settings behind.
    const bool closeBox = GetParam();
    makeTemplate();
    const QString a = makeStatement(QStringLiteral("a.dbf"), QStringLiteral("a.dbf"));
    setSetting(QStringLiteral("currStartDir"), QStringLiteral("\\Statements"));
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    mainWindow()->move(40, 45);
    mainWindow()->resize(900, 650);
    openAForm(a);
    // Pending events are handled before the ending, so that the move, the resize and the newly
    // opened window have taken effect by then.
    settle();
    if (closeBox)
        EXPECT_TRUE(mainWindow()->close());
    else
        applicationExit();
    EXPECT_TRUE(startup->hasEnded());
    EXPECT_EQ(setting(QStringLiteral("lastFour#1")), a);
    EXPECT_EQ(setting(QStringLiteral("lastFour#2")), QString());
    // Stored as "\Statements" before the start, the folder is written back as the full path it was
    // resolved to.
    EXPECT_EQ(setting(QStringLiteral("currStartDir")), folder.file(QStringLiteral("Statements")));
    EXPECT_EQ(setting(QStringLiteral("last1Left")), QStringLiteral("40"));
    EXPECT_EQ(setting(QStringLiteral("last1Top")), QStringLiteral("45"));
    EXPECT_EQ(setting(QStringLiteral("last1Width")), QStringLiteral("900"));
    EXPECT_EQ(setting(QStringLiteral("last1Height")), QStringLiteral("650"));
    // 0 is the state of a normal window; the maximised tests below use 2 for the same key.
    EXPECT_EQ(setting(QStringLiteral("lastScreenState")), QStringLiteral("0"));
    // Numbers are stored ten wide, right-aligned, as an independent reader sees them.
    const QJsonObject dump = dbfreadDump(settingsTable());
    // Stays empty when no record has the key, and both checks below then fail. The key is trimmed
    // for the comparison but the data is not, because its padding is what is being tested.
    QString raw;
    for (const QJsonValue &r : dump.value(QStringLiteral("records")).toArray())
        if (r.toObject().value(QStringLiteral("theKey")).toString().trimmed() == QLatin1String("last1Width"))
            raw = r.toObject().value(QStringLiteral("theData")).toString();
    // Trimming leaves just the three digits. With the seven blanks the next check asks for, that
    // makes 7 + 3 = 10 characters.
    EXPECT_EQ(raw.trimmed().size(), 3);
    EXPECT_TRUE(raw.startsWith(QStringLiteral("       900")));
}

// Runs every TEST_P of EndingTest once with each value, including the one defined further down, so
// a new ending test gets both ways without another line here.
INSTANTIATE_TEST_SUITE_P(ExitAndCloseBox, EndingTest, ::testing::Values(false, true));

// The size of a maximised window must not replace the stored one, or the next normal start would
// lose the size the user had chosen. The state is stored as 2 while 640 by 480 stays.
TEST_F(StartupTest, MaximisedExitKeepsNormalPlacement)
{
    setSetting(QStringLiteral("last1Width"), QStringLiteral("640"));
    setSetting(QStringLiteral("last1Height"), QStringLiteral("480"));
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    mainWindow()->showMaximized();
    applicationExit();
    EXPECT_EQ(setting(QStringLiteral("lastScreenState")), QStringLiteral("2"));
    EXPECT_EQ(setting(QStringLiteral("last1Width")), QStringLiteral("640"));
    EXPECT_EQ(setting(QStringLiteral("last1Height")), QStringLiteral("480"));
}

TEST_F(StartupTest, StoredStateOpensMaximised)
{
    // Nine blanks and a digit, the ten-wide form in which numbers are stored. Start-up has to read
    // it as 2 despite the padding.
    setSetting(QStringLiteral("lastScreenState"), QStringLiteral("         2"));
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    EXPECT_TRUE(mainWindow()->isMaximized());
    EXPECT_EQ(globals().screenstate, 2);
}

TEST_F(StartupTest, ZeroSizeGivesTheFirstPlacementSize)
{
    setSetting(QStringLiteral("last1Width"), QStringLiteral("0"));
    // An empty value counts as zero, so width "0" and an empty height both lead to the default of
    // 1024 by 768.
    setSetting(QStringLiteral("last1Height"), QString());
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    EXPECT_EQ(mainWindow()->size(), QSize(1024, 768));
}

// With a changed statement open, ending asks; Cancel keeps the program and the window.
TEST_P(EndingTest, ChangedWindowAsksAndCancelKeepsEverything)
{
    const bool closeBox = GetParam();
    makeTemplate();
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    // No recent file is opened in this test, so the entry must still read the same after the
    // refused ending.
    const QString before = setting(QStringLiteral("lastFour#1"));
    newFile();
    ASSERT_EQ(statementWindows().size(), 1);
    auto *window = qobject_cast<TestStatementWindow *>(statementWindows().first()->widget());
    // Without the changed mark mayClose() returns true straight away, and the program would end
    // with no question asked.
    window->setDirty(true);
    TestStatementWindow::answers() = {Answer::Cancel};
    // Both calls report whether the ending went through: close() returns false when the close
    // event is ignored, and exitProgram() gives its own answer.
    const bool ended = closeBox ? mainWindow()->close() : startup->exitProgram();
    EXPECT_FALSE(ended);
    EXPECT_FALSE(startup->hasEnded());
    EXPECT_EQ(TestStatementWindow::questionsAsked, 1);
    EXPECT_EQ(statementWindows().size(), 1);
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(setting(QStringLiteral("lastFour#1")), before);

    // Asked again, No lets everything end.
    TestStatementWindow::answers() = {Answer::No};
    // The first attempt used up its queued answer, so No had to be queued anew; an empty queue
    // would count as Cancel and keep the program open again.
    EXPECT_TRUE(closeBox ? mainWindow()->close() : startup->exitProgram());
    EXPECT_TRUE(startup->hasEnded());
    EXPECT_TRUE(statementWindows().isEmpty());
}

// A missing table is no error, unlike the damaged one in the next test: start-up runs on built-in
// defaults, and the text globals stay empty.
TEST_F(StartupTest, MissingSettingsTableStartsWithDefaultsAndWritesNothing)
{
    QFile::remove(settingsTable());
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    EXPECT_EQ(mainWindow()->size(), QSize(1024, 768));
    EXPECT_EQ(mainWindow()->pos(), QPoint(0, 0));
    EXPECT_EQ(globals().lastfour, (QStringList{QString(), QString(), QString(), QString()}));
    EXPECT_EQ(globals().currStartDir, QString());
    EXPECT_EQ(globals().autoCommission, QString());
    applicationExit();
    // Looked at after the ending, because that is when state is normally written back. Without a
    // table at the start, none may be created.
    EXPECT_FALSE(QFileInfo::exists(settingsTable()));
}

TEST_F(StartupTest, DamagedSettingsTableIsFatalAndLeftAsItWas)
{
    QFile f(settingsTable());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("this is no table at all\r\n");
    f.close();
    // Taken after the damage and before the start, so it covers what start-up, closing and
    // destruction might each do to the file.
    const QByteArray before = digest(settingsTable());
    EXPECT_EQ(start(), KarvoStartup::Result::Fatal);
    EXPECT_TRUE(startup->isFatal());
    EXPECT_TRUE(mainWindow()->fatalText().startsWith(QStringLiteral("Fatal Start-Up Error - Call Support\n\n\nError Number : ")));
    EXPECT_TRUE(mainWindow()->fatalText().contains(QStringLiteral("\nProgram      : MAIN")));
    // No shutdown work after a fatal start.
    mainWindow()->close();
    // Destroys the start-up object before the file is compared, so that anything its destructor
    // might write is caught as well.
    startup.reset();
    EXPECT_EQ(digest(settingsTable()), before);
}

// A leftover savedsettings.dbf is merged key by key into the settings table and then removed. Each
// key below stands for one case: in both tables, in the leftover with a padded value, in the
// settings alone, and unknown to the settings.
TEST_F(StartupTest, SavedSettingsAreCopiedOnlyForKeysTheyHold)
{
    setSetting(QStringLiteral("currentPrinter"), QStringLiteral("Office Laser"));
    setSetting(QStringLiteral("line901EnabledCheckbox"), QStringLiteral("F"));
    const QString saved = folder.file(QStringLiteral("Inis/savedsettings.dbf"));
    ASSERT_TRUE(makeCFG(saved));
    ASSERT_TRUE(writeCFG(saved, QStringLiteral("line901EnabledCheckbox"), QStringLiteral("T")));
    ASSERT_TRUE(writeCFG(saved, QStringLiteral("currentPaperSize"), QStringLiteral("         1")));
    ASSERT_TRUE(writeCFG(saved, QStringLiteral("notInTheList"), QStringLiteral("x")));

    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    EXPECT_FALSE(QFileInfo::exists(saved));
    EXPECT_EQ(setting(QStringLiteral("line901EnabledCheckbox")), QStringLiteral("T"));
    // The settings held "F" before the start, so "T" here shows that the merge comes before the
    // globals are read. Read in the other order, the old value would last for the whole run.
    EXPECT_EQ(globals().autoInterest, QStringLiteral("T"));
    EXPECT_EQ(setting(QStringLiteral("currentPaperSize")), QStringLiteral("1"));
    // Not in the leftover: kept as it was.
    EXPECT_EQ(setting(QStringLiteral("currentPrinter")), QStringLiteral("Office Laser"));
    EXPECT_EQ(setting(QStringLiteral("notInTheList")), QString());
}

TEST_F(StartupTest, SavedScriptsReplaceTheScriptTable)
{
    const QString scripts = folder.file(QStringLiteral("Inis/scripts.dbf"));
    // Clears away the script table that came with the copied folder, so that makeCFG() begins a
    // new one holding just the key "old".
    QFile::remove(scripts);
    ASSERT_TRUE(makeCFG(scripts));
    ASSERT_TRUE(writeCFG(scripts, QStringLiteral("old"), QStringLiteral("1")));
    const QString saved = folder.file(QStringLiteral("Inis/savescripts.dbf"));
    ASSERT_TRUE(makeCFG(saved));
    ASSERT_TRUE(writeCFG(saved, QStringLiteral("new"), QStringLiteral("2")));

    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    EXPECT_FALSE(QFileInfo::exists(saved));
    EXPECT_EQ(readCFG(scripts, QStringLiteral("new")), QStringLiteral("2"));
    // The table is replaced as a whole and not merged: "old" was missing from the saved scripts,
    // so it has to be gone. Saved settings are treated differently, key by key.
    EXPECT_EQ(readCFG(scripts, QStringLiteral("old")), QString());
}

TEST_F(StartupTest, NoTableSlotForSavedScriptsEndsWithError16)
{
    const QString saved = folder.file(QStringLiteral("Inis/savescripts.dbf"));
    ASSERT_TRUE(makeCFG(saved));
    const int limit = dbf::TableSlots::slotLimit();
    // With no slot left, start-up can't open the saved scripts. They were created above, while
    // slots could still be had.
    dbf::TableSlots::setSlotLimit(0);
    const KarvoStartup::Result result = start();
    // The limit is shared by the whole test program, so it is put back before the first check; a
    // failing ASSERT would otherwise return early and leave later tests without slots.
    dbf::TableSlots::setSlotLimit(limit);
    EXPECT_EQ(result, KarvoStartup::Result::Ended);
    ASSERT_EQ(blockingBoxes.size(), 1);
    EXPECT_TRUE(blockingBoxes.first().startsWith(QStringLiteral("Error 16")));
    // The saved scripts must survive the failed start, as they have not been taken over yet.
    EXPECT_TRUE(QFileInfo::exists(saved));
}

// One row of the table below: which of the two programs exist, and which path start-up must settle
// on. The name becomes part of the test's name, so it has to be unique and free of blanks.
struct DriverCase {
    const char *name;
    bool storedExists;
    bool besideExists;
    const char *expected; // "stored", "beside" or the literal
};

class PrintDriverTest : public ShellFixture, public ::testing::WithParamInterface<DriverCase> {};

TEST_P(PrintDriverTest, SettlesThePath)
{
    const DriverCase &c = GetParam();
    const QString beside = folder.file(QStringLiteral("KarvoPrintDriver"));
    const QString stored = folder.file(QStringLiteral("tools/mydriver"));
    // Removes any driver that came with the copied folder, so that besideExists alone decides
    // whether one is there.
    QFile::remove(beside);
    // Writes a small script and marks it executable, creating its folder first. ASSERT_TRUE inside
    // returns from the lambda alone, so the test body goes on after a failure here.
    auto makeProgram = [](const QString &path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    };
    if (c.storedExists)
        makeProgram(stored);
    if (c.besideExists)
        makeProgram(beside);
    setSetting(QStringLiteral("currentPrintDriver"), stored);
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    // The table can't hold real paths, since the folder is known only at run time. "stored" and
    // "beside" are turned into paths here; other text, such as "{Not Found}", is taken literally.
    const QString expected = QString::fromLatin1(c.expected) == QLatin1String("stored") ? stored
        : QString::fromLatin1(c.expected) == QLatin1String("beside")                    ? beside
                                                                                        : QString::fromLatin1(c.expected);
    EXPECT_EQ(globals().currentPrintDriver, expected);
    // Only a path that had to be settled is written back.
    EXPECT_EQ(setting(QStringLiteral("currentPrintDriver")), c.storedExists ? stored : expected);
}

// The first row has both programs present, which shows that the stored path wins over the one
// beside the program. The lambda names the runs after their rows, as in
// SettlesThePath/StoredExists.
INSTANTIATE_TEST_SUITE_P(Rules, PrintDriverTest,
                         ::testing::Values(DriverCase{"StoredExists", true, true, "stored"},
                                           DriverCase{"FallsBackBeside", false, true, "beside"},
                                           DriverCase{"NeitherExists", false, false, "{Not Found}"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace karvo::test
