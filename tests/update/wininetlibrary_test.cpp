// One road through the real internet library, loaded from the start folder: a session, a
// connection, a request with its headers, the header queries and the body read in pieces, the
// canonical form of a URL, and a handle that is gone.
#include "tests/oxlib/testhttpserver.h"
#include "tests/support/startfolder.h"
#include "update/api.h"
#include "update/wininetlibrary.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace karvo::wininet;
using karvo::test::TestHttpServer;

namespace {

// Checks the wrapper with the real library and a test HTTP server, in one long test whose steps
// build on each other. The session's handle goes into the connection, the connection's into the
// request, and the request's into the queries and reads, so a zero handle ends the test at once.
// The body is 100000 bytes with a zero at positions 0, 3, 6 and so on, so a read that stopped at a
// zero byte would show. What the server received is compared afterwards, and the session is closed
// last because the request does not outlive it.
std::string binaryBody()
{
    std::string body;
    for (int i = 0; i < 100000; ++i)
        body.push_back(i % 3 == 0 ? '\0' : char(i % 251));
    return body;
}

TEST(WininetLibrary, CarriesARequestThroughTheRealLibrary)
{
    karvo::test::StartFolder folder;
    ASSERT_TRUE(folder.isValid());
    qputenv("KARVO_OXLIB_ONLINE", "1");
    qputenv("no_proxy", "*");
    TestHttpServer server;
    TestHttpServer::Reply reply;
    reply.body = binaryBody();
    reply.headers = {{"Content-Type", "application/octet-stream"}};
    server.route("/files/data.bin", reply);

    QString why;
    ASSERT_TRUE(WininetLibrary::ensureLoaded(&why)) << why.toStdString();
    EXPECT_EQ(WininetLibrary::functionCount(), 74);
    api wrapper;
    EXPECT_EQ(wrapper.internetattemptconnect(), 1);

    const qint64 session = wrapper.internetopen({QString("Karvo test agent"), QString("1"), QString(), QString(), 0});
    ASSERT_NE(session, 0);
    EXPECT_EQ(wrapper.lasterrorcode(), 0);
    const qint64 connection =
        wrapper.internetconnect({session, QString("127.0.0.1"), server.port(), QString(), QString(), 3, 0, 0});
    ASSERT_NE(connection, 0);
    const qint64 request = wrapper.httpopenrequest({connection, QString("GET"), QString("/files/data.bin"),
                                                    QString("HTTP/1.1"), QString("http://referrer.example/"),
                                                    QString("application/octet-stream,text/plain"), 0, 0});
    ASSERT_NE(request, 0);
    // The comma in the media type text made two entries, which the server later sees joined in one
    // Accept header.
    EXPECT_EQ(wrapper.httpopenrequesttypescountget(), QVariant(qint64(2)));
    wrapper.httpsendrequest({request, QString("X-Karvo: 1\r\n"), 0, QString(), 0});
    ASSERT_EQ(wrapper.lasterrorcode(), 0);

    EXPECT_EQ(wrapper.httpqueryinfo({request, 19, 0, 0, 0}), 1);
    EXPECT_EQ(wrapper.data_object()->get(data::Field::httpqueryinfo_buffer), QVariant(QString("200")));
    EXPECT_EQ(wrapper.httpqueryinfo({request, 5, 0, 0, 0}), 1);
    EXPECT_EQ(wrapper.data_object()->get(data::Field::httpqueryinfo_buffer), QVariant(QString("100000")));
    EXPECT_EQ(wrapper.httpqueryinfo({request, 1, 0, 0, 0}), 1);
    EXPECT_EQ(wrapper.data_object()->get(data::Field::httpqueryinfo_buffer), QVariant(QString("application/octet-stream")));
    EXPECT_EQ(wrapper.data_object()->get(data::Field::httpqueryinfo_index), QVariant(qint64(1)));
    // The header is there once: asked again from the index it came back with, it is not there.
    EXPECT_EQ(wrapper.httpqueryinfo({request, 1, 0, 0, 1}), 0);
    // Asked straight after the failed query, before another operation can replace it. 12150 is the
    // internet library's known code for a header that was not found.
    EXPECT_EQ(wrapper.getlasterror(), 12150);
    const int custom = 65535; // a level that names no header: refused
    EXPECT_EQ(wrapper.httpqueryinfo({request, custom, 0, 0, 0}), 0);
    EXPECT_EQ(wrapper.lasterrorcode(), 3001);

    QByteArray body;
    // Full pieces would be three of 30000 bytes and one of 10000, then an empty one that ends the
    // loop; the guard stops a read that never comes to an end. The code is checked before the
    // length, because an empty piece from a failed read would otherwise pass for the end of the
    // body.
    for (int guard = 0; guard < 100; ++guard) {
        const QByteArray piece = wrapper.internetreadfile({request, 0, 30000, 0});
        ASSERT_EQ(wrapper.lasterrorcode(), 0);
        if (piece.isEmpty())
            break;
        EXPECT_EQ(wrapper.data_object()->get(data::Field::internetreadfile_bytesread), QVariant(qint64(piece.size())));
        body += piece;
    }
    EXPECT_EQ(body, QByteArray::fromStdString(binaryBody()));

    const std::vector<std::string> requests = server.requests();
    // The queries and reads, the refused ones included, sent no further request. The assert also
    // keeps front() from being called on an empty list.
    ASSERT_EQ(requests.size(), 1u);
    const std::string &head = requests.front();
    EXPECT_NE(head.find("User-Agent: Karvo test agent\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("X-Karvo: 1\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("Referer: http://referrer.example/\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("Accept: application/octet-stream, text/plain\r\n"), std::string::npos) << head;

    // The part "a b/.." falls away and the space that is left becomes %20.
    EXPECT_EQ(wrapper.internetcanonicalizeurl({QString("http://updates.example.com/a b/../c d.dbf"), 0}),
              "http://updates.example.com/c%20d.dbf");
    EXPECT_EQ(wrapper.internetcanonicalizeurl({QString("not a url"), 0}), QString());
    EXPECT_EQ(wrapper.lasterrorcode(), 3017);

    // Closing the session closes what was made on it.
    wrapper.internetclosehandle({session});
    EXPECT_EQ(wrapper.lasterrorcode(), 0);
    wrapper.internetreadfile({request, 0, 10, 0});
    EXPECT_EQ(wrapper.lasterrorcode(), 3006);
    // The platform's code 6 means an invalid handle: the request was never closed by itself, it
    // went with its session.
    EXPECT_EQ(wrapper.getlasterror(), 6);
    wrapper.internetclosehandle({session});
    EXPECT_EQ(wrapper.lasterrorcode(), 3020);
    qunsetenv("KARVO_OXLIB_ONLINE");
}

} // namespace
