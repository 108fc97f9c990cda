// Save, Save As and the close questions of a statement window, with scripted answers.
#include "tests/statement/qtprinters.h"
#include "statement/statementsaver.h"
#include "statement/filefingerprint.h"

#include "framework/messageboxes.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "tests/support/scriptedboxes.h"
#include "tests/support/startfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

using karvo::MessageBoxes;
using karvo::statement::StatementSaver;

namespace {

using karvo::test::ScriptedBoxes;

// Plays the window's side of the saver: a test sets the fields, calls the saver, then reads back
// the caption, the dirty flag and the recorded calls. The saver reaches them only through the Host
// methods, so what the fields hold afterwards is what it did to the window.
class FakeWindow : public StatementSaver::Host {
public:
    QString caption() const override { return caption_; }
    void setCaption(const QString &caption) override { caption_ = caption; }
    QString clockValue() const override { return "000:01:00"; }
    // The one stored value. The fixture's price() reads the same key back from the saved file, so
    // changing this field between two saves shows whether the second reached the disk.
    QList<std::pair<QString, QString>> storedValues() const override { return {{"line101", price}}; }
    bool isDirty() const override { return dirty; }
    void setDirty(bool d) override { dirty = d; }
    // A cancelled dialog hands back the folder it was opened in instead of a file path, and the
    // saver has to tell the two apart. The folder is recorded on both outcomes, so the length of
    // dialogFolders is the number of times the dialog was opened.
    QString getFName(const QString &startFolder) override
    {
        dialogFolders.append(startFolder);
        return chosen.isEmpty() ? startFolder : chosen;
    }
    void savingAs(const QString &path) override { notices.append(path); }

    QString caption_ = "Untitled";
    QString price = "1000";
    bool dirty = true;
    QString chosen; // empty: the dialog is cancelled
    QStringList dialogFolders, notices;
};

// Gives each test a start folder and a saver of its own, opened on the blank template as a new
// statement is. The template's bytes are compared after each test, so a save that reached the
// template fails whichever test caused it.
class StatementSaverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        karvo::globals().cwd = folder.path();
        // This is the folder in which the dialog of a new statement is expected to open.
        karvo::globals().defStartDir = folder.file("Statements");
        karvo::globals().formDirty = true;
        QDir().mkpath(folder.file("Statements"));
        MessageBoxes::install(&boxes);
        templateBytes = bytes(folder.file("Kvoforms/default.dbf"));
        // With the template as the opened file, the first Save has no file of its own to write to
        // and must ask for a name.
        saver.setOpenedPath(folder.file("Kvoforms/default.dbf"));
    }
    void TearDown() override
    {
        // The installed pointer leads to a member of this fixture, so it is taken back before the
        // member is destroyed.
        MessageBoxes::install(nullptr);
        EXPECT_EQ(bytes(folder.file("Kvoforms/default.dbf")), templateBytes) << "the template is never written";
    }

    // A file that cannot be opened gives empty bytes, the same as an empty file.
    static QByteArray bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Hidden files are listed too, so a dot file left behind by a save would break the exact lists
    // the tests compare with.
    QStringList statements() const { return QDir(folder.file("Statements")).entryList(QDir::Files | QDir::Hidden); }
    QString price(const QString &name) const { return karvo::readCFG(folder.file("Statements/" + name), "line101"); }

    karvo::test::StartFolder folder;
    ScriptedBoxes boxes;
    FakeWindow window;
    // Holds a pointer to the window and is therefore declared after it: members are destroyed in
    // reverse order, so the window outlives the saver.
    StatementSaver saver{&window};
    QByteArray templateBytes;
};

TEST_F(StatementSaverTest, SaveOfANewStatementAsksForANameInTheDefaultFolder)
{
    window.chosen = folder.file("Statements/Smith Jones");
    saver.saveBtnClick(false);
    EXPECT_EQ(window.dialogFolders, QStringList{folder.file("Statements")});
    EXPECT_EQ(statements(), QStringList{"Smith_Jones.dbf"});
    EXPECT_EQ(price("Smith_Jones.dbf"), "1000");
    EXPECT_EQ(karvo::readCFG(folder.file("Statements/Smith_Jones.dbf"), "formcaption"), "Smith_Jones.dbf");
    EXPECT_EQ(window.caption_, "Smith_Jones.dbf");
    EXPECT_EQ(window.notices, QStringList{folder.file("Statements/Smith_Jones.dbf")});
    EXPECT_FALSE(window.dirty);
    EXPECT_FALSE(karvo::globals().formDirty);
    EXPECT_TRUE(boxes.shown.isEmpty());

    // Later saves go to that file without a question.
    window.dirty = true;
    window.price = "2000";
    saver.saveBtnClick(false);
    // Both counts are still those of the first save: no second dialog and no second notice,
    // although the new price is in the file.
    EXPECT_EQ(window.dialogFolders.size(), 1);
    EXPECT_EQ(price("Smith_Jones.dbf"), "2000");
    EXPECT_EQ(window.notices.size(), 1);
}

// Save stops at a clean dirty flag before any dialog opens. Save As does not look at the flag, so
// the file is written while dirty is still false.
TEST_F(StatementSaverTest, SaveOfAnUnchangedStatementDoesNothingAndSaveAsWritesAnyway)
{
    window.dirty = false;
    saver.saveBtnClick(false);
    EXPECT_TRUE(window.dialogFolders.isEmpty());
    window.chosen = folder.file("Statements/a.dbf");
    saver.saveAsBtnClick(true);
    EXPECT_EQ(statements(), QStringList{"a.dbf"});
}

// The field chosen stays empty here, so the dialog returns its start folder and the saver asks
// whether to go on. Yes saves in that folder under the caption, made into a file name: "Untitled
// 2" becomes Untitled_2.dbf.
TEST_F(StatementSaverTest, ACancelledDialogWritesUnderTheCaptionWhenTheUserGoesOn)
{
    window.caption_ = "Untitled 2";
    boxes.answers = {MessageBoxes::Answer::Yes};
    saver.saveAsBtnClick(true);
    EXPECT_EQ(statements(), QStringList{"Untitled_2.dbf"});
    EXPECT_FALSE(window.dirty);

    // Answering No writes nothing and leaves the statement changed.
    window.dirty = true;
    window.caption_ = "Other";
    // No answers the question whether to go on; Ok closes the failure box that follows it.
    boxes.answers = {MessageBoxes::Answer::No, MessageBoxes::Answer::Ok};
    saver.saveAsBtnClick(true);
    EXPECT_EQ(statements(), QStringList{"Untitled_2.dbf"});
    EXPECT_TRUE(window.dirty);
    EXPECT_TRUE(boxes.shown.last().startsWith("Save As File: A failure or error"));
}

TEST_F(StatementSaverTest, DecliningToOverwriteIsACancelledSave)
{
    // The file has to exist beforehand, or there would be no overwrite question to decline.
    ASSERT_TRUE(karvo::makeCFG(folder.file("Statements/old.dbf")));
    const QByteArray before = bytes(folder.file("Statements/old.dbf"));
    window.chosen = folder.file("Statements/old.dbf");
    boxes.answers = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::No}; // save changes? overwrite?
    EXPECT_FALSE(saver.exitBtnClick(true)) << "the window stays open";
    EXPECT_EQ(bytes(folder.file("Statements/old.dbf")), before);
    EXPECT_TRUE(window.dirty);
    // Caption and notices are untouched, so neither may be changed before the overwrite has been
    // agreed to.
    EXPECT_EQ(window.caption_, "Untitled");
    EXPECT_TRUE(window.notices.isEmpty());

    // Overwriting writes it.
    boxes.answers = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::Yes};
    // The declined save left the statement dirty, so the same two questions come again without any
    // resetting.
    EXPECT_TRUE(saver.exitBtnClick(true));
    EXPECT_EQ(price("old.dbf"), "1000");
}

// Closing and saving are separate results: after No the window closes although the statement is
// still dirty. No row chooses a file, so the Yes row runs into a cancelled dialog and its second
// answer decides.
TEST_F(StatementSaverTest, TheCloseQuestionsDecideWhetherTheWindowCloses)
{
    const struct {
        const char *what;
        bool dirty;
        QList<MessageBoxes::Answer> answers;
        bool closes;
        bool stillDirty;
    } cases[] = {
        {"unchanged: no question", false, {}, true, false},
        {"No: nothing saved", true, {MessageBoxes::Answer::No}, true, true},
        {"Cancel keeps it open", true, {MessageBoxes::Answer::Cancel}, false, true},
        {"Yes, cancelled dialog, No keeps it open", true,
         {MessageBoxes::Answer::Yes, MessageBoxes::Answer::No}, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one window and one saver, so the flag, the answers and the shown boxes
        // are set afresh for each.
        window.dirty = c.dirty;
        boxes.answers = c.answers;
        boxes.shown.clear();
        EXPECT_EQ(saver.exitBtnClick(true), c.closes);
        EXPECT_EQ(window.dirty, c.stillDirty);
        // Answers are used up as boxes appear; one left over would mean that an expected question
        // was not asked.
        EXPECT_TRUE(boxes.answers.isEmpty()) << "every question was asked";
        EXPECT_TRUE(statements().isEmpty());
    }
}

TEST_F(StatementSaverTest, AFailedSaveAlwaysSaysSoAndLeavesTheStatementChanged)
{
    ASSERT_TRUE(QFile::remove(folder.file("Inis/default.dbf"))); // no new file can be made
    // This path is not the template, so Save goes straight to it without a dialog. The file does
    // not exist and would have to be made, which is the step that fails.
    saver.setOpenedPath(folder.file("Statements/gone.dbf"));
    boxes.answers = {MessageBoxes::Answer::Ok};
    saver.saveBtnClick(false);
    EXPECT_EQ(boxes.shown, QStringList{"Save File: A failure or error occured while saving this"});
    EXPECT_TRUE(window.dirty);

    // Closing asks whether to close anyway: No keeps the window, Yes closes it.
    boxes.shown.clear();
    // The first answer agrees to save the changes; the second answers the failure box, which on
    // closing is a question and not just a notice.
    boxes.answers = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::No};
    // The second argument becomes the title of the failure box, as the next check shows.
    EXPECT_FALSE(saver.exitBtnClick(true, "Unload"));
    EXPECT_EQ(boxes.shown.last(), "Unload: A failure or error occured while saving this");
    boxes.answers = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::Yes};
    EXPECT_TRUE(saver.exitBtnClick(true));

    // A failed Save As names nothing.
    window.chosen = folder.file("Statements/new.dbf");
    boxes.answers = {MessageBoxes::Answer::Ok};
    saver.saveAsBtnClick(false);
    EXPECT_EQ(window.caption_, "Untitled");
    EXPECT_TRUE(window.notices.isEmpty());
    EXPECT_TRUE(statements().isEmpty());
}

// The refusal goes by the whole file name in any letter case: DEFAULT.DBF is turned down, while
// mydefault.dbf is saved like another name.
TEST_F(StatementSaverTest, TheTemplateNameIsRefusedAndOtherNamesEndingInItAreNot)
{
    window.chosen = folder.file("Statements/DEFAULT.DBF");
    boxes.answers = {MessageBoxes::Answer::Ok, MessageBoxes::Answer::Ok};
    saver.saveAsBtnClick(false);
    EXPECT_EQ(boxes.shown.first(), "Save As File: You cannot write to the Default form.");
    EXPECT_TRUE(statements().isEmpty());
    EXPECT_TRUE(window.dirty);

    window.chosen = folder.file("Statements/mydefault.dbf");
    saver.saveAsBtnClick(false);
    EXPECT_EQ(statements(), QStringList{"mydefault.dbf"});
    // Opened again, such a file is saved in place.
    saver.setOpenedPath(folder.file("Statements/mydefault.dbf"));
    // The Save As before this cleared the flag, and Save does nothing for a clean statement, so it
    // has to be set again.
    window.dirty = true;
    window.price = "5";
    // Emptied so that the next check speaks of this save alone and not of the two dialogs before
    // it.
    window.dialogFolders.clear();
    saver.saveBtnClick(false);
    EXPECT_TRUE(window.dialogFolders.isEmpty());
    EXPECT_EQ(price("mydefault.dbf"), "5");
}

TEST_F(StatementSaverTest, SaveAsNeverWritesIntoTheProgramsOwnTables)
{
    const QByteArray settings = bytes(folder.file("Inis/karvo.dbf"));
    const QStringList inisBefore = QDir(folder.file("Inis")).entryList(QDir::Files);
    // Over a settings table, as a new name beside them, and through another spelling of the folder.
    for (const char *name : {"Inis/karvo.dbf", "Inis/mine.dbf", "INIS/other.dbf"}) {
        SCOPED_TRACE(name);
        boxes.shown.clear();
        window.chosen = folder.file(name);
        boxes.answers = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::Ok, MessageBoxes::Answer::Ok};
        saver.saveAsBtnClick(false);
        ASSERT_FALSE(boxes.shown.isEmpty());
        // The refusal is the first box even for karvo.dbf, which exists: the folder is checked
        // before any overwrite question is put.
        EXPECT_EQ(boxes.shown.first(), "Save As File: Karvo keeps its own tables in its Inis folder.");
        EXPECT_TRUE(window.dirty);
        EXPECT_EQ(window.caption_, "Untitled");
    }
    // The bytes show that the existing table was not overwritten; the listing below shows that no
    // new file was added beside it.
    EXPECT_EQ(bytes(folder.file("Inis/karvo.dbf")), settings);
    EXPECT_EQ(QDir(folder.file("Inis")).entryList(QDir::Files), inisBefore);
}

// What a window remembers of its file tells every rewrite apart from none, even one of the same
// length within the same clock tick (the time is put back to the one remembered).
TEST(FileFingerprintTest, EveryChangeOfTheBytesShowsAndARewriteOfTheSameBytesDoesNot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("one.dbf");
    // 19 characters repeated 4000 times make 76000 bytes, so the changed middle byte lies far from
    // both ends and a look at only the start or end of the file would miss it.
    const QByteArray original = QByteArray("line101   100000.00").repeated(4000);
    using karvo::statement::FileFingerprint;
    // Rewrites the file and then puts its access and modification times back, so that for content
    // of equal length neither size nor modification time gives the change away. The status change
    // time cannot be set this way and does move, yet the row with the same bytes must still
    // compare equal.
    const auto writeKeepingTime = [&](const QByteArray &bytes, const struct stat &before) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
        // Closed before the times are set, because buffered bytes written out later would move the
        // modification time again.
        file.close();
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    };
    struct Case {
        const char *what;
        QByteArray bytes;
        bool same;
    };
    QByteArray oneByte = original;
    // Index 38000 is the first character of a repeat, an "l", so the 9 really changes it.
    oneByte[oneByte.size() / 2] = '9';
    QByteArray swapped = original;
    // Exchanges the "1" and the "0" that begin 100000.00. Length and the sum of the bytes stay the
    // same, so only a fingerprint that heeds their order notices.
    std::swap(swapped[10], swapped[11]);
    const Case cases[] = {
        {"the same bytes", original, true},
        {"one byte in the middle", oneByte, false},
        {"two bytes swapped", swapped, false},
        {"the last byte gone", original.chopped(1), false},
        {"nothing left", QByteArray(), false},
    };
    // Each row starts from the original again, remembers that state and only then writes its own
    // bytes over it, so no row depends on the one before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(original), original.size());
        file.close();
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
        const FileFingerprint remembered = FileFingerprint::of(path);
        ASSERT_TRUE(remembered.exists);
        writeKeepingTime(c.bytes, before);
        EXPECT_EQ(FileFingerprint::of(path) == remembered, c.same);
    }
    QFile::remove(path);
    EXPECT_FALSE(FileFingerprint::of(path).exists);
    EXPECT_FALSE(FileFingerprint::of(folder.path()).exists); // a folder is no statement
}

} // namespace
