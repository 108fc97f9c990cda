// The internet functions through the C interface, against a test server on 127.0.0.1.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdlib>
#include <dlfcn.h>
#include <random>

#include "tests/oxlib/testhost.h"
#include "tests/oxlib/testhttpserver.h"
#include "tests/support/environmentguard.h"

using karvo::test::Arg;
using karvo::test::Result;
using karvo::test::TestHost;
using karvo::test::TestHttpServer;

namespace {

// Expected word for word: the GET tests look for it between line breaks, so a value with one
// character more or less fails too.
const std::string userAgent = "oxlib/2.1(compatible; MSIE 5.5; Windows XP)";

// Goes through the one TestHost instance, whose recorded commands and allocation limit stay as
// they are between calls and between tests. Functions without parameters can be called by name
// alone.
Result call(const char *name, std::vector<Arg> args = {}) { return TestHost::instance().call(name, args); }

// The kind is checked with EXPECT because the ASSERT macros return without a value and cannot be
// used here. A wrong kind therefore still hands its text to the caller's own comparison.
std::string isUrl(const std::string &server, const std::string &object, int level)
{
    const Result r = call("OXL_IsURL", {Arg::text(server), Arg::text(object), Arg::num(level)});
    EXPECT_EQ(r.kind, Result::Text);
    return r.text;
}

// As the cases below expect, part 0 or 7 gives the server, 1 the path and 2 both joined by "^".
std::string crack(const std::string &url, int part)
{
    const Result r = call("OXL_CrackURL", {Arg::text(url), Arg::num(part)});
    EXPECT_EQ(r.kind, Result::Text);
    return r.text;
}

// The fixed seed gives the same bytes on every run. Index 0 and each seventh byte after it are NUL
// (size 17 has them at 0, 7 and 14), so code that took the body for a C string would see an empty
// text.
std::string binaryBody(std::size_t size)
{
    std::mt19937 random(42);
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        body[i] = i % 7 == 0 ? '\0' : static_cast<char>(random() & 0xFF);
    return body;
}

// Each test gets a server and an environment guard of its own, while the TestHost behind call() is
// shared. SetUp therefore clears what an earlier test left recorded there.
class OxlibInternet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // libcurl takes proxies from these variables. With one set on the developer's machine,
        // requests could go to that proxy instead of the test server.
        for (const char *v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            env.unset(v);
        env.set("no_proxy", "*");
        // Generous enough for the ordinary tests; the two that wait for a silent server lower it
        // to 300 themselves.
        env.set("KARVO_OXLIB_TIMEOUT_MS", "5000");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // library or a listening port.
        ASSERT_TRUE(TestHost::instance().loaded());
        ASSERT_NE(server.port(), 0);
        TestHost::instance().commands.clear();

        // Several expectations rest on this reply: the five bytes of the body are the "5" given
        // for level 5, and the two headers are what levels 1 and 37 return.
        TestHttpServer::Reply version;
        version.body = "1.2.3";
        version.headers = {{"Content-Type", "text/plain"}, {"Server", "KarvoTest"}};
        server.route("/version.txt", version);
    }
    void TearDown() override { env.restore(); }

    karvo::test::EnvironmentGuard env;
    TestHttpServer server;
};

} // namespace

bool curlInProcess()
{
    // RTLD_NOLOAD gives a handle only if the library is already resident, so asking does not
    // itself load it. The second name covers a process that loaded it without the version suffix.
    for (const char *name : {"libcurl.so.4", "libcurl.so"})
        if (void *handle = dlopen(name, RTLD_NOW | RTLD_NOLOAD)) {
            // The successful dlopen added a reference; giving it back leaves the library's count
            // as it was.
            dlclose(handle);
            return true;
        }
    return false;
}

// Loading the library brings no HTTP stack into the program (it would cost start-up the TLS,
// Kerberos, LDAP and SSH libraries); the first internet call loads it. Checked in a process of
// its own, in which no other test has made a call.
TEST(OxlibInternetStack, IsLoadedByTheFirstInternetCallOnly)
{
    // In this style gtest starts the test binary afresh for the child instead of only forking, so
    // libraries that earlier tests loaded are not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code tells which stage failed: 1 if the library did not load or curl was already
    // there, 2 if calls that need no HTTP brought it in, 3 if the URL was split wrongly or curl
    // was still absent afterwards. The empty pattern accepts any error output.
    EXPECT_EXIT(
        {
            if (!TestHost::instance().loaded() || curlInProcess())
                std::exit(1);
            call("OXL_AttemptConnect");
            call("OXL_GetTempFolder");
            if (curlInProcess())
                std::exit(2);
            if (crack("http://example.com/a/b", 1) != "/a/b" || !curlInProcess())
                std::exit(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(OxlibCrackURL, SplitsServerAndPath)
{
    const struct {
        std::string url;
        std::string server, path;
    } cases[] = {
        {"http://updates.example.com/karvo/version.txt", "updates.example.com", "/karvo/version.txt"},
        {"http://updates.example.com:80/a", "updates.example.com", "/a"},
        {"http://updates.example.com:8080/a?x=1#frag", "updates.example.com:8080", "/a"},
        {"https://secure.example.com/b/c.dbf", "https://secure.example.com", "/b/c.dbf"},
        {"https://secure.example.com:443/b", "https://secure.example.com", "/b"},
        {"https://secure.example.com:8443/b", "https://secure.example.com:8443", "/b"},
        {"http://127.0.0.1:5000/x.exe", "127.0.0.1:5000", "/x.exe"},
        {"http://[::1]:81/v", "[::1]:81", "/v"},
        // The path as the URL writes it, and none where the URL names none.
        {"http://updates.example.com/karvo/my file.txt", "updates.example.com", "/karvo/my file.txt"},
        {"http://updates.example.com/a/../b.txt", "updates.example.com", "/a/../b.txt"},
        {"http://updates.example.com", "updates.example.com", ""},
        {"http://updates.example.com?v=2", "updates.example.com", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(crack(c.url, 0), c.server) << c.url;
        EXPECT_EQ(crack(c.url, 7), c.server) << c.url;
        EXPECT_EQ(crack(c.url, 1), c.path) << c.url;
        EXPECT_EQ(crack(c.url, 2), c.server + "^" + c.path) << c.url;
    }
    // The last of these is well formed but has 13 + 250 = 263 bytes, which is too long.
    for (const std::string &bad : {std::string(), std::string("not a url"), std::string("updates.example.com/x"),
                                   std::string("http://exa mple.com/"), "http://e.com/" + std::string(250, 'p')}) {
        // Part 2 must be empty as well, not a lone "^" between two empty halves.
        for (int part : {0, 1, 2})
            EXPECT_EQ(crack(bad, part), "") << bad;
    }
    // 13 bytes of prefix and 242 of filler make 255, the longest URL accepted; the same URL with
    // one more byte gives an empty text.
    const std::string at255 = "http://e.com/" + std::string(242, 'p');
    ASSERT_EQ(at255.size(), 255u);
    EXPECT_EQ(crack(at255, 1), "/" + std::string(242, 'p'));
    EXPECT_EQ(crack(at255 + "p", 1), "");
    const std::string path241 = "/" + std::string(240, 'p');
    EXPECT_EQ(crack("http://e.com" + path241, 1), path241) << "a URL of 253 bytes is read";
    // A number in place of the URL gives an empty text.
    EXPECT_EQ(call("OXL_CrackURL", {Arg::num(1), Arg::num(1)}).text, "");
}

TEST(OxlibAttemptConnect, AnswersWithALogical)
{
    karvo::test::EnvironmentGuard env;
    env.set("KARVO_OXLIB_ONLINE", "0");
    EXPECT_FALSE(call("OXL_AttemptConnect").logical);
    env.set("KARVO_OXLIB_ONLINE", "1");
    EXPECT_TRUE(call("OXL_AttemptConnect").logical);
    // With the variable gone only the kind of the result is checked, so the test holds whichever
    // answer comes back.
    env.unset("KARVO_OXLIB_ONLINE");
    EXPECT_EQ(call("OXL_AttemptConnect").kind, Result::Logical);
}

TEST_F(OxlibInternet, IsURLSendsOneHttp10GetWithTheUserAgentAndNoCache)
{
    EXPECT_EQ(isUrl(server.server(), "/version.txt", 19), "200");
    const auto requests = server.requests();
    // Exactly one request: a separate probe or a retry before the GET would show up here.
    ASSERT_EQ(requests.size(), 1u);
    const std::string &head = requests.front();
    // rfind with position 0 can match only at the very start, so this is a "begins with" test.
    EXPECT_EQ(head.rfind("GET /version.txt HTTP/1.0\r\n", 0), 0u) << head;
    // The leading line break ties the match to the start of a header line and the trailing one to
    // its end, so the value must be complete.
    EXPECT_NE(head.find("\r\nUser-Agent: " + userAgent + "\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nPragma: no-cache\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nCache-Control: no-cache\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"), std::string::npos);
    // libcurl sends an Accept header by default, so its absence has to be arranged by the library.
    EXPECT_EQ(head.find("Accept:"), std::string::npos) << head;
}

TEST_F(OxlibInternet, IsURLGivesTheHeaderOfTheQueryLevel)
{
    TestHttpServer::Reply noLength;
    noLength.body = "abc";
    noLength.contentLength = false;
    server.route("/nolength", noLength);
    TestHttpServer::Reply moved;
    moved.status = 302;
    moved.reason = "Found";
    moved.headers = {{"Location", "/version.txt"}};
    server.route("/old", moved);
    TestHttpServer::Reply spaced;
    spaced.body = "spaced";
    // Registered in escaped form, because that is the path the server receives when "/my file.txt"
    // is asked for.
    server.route("/my%20file.txt", spaced);

    // A header the reply lacks and an unknown level both give an empty text, while a 404 is a
    // normal answer. "/old" gives 200 and not 302 because the redirect is followed and the final
    // reply is the one described. An object without its leading slash finds the same route.
    const struct {
        std::string object;
        int level;
        std::string expected;
    } cases[] = {
        {"/version.txt", 19, "200"}, {"/version.txt", 5, "5"},         {"/version.txt", 1, "text/plain"},
        {"/version.txt", 37, "KarvoTest"}, {"/version.txt", 18, "HTTP/1.0"}, {"/version.txt", 20, "OK"},
        {"/version.txt", 33, ""},    {"/version.txt", 9999, ""},       {"/version.txt", -1, ""},
        {"version.txt", 19, "200"},  {"/missing.txt", 19, "404"},      {"/nolength", 19, "200"},
        {"/nolength", 5, ""},        {"/old", 19, "200"},
        // Paths as OXL_CrackURL gives them: spaces escaped, dot segments resolved.
        {"/my file.txt", 5, "6"},    {"/karvo/../version.txt", 19, "200"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isUrl(server.server(), c.object, c.level), c.expected) << c.object << " " << c.level;
    // The server may also be given with its scheme in front.
    EXPECT_EQ(isUrl("http://" + server.server(), "/version.txt", 19), "200");
}

TEST_F(OxlibInternet, IsURLFailuresNeedNoServer)
{
    // There are two kinds of failure: an empty server or object, or a server of 256 bytes, gives
    // an empty text, while a server that cannot be used as a host name gives the error text,
    // compared letter for letter.
    const struct {
        std::string server, object;
        std::string expected;
    } cases[] = {
        {"", "/version.txt", ""},
        {"127.0.0.1", "", ""},
        {"a/b", "/x", "ERROR-NO CONNECTON FOUND"},
        {"user@host", "/x", "ERROR-NO CONNECTON FOUND"},
        {"127.0.0.1:notaport", "/x", "ERROR-NO CONNECTON FOUND"},
        {"ftp://127.0.0.1", "/x", "ERROR-NO CONNECTON FOUND"},
        {std::string(256, 'h'), "/x", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isUrl(c.server, c.object, 19), c.expected) << c.server;
    EXPECT_TRUE(server.requests().empty());
    // First the level is left out, then a number stands where the object's text belongs.
    EXPECT_EQ(call("OXL_IsURL", {Arg::text(server.server()), Arg::text("/version.txt")}).text, "");
    EXPECT_EQ(call("OXL_IsURL", {Arg::text(server.server()), Arg::num(3), Arg::num(19)}).text, "");
}

TEST_F(OxlibInternet, IsURLWithNoServerListeningOrAnswering)
{
    // A port with nothing behind it.
    int freePort = 0;
    {
        // The inner scope ends this server before the call below, while its port number is kept.
        TestHttpServer gone;
        freePort = gone.port();
    }
    EXPECT_EQ(isUrl("127.0.0.1:" + std::to_string(freePort), "/x", 19), "");

    TestHttpServer::Reply silent;
    silent.mode = TestHttpServer::Reply::Silent;
    server.route("/silent", silent);
    // Set after the library was loaded in SetUp, so the new value must be picked up by a later
    // call.
    env.set("KARVO_OXLIB_TIMEOUT_MS", "300");
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(isUrl(server.server(), "/silent", 19), "");
    // 4000 lies below the 5000 set in SetUp, so the test passes only if the shorter timeout took
    // effect, yet it leaves a slow machine ample room over 300.
    EXPECT_LT(clock.elapsed(), 4000);
    // https to a server that only speaks http: the handshake fails.
    EXPECT_EQ(isUrl("https://" + server.server(), "/version.txt", 19), "");
}

TEST_F(OxlibInternet, GetURLGivesAMultiMegabyteBodyWithNulBytesWhole)
{
    TestHttpServer::Reply big;
    // 5242897 bytes; the odd 17 keeps the length from being a multiple of a round buffer size, so
    // a last partial piece has to arrive too.
    big.body = binaryBody(5 * 1024 * 1024 + 17);
    server.route("/setup.bin", big);
    const Result r = call("OXL_GetURL", {Arg::text(server.base() + "/setup.bin")});
    // A body comes back as Counted, with its own length, where failures below come back as Text.
    ASSERT_EQ(r.kind, Result::Counted);
    ASSERT_EQ(r.text.size(), big.body.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of binary data.
    EXPECT_TRUE(r.text == big.body);
    EXPECT_EQ(TestHost::instance().liveBlocks(), 0u);

    // Progress: the first message, then the byte count rising to the whole length.
    const auto &commands = TestHost::instance().commands;
    // The opening message and at least two byte counts, so that progress is seen to move.
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands.front(), "SET MESSAGE TO \"Downloading File....\"");
    std::size_t last = 0;
    const std::string prefix = "SET MESSAGE TO \"Downloading File....Byte ";
    for (std::size_t i = 1; i < commands.size(); ++i) {
        ASSERT_EQ(commands[i].rfind(prefix, 0), 0u) << commands[i];
        ASSERT_EQ(commands[i].back(), '"');
        // The digits lie between the prefix and the closing quote, which the extra 1 leaves out: a
        // command ending in "Byte 10\"" gives 10.
        const std::size_t n = std::stoull(commands[i].substr(prefix.size(), commands[i].size() - prefix.size() - 1));
        // Starting from 0, this refuses a zero count as well as a repeated or falling one.
        EXPECT_GT(n, last);
        last = n;
    }
    EXPECT_EQ(last, big.body.size());

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().rfind("GET /setup.bin HTTP/1.0\r\n", 0), 0u);
    EXPECT_NE(requests.front().find("\r\nUser-Agent: " + userAgent + "\r\n"), std::string::npos);
}

TEST_F(OxlibInternet, DownloadSavedWithStringToFileHasTheAnnouncedLength)
{
    TestHttpServer::Reply file;
    file.body = binaryBody(300000);
    server.route("/kvo.dbf", file);
    // Level 5 gives the announced length as text, which the size of the saved copy is compared
    // with at the end.
    const std::string length = isUrl(server.server(), "/kvo.dbf", 5);
    const Result body = call("OXL_GetURL", {Arg::text(server.base() + "/kvo.dbf")});
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/kvo.dbf";
    ASSERT_TRUE(call("OXL_StringToFile", {Arg::text(path), Arg::text(body.text)}).logical);
    // OXL_FileInfoSize takes no argument and reports on the path given here, so this call has to
    // come first.
    ASSERT_TRUE(call("OXL_FileInfoInit", {Arg::text(path)}).logical);
    EXPECT_EQ(std::to_string(call("OXL_FileInfoSize").integer), length);
    // Pins the number itself; two lengths that agreed on a wrong value would pass the check above.
    EXPECT_EQ(length, "300000");
}

TEST_F(OxlibInternet, GetURLFailuresGiveAnEmptyTextNeverABody)
{
    TestHttpServer::Reply early;
    early.body = binaryBody(100000);
    // Only 5000 of the 100000 bytes are sent before the connection closes.
    early.mode = TestHttpServer::Reply::CloseEarly;
    early.sendBytes = 5000;
    server.route("/early", early);
    TestHttpServer::Reply error;
    error.status = 500;
    error.reason = "Server Error";
    error.body = "<html>error page</html>";
    server.route("/error", error);
    TestHttpServer::Reply toFtp;
    toFtp.status = 301;
    toFtp.reason = "Moved";
    // Redirects are followed over http, but one that leads to another scheme must end in failure,
    // here ftp and below a local file.
    toFtp.headers = {{"Location", "ftp://127.0.0.1/x"}};
    server.route("/toftp", toFtp);
    TestHttpServer::Reply toFile;
    toFile = toFtp;
    toFile.headers = {{"Location", "file:///etc/passwd"}};
    server.route("/tofile", toFile);

    // The body of a failed status is never read; a body cut short was read in part and is dropped.
    const struct {
        // The filler of the last case is sized so that base, slash and filler make 256 bytes, one
        // above the limit, whatever the length of the port number.
        std::string url;
        bool partlyRead;
    } cases[] = {
        {server.base() + "/missing.txt", false}, {server.base() + "/error", false},
        {server.base() + "/early", true},        {server.base() + "/toftp", false},
        {server.base() + "/tofile", false},      {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/x", false},            {"", false},
        {"not a url", false},
        {server.base() + "/" + std::string(256 - server.base().size() - 1, 'x'), false},
    };
    for (const auto &c : cases) {
        // The emptiness check below is made for each URL by itself, so messages from the "/early"
        // case must not carry over.
        TestHost::instance().commands.clear();
        const Result r = call("OXL_GetURL", {Arg::text(c.url)});
        EXPECT_EQ(r.kind, Result::Text) << c.url;
        EXPECT_EQ(r.text, "") << c.url;
        // Not even the opening progress message may appear for these. For the partly read body
        // nothing is asserted, as its progress may have been reported.
        if (!c.partlyRead) {
            EXPECT_TRUE(TestHost::instance().commands.empty()) << c.url;
        }
    }
    EXPECT_EQ(TestHost::instance().liveBlocks(), 0u);
}

TEST_F(OxlibInternet, GetURLOfASilentServerEndsAtTheTimeout)
{
    TestHttpServer::Reply silent;
    silent.mode = TestHttpServer::Reply::Silent;
    server.route("/silent", silent);
    env.set("KARVO_OXLIB_TIMEOUT_MS", "300");
    QElapsedTimer clock;
    clock.start();
    const Result r = call("OXL_GetURL", {Arg::text(server.base() + "/silent")});
    EXPECT_EQ(r.text, "");
    EXPECT_LT(clock.elapsed(), 4000);
}

TEST_F(OxlibInternet, GetURLEscapesSpacesAndFollowsHttpRedirects)
{
    TestHttpServer::Reply spaced;
    spaced.body = "spaced";
    server.route("/my%20file.txt", spaced);
    TestHttpServer::Reply moved;
    moved.status = 302;
    moved.reason = "Found";
    // The target is relative to the server, so it has to be resolved against the URL first asked
    // for.
    moved.headers = {{"Location", "/my%20file.txt"}};
    server.route("/moved", moved);
    EXPECT_EQ(call("OXL_GetURL", {Arg::text(server.base() + "/my file.txt")}).text, "spaced");
    EXPECT_EQ(call("OXL_GetURL", {Arg::text(server.base() + "/moved")}).text, "spaced");
}

TEST_F(OxlibInternet, GetURLWithoutMemoryForTheBodyGivesNothing)
{
    TestHttpServer::Reply big;
    // 2097152 bytes, more than ten times the limit set below.
    big.body = binaryBody(2 * 1024 * 1024);
    server.route("/big", big);
    TestHost &h = TestHost::instance();
    h.allocLimit = 200000; // the body outgrows what the host lends
    const Result r = h.call("OXL_GetURL", {Arg::text(server.base() + "/big")});
    h.allocLimit = 0; // no block at all
    const Result none = h.call("OXL_GetURL", {Arg::text(server.base() + "/version.txt")});
    // The limit belongs to the shared host and would starve later tests, so it is put back before
    // any check is made.
    h.allocLimit = UINT32_MAX;
    // Only a Counted result is ruled out; how the failure is expressed is left open, since even an
    // empty text may need a block.
    EXPECT_NE(r.kind, Result::Counted);
    EXPECT_EQ(r.text, "");
    EXPECT_NE(none.kind, Result::Counted);
    EXPECT_EQ(h.liveBlocks(), 0u);
}

TEST_F(OxlibInternet, GetURLRefusesBodiesAnnouncedAbove256MiB)
{
    const long long cap = 256LL * 1024 * 1024;
    // Both servers announce a long body, send ten bytes and close: only the one within the cap is read.
    for (const long long announced : {cap + 1, cap}) {
        TestHttpServer::Reply reply;
        reply.body = "0123456789";
        reply.announcedLength = announced;
        server.route("/huge", reply);
        TestHost::instance().commands.clear();
        const Result r = call("OXL_GetURL", {Arg::text(server.base() + "/huge")});
        EXPECT_EQ(r.text, "");
        const auto &commands = TestHost::instance().commands;
        const bool read = std::find(commands.begin(), commands.end(),
                                    "SET MESSAGE TO \"Downloading File....Byte 10\"") != commands.end();
        EXPECT_EQ(read, announced == cap) << announced;
    }
}

TEST_F(OxlibInternet, GetURLTakesURLsUpTo255Bytes)
{
    const std::string prefix = server.base() + "/";
    // Fills the URL up to exactly 255 bytes: a prefix of 23 bytes takes 232 letters.
    const std::string name(255 - prefix.size(), 'n');
    TestHttpServer::Reply reply;
    reply.body = "long name";
    server.route("/" + name, reply);
    EXPECT_EQ(call("OXL_GetURL", {Arg::text(prefix + name)}).text, "long name");
    // The longer path is registered too, so the empty text below comes from the length and not
    // from a missing route.
    server.route("/" + name + "n", reply);
    EXPECT_EQ(call("OXL_GetURL", {Arg::text(prefix + name + "n")}).text, "");
    // The 256-byte URL was refused before anything was sent.
    EXPECT_EQ(server.requests().size(), 1u);
}
