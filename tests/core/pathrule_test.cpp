// The path rule: stored Windows-style texts against a real start folder on disk.
#include "core/globals.h"
#include "core/paths.h"

#include "tests/support/startfolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using karvo::resolvePath;

// The rule is about finding real names whose letter case differs from the stored text, so the
// fixture lays out a small tree with mixed case names. The files stay empty, as only their names
// matter.
class PathRule : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The expected paths are compared as plain text, so cwd has to be in its cleaned form from
        // the start.
        cwd = QDir::cleanPath(dir.path());
        for (const char *name : {"Inis/Menu001.dbf", "Inis/karvo.dbf", "Kvoforms/default.dbf"}) {
            const QString path = cwd + QLatin1Char('/') + QLatin1String(name);
            // QFile does not create missing folders, so the parent has to exist before the file is
            // opened.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    QTemporaryDir dir;
    QString cwd;
};

TEST_F(PathRule, ResolvesStoredTexts)
{
    struct Case {
        const char *stored;
        const char *expected; // below cwd unless it begins with '/'
    };
    // The texts cover both slash styles, a drive prefix with and without a slash after it, doubled
    // and trailing separators, and names that are not on disk. For example "c:inis\KARVO.dbf"
    // loses "c:", finds the folder Inis and then the file karvo.dbf, and ends as Inis/karvo.dbf
    // below cwd.
    const Case cases[] = {
        {"\\inis\\Menu001.dbf", "Inis/Menu001.dbf"},
        {"\\INIS\\MENU001.DBF", "Inis/Menu001.dbf"},
        {"Inis/Menu001.dbf", "Inis/Menu001.dbf"},
        {"inis\\menu001.dbf", "Inis/Menu001.dbf"},
        {"C:\\Inis\\karvo.dbf", "Inis/karvo.dbf"},
        {"c:inis\\KARVO.dbf", "Inis/karvo.dbf"},
        {"\\Inis\\\\karvo.dbf", "Inis/karvo.dbf"},
        {"\\kvoforms\\Default.DBF", "Kvoforms/default.dbf"},
        // a bare name is joined with a separator, not glued on
        {"karvo.dbf", "karvo.dbf"},
        // a file about to be created keeps its own spelling; folders found keep theirs
        {"\\INIS\\savedsettings.dbf", "Inis/savedsettings.dbf"},
        {"\\NewFolder\\Inis\\File.dbf", "NewFolder/Inis/File.dbf"},
        {"\\Statements", "Statements"},
        {"\\Inis\\", "Inis"},
        {"", ""},
        {"\\", ""},
        {"/usr/lib", "/usr/lib"},
        {"/no/such/Place.dbf", "/no/such/Place.dbf"},
    };
    for (const Case &c : cases) {
        // An expected text with a leading slash is taken as it stands. The others are joined to
        // cwd and cleaned, so an expected "" becomes cwd itself: an empty stored text and a lone
        // backslash both mean the start folder.
        const QString expected = QLatin1String(c.expected).startsWith(QLatin1Char('/'))
                                     ? QString::fromLatin1(c.expected)
                                     : QDir::cleanPath(cwd + QLatin1Char('/') + QLatin1String(c.expected));
        EXPECT_EQ(resolvePath(QString::fromLatin1(c.stored), cwd), expected) << "stored: " << c.stored;
    }
    // cwd itself followed by a stored text (how callers build paths), and an absolute path
    // that differs from the file only in letter case.
    EXPECT_EQ(resolvePath(cwd + QStringLiteral("\\Inis\\karvo.dbf"), cwd), cwd + QStringLiteral("/Inis/karvo.dbf"));
    // The folder passed here is unrelated on purpose. The result shows that an absolute path is
    // not joined to it, while its letter case is still matched against the disk.
    EXPECT_EQ(resolvePath(cwd + QStringLiteral("/INIS/MENU001.DBF"), QStringLiteral("/elsewhere")),
              cwd + QStringLiteral("/Inis/Menu001.dbf"));
}

TEST_F(PathRule, UsesTheGlobalStartFolder)
{
    // The calls below leave out the folder argument, so the global cwd has to supply it in both
    // directions, from stored text to path and back.
    karvo::globals().cwd = cwd;
    EXPECT_EQ(resolvePath(QStringLiteral("\\inis\\karvo.dbf")), cwd + QStringLiteral("/Inis/karvo.dbf"));
    EXPECT_EQ(karvo::storedFolder(cwd + QStringLiteral("/Statements")), QStringLiteral("\\Statements"));
}

TEST(PathHelpers, TellTheKindOfText)
{
    struct Case {
        const char *text;
        bool absolute;
        bool folderPart;
        bool dbf;
    };
    // A leading backslash or a drive letter gives a folder part but does not make a text absolute;
    // only the leading slash does. The extension is matched without regard to letter case and
    // includes the dot, so "mydbf" has none.
    const Case cases[] = {
        {"/home/agent/a.dbf", true, true, true},
        {"\\Inis\\karvo.DBF", false, true, true},
        {"C:\\Statements\\sale.Dbf", false, true, true},
        {"Untitled", false, false, false},
        {"sale.dbf", false, false, true},
        {"mydbf", false, false, false},
        {"", false, false, false},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(karvo::isAbsolutePath(text), c.absolute) << c.text;
        EXPECT_EQ(karvo::hasFolderPart(text), c.folderPart) << c.text;
        EXPECT_EQ(karvo::hasExtension(text, QStringLiteral(".dbf")), c.dbf) << c.text;
    }
}

TEST(PathHelpers, StoresFoldersBelowTheStartFolderWithALeadingBackslash)
{
    const QString cwd = QStringLiteral("/opt/karvo");
    struct Case {
        const char *folder;
        const char *stored;
    };
    // The start folder is cut off only at a folder boundary: "/opt/karvo-old/Statements" begins
    // with the same ten characters as "/opt/karvo" but lies outside it and stays unchanged.
    // "/opt/karvo/Statements/2026/" loses those ten characters and its last slash, and the rest is
    // written with backslashes. A text already in stored form passes through.
    const Case cases[] = {
        {"/opt/karvo/Statements", "\\Statements"},
        {"/opt/karvo/Statements/2026/", "\\Statements\\2026"},
        {"/opt/karvo", "\\"},
        {"/opt/karvo-old/Statements", "/opt/karvo-old/Statements"},
        {"/home/agent", "/home/agent"},
        {"\\Statements", "\\Statements"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(karvo::storedFolder(QString::fromLatin1(c.folder), cwd), QString::fromLatin1(c.stored)) << c.folder;
}

TEST(StartFolder, IsKarvoHomeOrTheProgramsFolder)
{
    {
        // The inner block ends the life of home before the second half, which checks the start
        // folder without it.
        karvo::test::StartFolder home;
        ASSERT_TRUE(home.isValid());
        EXPECT_EQ(karvo::startFolder(), home.path());
        const karvo::Globals fresh;
        EXPECT_EQ(fresh.cwd, home.path());
        EXPECT_EQ(fresh.fName, home.file(QStringLiteral("Inis/karvo.dbf")));
    }
    // With the variable still set after home is gone, the fallback to the program's folder cannot
    // be observed, so the rest is skipped, not failed.
    if (qEnvironmentVariableIsSet("KARVO_HOME"))
        GTEST_SKIP() << "KARVO_HOME is set outside the test";
    // On Linux this link names the running binary, which gives the expected folder without asking
    // the code under test.
    const QString exe = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    EXPECT_EQ(karvo::startFolder(), QDir::cleanPath(exe));
}

} // namespace
