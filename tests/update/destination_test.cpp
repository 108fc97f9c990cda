// The folder tokens and the destination rules, one path at a time.
#include "tests/update/updatefixture.h"

#include "core/globals.h"
#include "update/updatedestination.h"

#include <QDir>
#include <QFile>

using namespace karvo;
using karvo::update::UpdateDestination;

namespace {

// Checks how an update's target path becomes a file on disk, in two stages: expandFileName turns a
// leading folder token into a real folder, and resolve also decides whether the file may be
// written. The paths are tables of cases run against the folders of the fixture, so a new rule is
// best covered by a new row.
class DestinationTest : public karvo::test::UpdateFixture {};

// A known token matches in any letter case and the backslashes after it become slashes. Text with
// no token, an unknown one or an unclosed brace comes back unchanged, backslashes included.
TEST_F(DestinationTest, ExpandsTheFolderTokens)
{
    const QString cwd = globals().cwd;
    const struct {
        const char *path;
        QString expanded;
    } cases[] = {
        {"{temp}setup.exe", tempFolder() + "/setup.exe"},
        {"{TEMP}\\setup.exe", tempFolder() + "/setup.exe"},
        {"{cwd}\\Inis\\new.dbf", cwd + "/Inis/new.dbf"},
        {"{Desktop}\\notes.txt", desktopFolder() + "/notes.txt"},
        {"plain\\path.txt", "plain\\path.txt"},
        {"{nowhere}\\x.txt", "{nowhere}\\x.txt"},
        {"{temp", "{temp"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UpdateDestination::expandFileName(c.path), c.expanded) << c.path;
}

TEST_F(DestinationTest, AllowsFilesBelowTheTokenFoldersAndRefusesTheRest)
{
    const QString cwd = globals().cwd;
    QDir().mkpath(tempFolder() + "/Sub");
    // The link sits in the temp folder but leads to root_, so "{temp}linked\x.txt" must be refused
    // although its text starts with an allowed token.
    ASSERT_TRUE(QFile::link(root_.path(), tempFolder() + "/linked"));
    const struct {
        const char *path;
        QString allowed; // the file it names; empty when refused
    } cases[] = {
        {"{cwd}\\inis\\NEW.dbf", cwd + "/Inis/NEW.dbf"},           // a folder found in another letter case
        {"{cwd}\\INIS\\ABOUT.DBF", cwd + "/Inis/about.dbf"},       // an existing file is replaced
        {"{temp}sub\\a.txt", tempFolder() + "/Sub/a.txt"},
        {"{temp}missing\\a.txt", tempFolder() + "/missing/a.txt"}, // allowed; the write then fails
        {"{desktop}\\notes.txt", desktopFolder() + "/notes.txt"},
        {"{cwd}\\Inis\\UPDATE.DBF", {}},
        {"{cwd}\\Inis\\savedSettings.dbf", {}},
        {"{cwd}\\inis\\KarvoVersionTracking.dbf", {}},
        {"{cwd}\\karvo", {}},
        {"{cwd}\\libwininet.so", {}},
        {"{cwd}\\KarvoPrintDriver", {}},
        {"{cwd}", {}},
        {"{cwd}\\Inis", {}},
        {"{temp}linked\\x.txt", {}},
        {"{temp}sub\\..\\x.txt", {}},
        {"{temp}bad\x01name", {}},
        {"relative.txt", {}},
        {"{temp", {}},
        {"{home}\\x.txt", {}},
    };
    for (const auto &c : cases) {
        const UpdateDestination::Resolved r = UpdateDestination::resolve(QString::fromLatin1(c.path));
        // An empty expected path stands for a refusal, and the reason given by resolve is printed
        // when the two disagree.
        EXPECT_EQ(r.allowed, !c.allowed.isEmpty()) << c.path << ": " << r.why.toStdString();
        if (r.allowed) {
            EXPECT_EQ(r.path, c.allowed) << c.path;
        }
    }
}

// The same token is allowed in the table above, so the refusal here comes from the desktop setting
// and not from the form of the path.
TEST_F(DestinationTest, AMissingDesktopIsRefused)
{
    setDesktopDir("$HOME/NoDesktopHere");
    EXPECT_FALSE(UpdateDestination::resolve("{desktop}notes.txt").allowed);
}

} // namespace
