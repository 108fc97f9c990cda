// Files and folders in the running program: File > Open and Save As ask in their start
// folders and a bare name lies there; the program's own tables in Inis/ never open as a
// statement, whether chosen or listed among the recent files.
#include "tests/statement/runningprogram.h"

#include "core/errorlist.h"
#include "core/settingsstore.h"
#include "framework/ccmndbtn.h"
#include "statement/statementfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace karvo::test {
namespace {

class FilesAndFoldersTest : public RunningProgramTest {
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        MainWindow *main = Shell::instance().mainWindow();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }
    QString statementIn(const QString &folderName, const QString &name, const QString &line6)
    {
        QDir().mkpath(folder.file(folderName));
        const QString path = folder.file(folderName + "/" + name);
        EXPECT_TRUE(statement::StatementFile::write(path, name, "000:00:00", {{"line6", line6}}));
        return path;
    }
    static QByteArray digest(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) : QByteArray();
    }
};

TEST_F(FilesAndFoldersTest, OpenAndSaveAsAskInTheirStartFoldersAndABareNameLiesThere)
{
    // The print dialog may have moved the start folder away from the statements' folder.
    globals().currStartDir = folder.file("Elsewhere");
    statementIn("Elsewhere", "t1.dbf", "F-1");
    chooser.answers = {"t1.dbf"};
    press(Qt::Key_O, Qt::ControlModifier);
    settle();
    EXPECT_EQ(chooser.folders, QStringList{folder.file("Elsewhere")});
    statement::KarvoForm *form = active();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->controller()->getField("line6"), "F-1");
    EXPECT_EQ(globals().lastfour.value(0), folder.file("Elsewhere/t1.dbf"));
    EXPECT_TRUE(errorNumbers().isEmpty());

    // A new statement's Save As asks in the folder for new statements.
    press(Qt::Key_N, Qt::ControlModifier);
    settle();
    statement::KarvoForm *fresh = active();
    ASSERT_TRUE(fresh);
    ASSERT_NE(fresh, form);
    typeInto(box(fresh, 1, "line6"), "F-2");
    leave();
    chooser.answers = {"new1.dbf"};
    fresh->barButton("saveAsBtn")->click();
    settle();
    ASSERT_EQ(chooser.folders.size(), 2);
    EXPECT_EQ(QFileInfo(chooser.folders.last()).absoluteFilePath(), QFileInfo(globals().defStartDir).absoluteFilePath());
    EXPECT_EQ(readCFG(folder.file("Statements/new1.dbf"), "line6"), "F-2");
}

TEST_F(FilesAndFoldersTest, TheProgramsOwnTablesNeverOpenAsAStatement)
{
    const QString settings = folder.file("Inis/karvo.dbf");
    const QByteArray settingsBefore = digest(settings);
    ASSERT_FALSE(settingsBefore.isEmpty());
    ASSERT_TRUE(QFile::link(settings, folder.file("Statements/link.dbf")));
    const QString inisAsTyped = folder.path() + "/INIS/KARVO.DBF";
    const QString refused[] = {settings, inisAsTyped, folder.file("Inis/kvoerrors.dbf"), folder.file("Inis/default.dbf"),
                               folder.file("Statements/link.dbf")};
    for (const QString &path : refused) {
        SCOPED_TRACE(qPrintable(path));
        chooser.answers = {path};
        press(Qt::Key_O, Qt::ControlModifier);
        settle();
        EXPECT_EQ(errorNumbers(), QList<int>{errors::PROGRAM_TABLE_NOT_STATEMENT});
        closeErrorWindows();
        EXPECT_EQ(active(), nullptr) << "no statement window opened";
        // Ctrl+S has no statement to save into the table.
        press(Qt::Key_S, Qt::ControlModifier);
        settle(5);
        closeErrorWindows();
    }
    EXPECT_EQ(globals().lastfour, QStringList(4, QString())) << "refused files do not enter the recent list";

    // A recent entry naming one, stored relative or whole, is refused the same way.
    for (const QString &entry : {QStringLiteral("\\Inis\\karvo.dbf"), settings}) {
        SCOPED_TRACE(qPrintable(entry));
        globals().lastfour = {entry, QString(), QString(), QString()};
        reOpenFile(entry);
        settle();
        EXPECT_EQ(errorNumbers(), QList<int>{errors::PROGRAM_TABLE_NOT_STATEMENT});
        closeErrorWindows();
        EXPECT_EQ(active(), nullptr);
    }
    EXPECT_EQ(digest(settings), settingsBefore) << "the settings table is as it was";
    EXPECT_EQ(readCFG(settings, "line6"), "");

    // The blank statement in Kvoforms/ keeps its own rules: it opens, and its Save asks for a name.
    chooser.answers = {folder.file("Kvoforms/default.dbf")};
    press(Qt::Key_O, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(errorNumbers().isEmpty());
    ASSERT_TRUE(active());
}

TEST_F(FilesAndFoldersTest, ARecentEntryStoredRelativeToTheStartFolderOpensItsFile)
{
    statementIn("Statements", "t4.dbf", "F-4");
    const QString entry = QStringLiteral("\\Statements\\t4.dbf");
    globals().lastfour = {entry, QString(), QString(), QString()};
    Shell::instance().menus()->menuFilePop();
    QAction *recent = KarvoMenus::entry(Shell::instance().menus()->filePop(), "1   " + entry);
    ASSERT_TRUE(recent);
    recent->trigger();
    settle();
    EXPECT_TRUE(errorNumbers().isEmpty());
    ASSERT_TRUE(active());
    EXPECT_EQ(active()->controller()->getField("line6"), "F-4");
    EXPECT_EQ(globals().lastfour, (QStringList{entry, QString(), QString(), QString()})) << "the entry stays as stored, once";
}

} // namespace
} // namespace karvo::test
