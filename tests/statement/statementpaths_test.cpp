// File-name rules of Save and Save As.
#include "tests/statement/qtprinters.h"
#include "statement/statementpaths.h"

#include "core/globals.h"
#include "core/paths.h"

#include <gtest/gtest.h>

using karvo::statement::StatementPaths;

// The test looks at the last part of the path as a whole, behind either kind of slash and in any
// letter case. So "mydefault.dbf" and "default.dbf.bak", which only contain the name, do not
// count, and neither does "default" without its extension.
TEST(StatementPaths, OnlyAFileNamedDefaultDbfIsTheBlankTemplate)
{
    const struct {
        const char *path;
        bool blank;
    } cases[] = {
        {"/opt/karvo/Kvoforms/default.dbf", true}, {"\\Kvoforms\\DEFAULT.DBF", true}, {"Default.Dbf", true},
        {"/home/a/mydefault.dbf", false},          {"/home/a/default.dbf.bak", false}, {"", false},
        {"/home/a/default", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StatementPaths::isBlankTemplate(QString::fromUtf8(c.path)), c.blank) << c.path;
}

// Blanks are replaced in the file name only, one underscore per blank: the folder "b c" keeps its
// blank and "two  words" gets two underscores. An ending that is already .dbf stays as typed,
// capitals included; another ending is kept and .dbf is added behind it.
TEST(StatementPaths, SaveAsNamesGetTheExtensionAndLoseTheirBlanks)
{
    const struct {
        const char *chosen;
        const char *path;
    } cases[] = {
        {"/home/a/b c/Smith Jones", "/home/a/b c/Smith_Jones.dbf"},
        {"/home/a/smith.DBF", "/home/a/smith.DBF"},
        {"/home/a/two  words.dbf", "/home/a/two__words.dbf"},
        {"\\Statements\\a b", "\\Statements\\a_b.dbf"},
        {"name.txt", "name.txt.dbf"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StatementPaths::saveAsPath(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.path)) << c.chosen;

    EXPECT_EQ(StatementPaths::cancelledSavePath("/home/a/Statements", "Untitled 2"), "/home/a/Statements/Untitled_2.dbf");
    // The folder may come with or without its closing slash, and a caption that already ends in
    // .dbf does not get a second one.
    EXPECT_EQ(StatementPaths::cancelledSavePath("/home/a/Statements/", "smith.dbf"), "/home/a/Statements/smith.dbf");
    // A caption read from a file is only ever a bare name.
    EXPECT_EQ(StatementPaths::cancelledSavePath("/s/", "..\\..\\etc\\x"), "/s/x.dbf");
    EXPECT_EQ(StatementPaths::cancelledSavePath("/s/", "../../etc/x"), "/s/x.dbf");
}

TEST(StatementPaths, TheRememberedFolderIsKeptRelativeToTheStartFolder)
{
    karvo::globals().cwd = "/opt/karvo";
    EXPECT_EQ(StatementPaths::rememberedFolder("/opt/karvo/Statements/a.dbf"), "\\Statements\\");
    EXPECT_EQ(StatementPaths::rememberedFolder("/opt/karvo/a.dbf"), "\\");
    // A folder outside the start folder has no relative form, so it stays absolute with its own
    // slashes.
    EXPECT_EQ(StatementPaths::rememberedFolder("/home/a/b/a.dbf"), "/home/a/b/");
    // The short form must lead back to the same file: "\Statements\" plus "a.dbf" resolves against
    // cwd to the full path.
    EXPECT_EQ(karvo::resolvePath(StatementPaths::rememberedFolder("/opt/karvo/Statements/a.dbf") + "a.dbf"),
              "/opt/karvo/Statements/a.dbf");
}
