// The update check: normalised versions, the guide's entries against the program's version, and
// which version file the check fetches.
#include "tests/update/updatefixture.h"

#include "core/globals.h"
#include "framework/ccmndbtn.h"
#include "tests/update/testsigner.h"
#include "update/oxupdatekvo.h"
#include "update/updatekvo.h"

#include <QStringList>

using namespace karvo;
using karvo::test::TestHttpServer;
using karvo::update::oxupdatekvo;
using karvo::update::UpdateKvo;

namespace {

// Tests how versions are normalised into comparable text and how the check uses them to choose an
// entry from the update guide. Each guide case serves a guide and one signed version file per
// entry from the test server, then runs the check in a real dialog. The outcome is judged by the
// message, the version file requested and the state of the buttons.
TEST(VersionMassage, MakesThreePartsOfThreeCharacters)
{
    // Each part is padded with zeros on the left or cut to its last three characters, so 1234
    // becomes 234. With fewer than three parts the last one given goes to the end: "1.2" becomes
    // 001.000.002. Everything after the second dot is the third part, so "3.4" already has three
    // characters and stays.
    const struct {
        const char *version, *normalised;
    } cases[] = {
        {"1.2.3", "001.002.003"}, {"10.0.12", "010.000.012"}, {"7", "000.000.007"},   {"", "000.000.000"},
        {"1.2.1234", "001.002.234"}, {"1.2", "001.000.002"}, {"a.b.c", "00a.00b.00c"}, {"  1.10.0 ", "001.010.000"},
        {"1.2.3.4", "001.002.3.4"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(oxupdatekvo::versionMassage(c.version), c.normalised) << c.version;
    // Compared as texts: 1.10.0 above 1.9.0, 1.2 below 1.0.5.
    EXPECT_GT(oxupdatekvo::versionMassage("1.10.0"), oxupdatekvo::versionMassage("1.9.0"));
    // 001.000.002 sorts before 001.000.005.
    EXPECT_LT(oxupdatekvo::versionMassage("1.2"), oxupdatekvo::versionMassage("1.0.5"));
}

// One guide and the outcome expected from it. Entries are counted from 1, which leaves 0 free to
// mean that no version file is fetched.
struct GuideCase {
    const char *name;
    const char *program;     // the program's version
    QStringList entries;     // the guide's versions, in order
    const char *numupdates;  // nullptr: the number of entries; "<none>": no such key
    int fetched;             // the entry whose version file is fetched, 0 for none
    const char *message;
};

// GoogleTest finds this by its name and prints the case's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const GuideCase &c, std::ostream *os) { *os << c.name; }

class GuideTest : public karvo::test::UpdateFixture, public ::testing::WithParamInterface<GuideCase> {};

// The messages are compared whole, so the double spaces between sentences matter.
const char *const available = "Update available.  Click 'Apply Update' to begin transfer.";
const char *const noUpdate = "No update needed.  You have the current version.";
const char *const empty = "Update Guide File Empty.  Cannot continue.";

TEST_P(GuideTest, ComparesTheEntriesWithTheProgramsVersion)
{
    const GuideCase &c = GetParam();
    // Set before the dialog is opened, so that the check compares against the version of this
    // case.
    globals().verString = QString::fromLatin1(c.program);
    QList<QPair<QString, QString>> guide;
    if (!c.numupdates)
        guide.append({QStringLiteral("numupdates"), QString::number(c.entries.size())});
    else if (QLatin1String(c.numupdates) != QLatin1String("<none>"))
        guide.append({QStringLiteral("numupdates"), QString::fromLatin1(c.numupdates)});
    for (qsizetype i = 0; i < c.entries.size(); ++i) {
        const QString n = QString::number(i + 1);
        const QByteArray version = table({{"programName", "Karvo"}, {"version", c.entries[i]}, {"numactions", "0"}});
        guide.append({QStringLiteral("update") + n, c.entries[i]});
        guide.append({QStringLiteral("update") + n + QStringLiteral("guide"), url("v" + n + ".dbf")});
        // The signature covers exactly the bytes served below. Building the table a second time
        // for the reply could break the match if the two differed in any byte.
        guide.append({QStringLiteral("update") + n + QStringLiteral("sig"), karvo::test::TestSigner::sign(version)});
        TestHttpServer::Reply reply;
        reply.body = version.toStdString();
        server.route(("/karvo/v" + n + ".dbf").toStdString(), reply);
    }
    TestHttpServer::Reply reply;
    reply.body = table(guide).toStdString();
    server.route("/karvo/guide.dbf", reply);

    UpdateKvo *dialog = openDialog();
    ASSERT_TRUE(dialog);
    checkForUpdate(dialog);
    EXPECT_EQ(messages(dialog), QString::fromLatin1(c.message));
    EXPECT_TRUE(errorNumbers().isEmpty());
    QStringList versionFiles;
    for (const std::string &request : server.requests())
        if (request.rfind("GET /karvo/v", 0) == 0)
            versionFiles.append(QString::fromStdString(request.substr(4, request.find(' ', 4) - 4)));
    // Asking for the same file more than once is accepted; asking for a second version file is
    // not.
    versionFiles.removeDuplicates();
    EXPECT_EQ(versionFiles, c.fetched ? QStringList{QStringLiteral("/karvo/v%1.dbf").arg(c.fetched)} : QStringList{});
    EXPECT_EQ(dialog->applyBtn()->isEnabled(), c.fetched != 0);
    // A dialog checks once.
    EXPECT_FALSE(dialog->updateBtn()->isEnabled());
}

// The first two cases show the two steps of the choice. The last entry decides whether there is an
// update: 1.0.2 against a program at 1.0.2 gives none, although 1.0.3 is listed. Once it is above
// the program, the highest entry is fetched, here the second. A count that is absent, not a number
// or negative makes the guide count as empty.
INSTANTIATE_TEST_SUITE_P(
    Guides, GuideTest,
    ::testing::Values(
        GuideCase{"TheLastEntryIsNotAboveTheProgram", "1.0.2", {"1.0.1", "1.0.3", "1.0.2"}, nullptr, 0, noUpdate},
        GuideCase{"TheBestEntryIsFetched", "1.0.0", {"1.0.1", "1.0.3", "1.0.2"}, nullptr, 2, available},
        GuideCase{"OfEqualVersionsTheFirst", "1.9.9", {"2.0.0", "2.0.0"}, nullptr, 1, available},
        GuideCase{"TheSameVersion", "1.2.0", {"1.2.0"}, nullptr, 0, noUpdate},
        GuideCase{"TenIsAboveNine", "1.9.0", {"1.9.0", "1.10.0"}, nullptr, 2, available},
        GuideCase{"ATwoPartVersion", "1.0.5", {"1.2"}, nullptr, 0, noUpdate},
        GuideCase{"NoCount", "1.0.0", {"1.1.0"}, "<none>", 0, empty},
        GuideCase{"ACountThatIsNoNumber", "1.0.0", {"1.1.0"}, "many", 0, empty},
        GuideCase{"ANegativeCount", "1.0.0", {"1.1.0"}, "-1", 0, empty},
        // 100 entries are a list: its last entry (missing here) is the one compared.
        GuideCase{"ACountOf100", "1.0.0", {"1.1.0"}, "100", 0, noUpdate}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
