// What the update refuses: each case leaves the program open, starts no installer and writes
// nothing outside the token folders.
#include "tests/update/updatefixture.h"

#include "framework/ccmndbtn.h"
#include "shell/shell.h"
#include "tests/update/testsigner.h"
#include "update/signatureverifier.h"
#include "update/updatekvo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

using namespace karvo;
using karvo::test::Publication;
using karvo::test::TestHttpServer;
using karvo::update::UpdateKvo;

namespace {

// Runs a table of spoiled updates through one parameterised test and checks that each is turned
// down without side effects. A case starts from standardUpdate() and spoils it either before
// publish(), where the change becomes part of what is signed and served, or after it, where
// routes, folders, settings or the environment are changed. The test then records the files, runs
// the check and, if the check let the update through, the apply, and compares error number,
// message, buttons and files with what the case expects. The class is declared early because
// RefusalCase names it in its function types, while the class itself takes RefusalCase as its
// parameter.
class UpdateRefusalTest;

struct RefusalCase {
    const char *name;
    // Changes the update before it is published, and the server or folders after.
    std::function<void(UpdateRefusalTest &, Publication &)> before;
    // Runs once publish() has set its routes, so a reply set here takes the place of the regular
    // one.
    std::function<void(UpdateRefusalTest &)> after;
    bool refusedByTheCheck; // else the check offers the update and the apply refuses it
    int error;              // the numbered error shown, 0 for none
    const char *message;    // the messages box at the end, nullptr when not looked at
};

// GoogleTest finds this by the argument's type and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.name; }

// The fixture's members are protected, and the functions in the case table are not members of this
// class. The using declarations make public what those functions need.
class UpdateRefusalTest : public karvo::test::UpdateFixture, public ::testing::WithParamInterface<RefusalCase> {
public:
    // Redirects extra.bin only; setup.sh keeps its destination.
    void downloadTo(Publication &p, const QString &to) { p.downloads[0].to = to; }
    void route(const std::string &path, TestHttpServer::Reply reply) { server.route(path, std::move(reply)); }
    using UpdateFixture::folder;
    using UpdateFixture::marker;
    using UpdateFixture::root_;
    using UpdateFixture::setDesktopDir;
    using UpdateFixture::server;
    using UpdateFixture::setSetting;
};

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TestHttpServer::Reply body(const std::string &text)
{
    TestHttpServer::Reply r;
    r.body = text;
    return r;
}

const char *const verificationFailed = "The version file failed its verification.  Cannot continue.";
const char *const notStarted = "The update file failed its verification and was not started: ";

TEST_P(UpdateRefusalTest, LeavesTheProgramOpenAndWritesNothingOutsideTheTokenFolders)
{
    const RefusalCase &c = GetParam();
    Publication p = standardUpdate();
    if (c.before)
        c.before(*this, p);
    publish(p);
    if (c.after)
        c.after(*this);
    // Recorded after the case has made its changes, so a file planted by the case, such as
    // outside.txt, belongs to the starting state.
    const QStringList outside = outsideTokenFolders();
    // Lists the top level only, because a check that succeeds stores the version file as
    // Inis/update.dbf, below this level.
    const QStringList startFolder = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QByteArray library = bytesOf(folder.file("liboxlib.so"));

    UpdateKvo *dialog = openDialog();
    ASSERT_TRUE(dialog);
    QElapsedTimer took;
    // One clock covers both the check and the apply.
    took.start();
    checkForUpdate(dialog);
    if (c.refusedByTheCheck) {
        EXPECT_FALSE(dialog->applyBtn()->isEnabled());
    } else {
        // Guards the cases meant for the apply: if the check already refused, the test ends here
        // and prints the dialog's messages.
        ASSERT_TRUE(dialog->applyBtn()->isEnabled()) << messages(dialog).toStdString();
        // Yes accepts the warning and Ok the notice that the program will close. A refusal before
        // the second box leaves Ok unused, and TearDown() replaces the queue.
        boxes.answers = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::Ok};
        applyUpdate(dialog);
        EXPECT_FALSE(dialog->applyBtn()->isEnabled());
    }
    // A server that answers nothing, or too slowly, holds the program only for its timeouts.
    EXPECT_LT(took.elapsed(), 30000);

    // An expected 0 means no error window at all, and a second window fails the comparison even if
    // the first has the right number.
    EXPECT_EQ(errorNumbers(), c.error ? QList<int>{c.error} : QList<int>{});
    if (c.message) {
        // Only the beginning is compared, since some messages go on with further text after the
        // expected part.
        EXPECT_TRUE(messages(dialog).startsWith(QString::fromUtf8(c.message))) << messages(dialog).toStdString();
    }
    EXPECT_FALSE(dialog->updateBtn()->isEnabled());
    EXPECT_TRUE(dialog->closeBtn()->isEnabled());
    EXPECT_FALSE(startup->hasEnded());
    EXPECT_FALSE(Shell::instance().endingRefused());
    EXPECT_FALSE(QFileInfo::exists(marker()));
    EXPECT_EQ(outsideTokenFolders(), outside);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), startFolder);
    EXPECT_EQ(bytesOf(folder.file("liboxlib.so")), library);
    EXPECT_TRUE(dialog->close());
}

// An empty {} in place of a function is skipped by the test. In DotDot, "{temp}..\escape.txt"
// would resolve to a file beside the temporary folder, which outsideTokenFolders() would list.
// NoInternetConnection changes the environment without undoing it, because TearDown() restores
// that variable.
INSTANTIATE_TEST_SUITE_P(
    Refusals, UpdateRefusalTest,
    ::testing::Values(
        RefusalCase{"DotDot", [](auto &t, auto &p) { t.downloadTo(p, "{temp}..\\escape.txt"); }, {}, false, 41, nullptr},
        RefusalCase{"DotComponent", [](auto &t, auto &p) { t.downloadTo(p, "{cwd}\\Kvoforms\\.hidden.bin"); }, {}, false,
                    41, nullptr},
        RefusalCase{"LinkPlantedAtTheDestination", {},
                    [](auto &t) {
                        // extra.bin is to be stored as Kvoforms/extra.bin, which is made a link to
                        // this file here. Writing through the link would grow outside.txt from 8
                        // to 70000 bytes, and the comparison of sizes would show it.
                        const QString target = t.root_.path() + "/outside.txt";
                        QFile f(target);
                        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                        f.write("original");
                        f.close();
                        ASSERT_TRUE(QFile::link(target, t.folder.file("Kvoforms/extra.bin")));
                    },
                    false, 41, nullptr},
        RefusalCase{"TheProgramsLibrary", [](auto &t, auto &p) { t.downloadTo(p, "{CWD}\\LIBOXLIB.SO"); }, {}, false, 41,
                    nullptr},
        RefusalCase{"TheMainSettings", [](auto &t, auto &p) { t.downloadTo(p, "{cwd}\\Inis\\karvo.dbf"); }, {}, false, 41,
                    nullptr},
        RefusalCase{"ADesktopThatIsTheHomeFolder",
                    [](auto &t, auto &p) {
                        // With the desktop set to the home folder, notes.txt would land directly
                        // in home. That is outside home/Desktop, so outsideTokenFolders() would
                        // report it.
                        t.setDesktopDir("$HOME");
                        t.downloadTo(p, "{desktop}notes.txt");
                    },
                    {}, false, 41, nullptr},
        RefusalCase{"AVersionFileWithAWrongSignature",
                    [](auto &, auto &p) {
                        // Only the signature in the guide is replaced; the version file is served
                        // unchanged.
                        p.guideOverrides = {{"update1sig", karvo::test::TestSigner::signWithStrangeKey("another file")}};
                    },
                    {}, true, 0, verificationFailed},
        RefusalCase{"AVersionFileWithoutSignature", [](auto &, auto &p) { p.guideOverrides = {{"update1sig", "<none>"}}; },
                    {}, true, 0, verificationFailed},
        RefusalCase{"AnOlderSignedVersion", [](auto &, auto &p) { p.fileVersion = "0.9.0"; }, {}, true, 0,
                    "The version file is not for a newer build of Karvo.  Cannot continue."},
        RefusalCase{"AWrongSha256",
                    [](auto &, auto &p) {
                        // The wrong digest is in place before the version file is signed, so the
                        // check still offers the update and the mismatch shows only when extra.bin
                        // is downloaded.
                        p.versionOverrides = {{"download1sha256", update::SignatureVerifier::sha256Hex("other bytes")}};
                    },
                    {}, false, 40, nullptr},
        RefusalCase{"ALengthOtherThanAnnounced", {},
                    [](auto &t) {
                        // The status and length requests announce 10 bytes; the body has more.
                        TestHttpServer::Reply announced = body("0123456789");
                        // This body has 19 bytes against the 10 announced. It does not match the
                        // published digest either, so error 36 rather than 40 shows that the
                        // length is judged first.
                        TestHttpServer::Reply longer = body("0123456789 and more");
                        t.server.routeSequence("/karvo/extra.bin", {announced, announced, longer});
                    },
                    false, 36, nullptr},
        RefusalCase{"AWrongInstallerSignature",
                    [](auto &, auto &p) {
                        // The digest of setup.sh stays correct, so its download is not what fails.
                        // The signature belongs to other content, and the refusal appears in the
                        // messages box without an error window.
                        p.versionOverrides = {{"download2sig", karvo::test::TestSigner::sign("another installer")}};
                    },
                    {}, false, 0, notStarted},
        RefusalCase{"AMissingGuide",
                    {}, [](auto &t) { t.server.route("/karvo/guide.dbf", [] { TestHttpServer::Reply r; r.status = 404; r.reason = "Not Found"; return r; }()); },
                    true, 34, nullptr},
        RefusalCase{"AServerThatSendsNothing", {},
                    [](auto &t) {
                        // The guide is the first thing the check needs, so the silence ends in a
                        // refusal by the check. SetUp() sets the timeout to 3000 ms, well below
                        // the 30000 ms the test allows.
                        TestHttpServer::Reply silent;
                        silent.mode = TestHttpServer::Reply::Silent;
                        t.server.route("/karvo/guide.dbf", silent);
                    },
                    true, 34, nullptr},
        RefusalCase{"AServerThatTrickles", {},
                    [](auto &t) {
                        // Used for extra.bin and not for the guide, so the check succeeds and the
                        // apply is what meets the slow server.
                        TestHttpServer::Reply slow = body(std::string(5000, 'x'));
                        slow.mode = TestHttpServer::Reply::Trickle;
                        t.server.route("/karvo/extra.bin", slow);
                    },
                    false, 35, nullptr},
        RefusalCase{"ACountOf100000Updates", [](auto &, auto &p) { p.guideOverrides = {{"numupdates", "100000"}}; }, {},
                    true, 0, "Update Guide File Empty.  Cannot continue."},
        RefusalCase{"ACountOf100000Downloads",
                    [](auto &, auto &p) { p.versionOverrides = {{"numdownloads", "100000"}}; }, {}, false, 0, notStarted},
        RefusalCase{"AnEmptyUpdateAddress", {}, [](auto &t) { t.setSetting("updateURL", ""); }, true, 34,
                    "Querying for update file"},
        RefusalCase{"NoInternetConnection", {}, [](auto &) { qputenv("KARVO_OXLIB_ONLINE", "0"); }, true, 33,
                    "Attempting to connect"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
