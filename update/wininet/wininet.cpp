// The stand-in internet library: argument slots, session properties, handles and the calls.
#include "update/wininet/wininet.h"

#include "oxlib/httpheaderlevels.h"
#include "oxlib/networkreach.h"
#include "update/wininet/canonicalurl.h"
#include "update/wininet/httpexchange.h"

#include <curl/curl.h>
#include <strings.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace karvo::wininet {

namespace {

// Offers a WinInet-like C interface in which a caller fills argument slots with setters, runs the
// call, and then reads result slots with getters. Slots, session properties and handles all live
// in one shared State. Handles form a tree of session, connection and request, and each child
// starts as a copy of its parent, so settings flow down when it is created. Sending a request
// fetches the whole response at once; reads and header queries then work on that stored copy.
// Calls return 1 on success, or 0 after recording a last-error number, which has to be captured
// before it can be read.
constexpr std::int64_t serviceHttp = 3;
constexpr std::int64_t flagSecure = 0x00800000;
constexpr std::int64_t flagNoAutoRedirect = 0x00200000;
// The top bits of a query level modify the query, and the low 16 bits pick the header, so both
// travel in one number.
constexpr std::int64_t queryRequestHeaders = 0x80000000LL;
constexpr std::int64_t querySystemTime = 0x40000000;
constexpr std::int64_t queryNumber = 0x20000000;

// One struct serves all three levels so that a child can be made by copying its parent and
// overwriting what differs. Later changes to the parent do not reach existing children. A parent
// of 0 marks a session, since no handle is ever numbered 0.
struct Handle {
    enum class Type { Session, Connection, Request } type = Type::Session;
    std::int64_t parent = 0;
    // session
    std::string userAgent;
    HttpExchange::Proxy proxy = HttpExchange::Proxy::System;
    std::string proxyName, proxyBypass;
    // connection
    std::string scheme = "http", host, userName, password;
    // 0 means no port was given; the default is chosen when the request is sent, once it is known
    // whether it is secure.
    std::int64_t port = 0;
    std::int64_t flags = 0;
    // request
    std::string verb, object, version, referrer;
    std::vector<std::string> acceptTypes;
    // True only after a send that worked; reading the body, querying response headers and ending
    // the request depend on it.
    bool sent = false;
    HttpExchange exchange;
    // Bytes of the response body already handed out. It never passes the body's size, because a
    // read takes at most what is left and a new send starts again at 0.
    std::size_t readOffset = 0;
};

// Arguments keep their values between calls, so a setter that is not called again leaves the
// earlier value in force. Result slots are cleared at the start of their call, so a failure does
// not leave an old result behind.
struct State {
    // Session properties.
    std::string userAgent, userName, password, referrer, proxyName, proxyBypass;
    // InternetOpen
    std::string accessType;
    std::int64_t openFlags = 0, openResult = 0;
    // InternetConnect
    std::int64_t connectSession = 0, connectPort = 0, connectService = 0, connectFlags = 0, connectContext = 0;
    std::string connectServer;
    std::int64_t connectResult = 0;
    // connection from a URL
    std::int64_t urlSession = 0, urlFlags = 0, urlContext = 0, urlResult = 0;
    std::string urlText;
    // InternetReadFile
    std::int64_t readHandle = 0, readWanted = 0, readCount = 0;
    std::string readBuffer;
    // InternetCloseHandle
    std::int64_t closeHandle = 0;
    // HttpOpenRequest
    std::int64_t openRequestConnection = 0, openRequestFlags = 0, openRequestContext = 0, openRequestResult = 0;
    std::string verb, object, version;
    std::vector<std::string> acceptTypes;
    // HttpSendRequest
    std::int64_t sendHandle = 0;
    std::string sendHeaders;
    std::string optional;
    // The first is the ticket of the optional data now held, 0 for none; the second is the last
    // number given out.
    std::int64_t optionalTicket = 0, optionalLastTicket = 0;
    // HttpQueryInfo
    std::int64_t queryRequest = 0, queryLevel = 0, queryIndex = 0;
    std::string queryBuffer;
    // HttpEndRequest
    std::int64_t endHandle = 0, endFlags = 0, endContext = 0, endBuffers = 0;
    // InternetCanonicalizeUrl
    std::string canonicalIn, canonicalOut;
    std::int64_t canonicalFlags = 0;
    // Last-error number and the captured one.
    std::int64_t lastError = 0, capturedError = 0;

    // Map entries do not move when others are added, so a Handle pointer from find stays good
    // until that entry is erased.
    std::map<std::int64_t, Handle> handles;
    // Numbers rise by 4 and are not reused, so a closed handle's number does not come to mean a
    // newer one.
    std::int64_t nextHandle = 0xCC0004;

    // The text a text getter hands out, kept until the next call.
    std::string handedOut;
};

// A function-local static is built on first use, so exported calls work even during the start-up
// of other static objects.
State &state()
{
    static State s;
    return s;
}

// Copies the caller's bytes, including any NULs, so the caller's buffer need not outlive the
// setter. A null pointer or a length of zero or less gives an empty string.
std::string textOf(const char *text, int64_t length)
{
    if (!text || length <= 0)
        return std::string();
    return std::string(text, static_cast<std::size_t>(length));
}

// The text is copied before its address is given out, so changing the slot afterwards does not
// disturb it. The next text getter overwrites it, whichever slot that one reads.
wininet_text hand(const std::string &text)
{
    State &s = state();
    s.handedOut = text;
    return wininet_text{s.handedOut.data(), static_cast<int64_t>(s.handedOut.size())};
}

// Returns 0 so that a call can record its error and leave in one statement. Success does not reset
// the number, so it is meaningful only after a 0 result.
int64_t fail(std::int64_t error)
{
    state().lastError = error;
    return 0;
}

// Separates an unknown number from a handle of the wrong kind, so passing a session where a
// request is needed gives the incorrect-type error. On success *error is left untouched.
Handle *find(std::int64_t handle, Handle::Type type, std::int64_t *error)
{
    auto it = state().handles.find(handle);
    if (it == state().handles.end()) {
        *error = WININET_ERROR_INVALID_HANDLE;
        return nullptr;
    }
    if (it->second.type != type) {
        *error = WININET_ERROR_INTERNET_INCORRECT_HANDLE_TYPE;
        return nullptr;
    }
    return &it->second;
}

std::int64_t add(Handle handle)
{
    State &s = state();
    const std::int64_t id = s.nextHandle;
    s.nextHandle += 4;
    s.handles.emplace(id, std::move(handle));
    return id;
}

// Removes a handle and everything below it: closing a session takes its connections and their
// requests along. Child numbers are gathered first because the recursive calls erase from the very
// map being walked.
void closeTree(std::int64_t handle)
{
    State &s = state();
    std::vector<std::int64_t> children;
    for (const auto &[id, h] : s.handles)
        if (h.parent == handle)
            children.push_back(id);
    for (const std::int64_t child : children)
        closeTree(child);
    s.handles.erase(handle);
}

std::string decimal(std::int64_t n)
{
    // The longest 64-bit value, with its minus sign, takes 20 characters, so the conversion cannot
    // run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return std::string(digits, end);
}

// Splits a CR LF block into name and value pairs, dropping lines without a colon or with nothing
// before it. "A: 1\r\nB:2" gives ("A", "1") and ("B", "2"); the last line needs no CR LF.
HeaderList headerLines(const std::string &text)
{
    HeaderList list;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        const auto colon = line.find(':');
        if (colon != std::string::npos && colon > 0) {
            std::string value = line.substr(colon + 1);
            // When the value is only blanks the search finds nothing and returns npos, which makes
            // erase clear the whole value.
            value.erase(0, value.find_first_not_of(" \t"));
            list.emplace_back(line.substr(0, colon), value);
        }
        // After a last line without CR LF this lands beyond the end of the text, which ends the
        // loop.
        start = end + 2;
    }
    return list;
}

// The text of a header query; false when the header is not there or the level not understood.
bool queryText(const Handle &request, std::int64_t level, std::int64_t index, std::string *text,
               std::int64_t *nextIndex, std::int64_t *error)
{
    const bool ofRequest = level & queryRequestHeaders;
    // Level 0x20000013 splits into the number modifier and header 0x13 = 19, the status code.
    const std::int64_t header = level & 0xFFFF;
    *nextIndex = index;
    if (level & querySystemTime) {
        *error = WININET_ERROR_HTTP_INVALID_QUERY_REQUEST;
        return false;
    }
    const HttpExchange &x = request.exchange;
    // Request headers come from the list that HTTP_HTTPSendRequest put together, not from the
    // slots.
    const HeaderList &list = ofRequest ? x.headers : x.responseHeaders;
    if (!ofRequest) {
        // These come from the status line and not from a named header, so they are answered before
        // the name lookup. The index plays no part in them and is not advanced.
        switch (header) {
        case 18: *text = x.responseVersion; return true;
        case 19: *text = decimal(x.status); return true;
        case 20: *text = x.statusText; return true;
        case 21:
        case 22: {
            // Raw headers: each line ended by a NUL (21) or by CR LF (22), and one more at the end.
            const std::string end = header == 21 ? std::string(1, '\0') : std::string("\r\n");
            // With CR LF a response with one header comes out as "HTTP/1.1 200 OK\r\nA:
            // 1\r\n\r\n".
            std::string all = x.statusLine + end;
            for (const auto &[name, value] : list)
                all += name + ": " + value + end;
            *text = all + end;
            return true;
        }
        default: break;
        }
    } else if (header == 45) {
        *text = x.verb;
        return true;
    }
    const char *name = karvo::oxlib::httpHeaderOfLevel(header);
    if (!name) {
        *error = WININET_ERROR_HTTP_INVALID_QUERY_REQUEST;
        return false;
    }
    std::int64_t seen = 0;
    for (const auto &[key, value] : list) {
        // Header names are compared without regard to case, as HTTP requires.
        if (strcasecmp(key.c_str(), name) != 0)
            continue;
        // The index counts from 0 among headers of the same name. With two Set-Cookie lines, index
        // 1 skips the first, returns the second and sets the next index to 2; asking with 2 then
        // gives header-not-found.
        if (seen++ < index)
            continue;
        if (level & queryNumber) {
            std::int64_t number = 0;
            // Parsing stops at the first character that is not part of the number, so "120; x"
            // gives 120. A value with no leading digits or one too large for 64 bits is refused.
            const auto r = std::from_chars(value.data(), value.data() + value.size(), number);
            if (r.ec != std::errc()) {
                *error = WININET_ERROR_HTTP_INVALID_QUERY_REQUEST;
                return false;
            }
            *text = decimal(number);
        } else {
            *text = value;
        }
        *nextIndex = index + 1;
        return true;
    }
    *error = WININET_ERROR_HTTP_HEADER_NOT_FOUND;
    return false;
}

} // namespace

} // namespace karvo::wininet

using karvo::wininet::Handle;
using karvo::wininet::HttpExchange;
using karvo::wininet::state;
namespace w = karvo::wininet;

extern "C" {

// --- InternetAttemptConnect ---

int64_t Gen_InternetAttemptConnect(void) { return karvo::oxlib::networkReachable() ? 1 : w::fail(WININET_ERROR_INTERNET_DISCONNECTED); }

// --- InternetOpen ---

void Gen_InternetOpenAccessTypeSet(const char *text, int64_t length) { state().accessType = w::textOf(text, length); }
void Gen_InternetOpenFlagsSet(int64_t value) { state().openFlags = value; }
int64_t Gen_InternetOpenhSessionGet(void) { return state().openResult; }

// Makes a session from the user agent and proxy properties as they stand now, so setting those
// afterwards affects only sessions opened later.
int64_t Gen_InternetOpen(void)
{
    auto &s = state();
    s.openResult = 0;
    Handle session;
    session.type = Handle::Type::Session;
    session.userAgent = s.userAgent;
    // The access type arrives as text, and an empty one counts as "0".
    if (s.accessType.empty() || s.accessType == "0" || s.accessType == "4") {
        session.proxy = HttpExchange::Proxy::System;
    } else if (s.accessType == "1") {
        session.proxy = HttpExchange::Proxy::Direct;
    } else if (s.accessType == "3" && !s.proxyName.empty()) {
        // This branch needs a proxy name; type "3" without one falls through to the parameter
        // error. A bypass list of "a;b c" is stored as "a,b,c".
        session.proxy = HttpExchange::Proxy::Named;
        session.proxyName = s.proxyName;
        // The bypass list is separated by blanks or semicolons; libcurl takes commas.
        for (const char c : s.proxyBypass)
            session.proxyBypass += (c == ' ' || c == ';') ? ',' : c;
    } else {
        return w::fail(WININET_ERROR_INVALID_PARAMETER);
    }
    session.flags = s.openFlags;
    s.openResult = w::add(std::move(session));
    return 1;
}

// --- InternetConnect ---

void Gen_InternetConnecthSessionSet(int64_t value) { state().connectSession = value; }
void Gen_InternetConnectServerNameSet(const char *text, int64_t length) { state().connectServer = w::textOf(text, length); }
void Gen_InternetConnectPortNumberSet(int64_t value) { state().connectPort = value; }
void Gen_InternetConnectServiceSet(int64_t value) { state().connectService = value; }
void Gen_InternetConnectFlagsSet(int64_t value) { state().connectFlags = value; }
void Gen_InternetConnectContextSet(int64_t value) { state().connectContext = value; }
int64_t Gen_InternetConnectNewSessionGet(void) { return state().connectResult; }

// Adds a connection below an existing session. Nothing goes over the network here, so an
// unreachable server shows up only when a request is sent.
int64_t Gen_InternetConnect(void)
{
    auto &s = state();
    s.connectResult = 0;
    std::int64_t error = 0;
    const Handle *session = w::find(s.connectSession, Handle::Type::Session, &error);
    if (!session)
        return w::fail(error);
    // The server name is later pasted into a URL, so it must be a bare host: a "/", "?" or "#"
    // would end the host early, and an "@" would turn what precedes it into a user name. Port 0 is
    // allowed and means the default.
    if (s.connectService != w::serviceHttp || s.connectServer.empty() || s.connectPort < 0 || s.connectPort > 65535
        || s.connectServer.find_first_of("/?#@ \\") != std::string::npos)
        return w::fail(WININET_ERROR_INVALID_PARAMETER);
    Handle connection = *session;
    connection.type = Handle::Type::Connection;
    connection.parent = s.connectSession;
    connection.host = s.connectServer;
    connection.port = s.connectPort;
    // User name and password are taken from the properties at this moment; setting them later does
    // not alter this connection.
    connection.userName = s.userName;
    connection.password = s.password;
    // Replaces the flags copied from the session, so those given to Gen_InternetOpen do not carry
    // over to requests.
    connection.flags = s.connectFlags;
    s.connectResult = w::add(std::move(connection));
    return 1;
}

// --- a connection from a URL ---

void Gen_InternetConnectURLhSessionSet(int64_t value) { state().urlSession = value; }
void Gen_InternetConnectURLURLSet(const char *text, int64_t length) { state().urlText = w::textOf(text, length); }
void Gen_InternetConnectURLFlagsSet(int64_t value) { state().urlFlags = value; }
void Gen_InternetConnectURLContextSet(int64_t value) { state().urlContext = value; }
int64_t Gen_InternetConnectURLNewSessionURLGet(void) { return state().urlResult; }

// Does the work of Gen_InternetConnect with the scheme, host, port and credentials read from a
// URL. The path is not kept; the object name comes from HTTP_HTTPOpenRequest.
int64_t Gen_InternetConnectURL(void)
{
    auto &s = state();
    s.urlResult = 0;
    std::int64_t error = 0;
    const Handle *session = w::find(s.urlSession, Handle::Type::Session, &error);
    if (!session)
        return w::fail(error);
    CURLU *url = curl_url();
    if (!url)
        return w::fail(WININET_ERROR_NOT_ENOUGH_MEMORY);
    // Copies one part and frees libcurl's string. A part the URL lacks comes back empty, which is
    // how a missing user name or password is handled.
    auto part = [url](CURLUPart which, unsigned flags = 0) {
        char *value = nullptr;
        std::string out;
        if (curl_url_get(url, which, &value, flags) == CURLUE_OK && value) {
            out = value;
            curl_free(value);
        }
        return out;
    };
    Handle connection = *session;
    // Without flags the parser demands a scheme, so "host/x" fails as an invalid URL.
    bool ok = curl_url_set(url, CURLUPART_URL, s.urlText.c_str(), 0) == CURLUE_OK;
    if (ok) {
        connection.scheme = part(CURLUPART_SCHEME);
        connection.host = part(CURLUPART_HOST);
        const std::string port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
        std::from_chars(port.data(), port.data() + port.size(), connection.port);
        // Credentials are decoded because they are handed to libcurl apart from the URL: "a%40b"
        // has to become "a@b".
        connection.userName = part(CURLUPART_USER, CURLU_URLDECODE);
        connection.password = part(CURLUPART_PASSWORD, CURLU_URLDECODE);
    }
    // Released before the checks below, so none of their early returns has to do it.
    curl_url_cleanup(url);
    if (!ok || connection.host.empty())
        return w::fail(WININET_ERROR_INTERNET_INVALID_URL);
    if (connection.scheme != "http" && connection.scheme != "https")
        return w::fail(WININET_ERROR_INTERNET_UNRECOGNIZED_SCHEME);
    connection.type = Handle::Type::Connection;
    connection.parent = s.urlSession;
    // The send looks at the secure flag and not at the scheme, so https has to be recorded here to
    // reach the request.
    connection.flags = s.urlFlags | (connection.scheme == "https" ? w::flagSecure : 0);
    s.urlResult = w::add(std::move(connection));
    return 1;
}

// --- InternetReadFile ---

void Gen_InternetReadFileHandleSet(int64_t value) { state().readHandle = value; }
void Gen_InternetReadFileBytesToReadSet(int64_t value) { state().readWanted = value; }
wininet_text Gen_InternetReadFileBufferGet(void) { return w::hand(state().readBuffer); }
int64_t Gen_InternetReadFileBytesReadGet(void) { return state().readCount; }

// Hands out the next piece of a body that is already in memory. With 10 bytes and 4 wanted,
// successive calls give 4, 4, 2 and then 0; success with a count of 0 marks the end.
int64_t Gen_InternetReadFile(void)
{
    auto &s = state();
    s.readBuffer.clear();
    s.readCount = 0;
    std::int64_t error = 0;
    Handle *request = w::find(s.readHandle, Handle::Type::Request, &error);
    if (!request)
        return w::fail(error);
    // Before a successful send there is no complete body, so the state error keeps the caller from
    // taking that for an empty response.
    if (!request->sent)
        return w::fail(WININET_ERROR_INTERNET_INCORRECT_HANDLE_STATE);
    if (s.readWanted < 0)
        return w::fail(WININET_ERROR_INVALID_PARAMETER);
    const std::string &body = request->exchange.responseBody;
    const std::size_t left = body.size() - request->readOffset;
    const std::size_t count = std::min<std::size_t>(left, static_cast<std::size_t>(s.readWanted));
    s.readBuffer = body.substr(request->readOffset, count);
    request->readOffset += count;
    s.readCount = static_cast<std::int64_t>(count);
    return 1;
}

// --- InternetCloseHandle ---

void Gen_InternetCloseHandleHandleSet(int64_t value) { state().closeHandle = value; }

int64_t Gen_InternetCloseHandle(void)
{
    auto &s = state();
    // This check also stops 0, which closeTree would otherwise match as the parent of every
    // session and so close them all.
    if (!s.handles.count(s.closeHandle))
        return w::fail(WININET_ERROR_INVALID_HANDLE);
    w::closeTree(s.closeHandle);
    return 1;
}

// --- session properties ---

void PROP_UserAgentSet(const char *text, int64_t length) { state().userAgent = w::textOf(text, length); }
wininet_text PROP_UserAgentGet(void) { return w::hand(state().userAgent); }
// Gen_InternetConnect copies the user name and password; a connection made from a URL uses the
// URL's own instead, even when it has none.
void PROP_UserNameSet(const char *text, int64_t length) { state().userName = w::textOf(text, length); }
wininet_text PROP_UserNameGet(void) { return w::hand(state().userName); }
void PROP_PassWordSet(const char *text, int64_t length) { state().password = w::textOf(text, length); }
wininet_text PROP_PassWordGet(void) { return w::hand(state().password); }
// Copied when a request is opened, so each request keeps the referrer that was set at that time.
void PROP_ReferrerSet(const char *text, int64_t length) { state().referrer = w::textOf(text, length); }
wininet_text PROP_ReferrerGet(void) { return w::hand(state().referrer); }
// Used only by a session opened with access type "3".
void PROP_ProxyNameSet(const char *text, int64_t length) { state().proxyName = w::textOf(text, length); }
wininet_text PROP_ProxyNameGet(void) { return w::hand(state().proxyName); }
void PROP_ProxyBypassSet(const char *text, int64_t length) { state().proxyBypass = w::textOf(text, length); }
wininet_text PROP_ProxyBypassGet(void) { return w::hand(state().proxyBypass); }

// --- HttpOpenRequest ---

void HTTP_HTTPOpenRequesthHTTPSessionSet(int64_t value) { state().openRequestConnection = value; }
void HTTP_HTTPOpenRequestVerbSet(const char *text, int64_t length) { state().verb = w::textOf(text, length); }
void HTTP_HTTPOpenRequestObjectNameSet(const char *text, int64_t length) { state().object = w::textOf(text, length); }
void HTTP_HTTPOpenRequestVersionSet(const char *text, int64_t length) { state().version = w::textOf(text, length); }
void HTTP_HTTPOpenRequestFlagsSet(int64_t value) { state().openRequestFlags = value; }
void HTTP_HTTPOpenRequestContextSet(int64_t value) { state().openRequestContext = value; }
// Types pile up across requests until this is called, so it belongs before the first type of a new
// list.
int64_t HTTP_HTTPOpenRequestClearTypes(void)
{
    state().acceptTypes.clear();
    return 1;
}
void HTTP_HTTPOpenRequestAddType(const char *text, int64_t length) { state().acceptTypes.push_back(w::textOf(text, length)); }
int64_t HTTP_HTTPOpenRequestCountTypes(void) { return static_cast<int64_t>(state().acceptTypes.size()); }
int64_t HTTP_HTTPOpenRequesthNewSessionGet(void) { return state().openRequestResult; }

// Prepares a request below a connection without sending it. The slots are copied into the handle,
// so they can be reused for the next request straight away.
int64_t HTTP_HTTPOpenRequest(void)
{
    auto &s = state();
    s.openRequestResult = 0;
    std::int64_t error = 0;
    const Handle *connection = w::find(s.openRequestConnection, Handle::Type::Connection, &error);
    if (!connection)
        return w::fail(error);
    // The verb goes into the request line as it is, so a blank or line break would split it. The
    // object name may contain blanks, since these are escaped when the URL is built.
    if (s.verb.find_first_of(" \t\r\n") != std::string::npos || s.object.find_first_of("\r\n") != std::string::npos)
        return w::fail(WININET_ERROR_INVALID_PARAMETER);
    Handle request = *connection;
    request.type = Handle::Type::Request;
    request.parent = s.openRequestConnection;
    request.verb = s.verb.empty() ? std::string("GET") : s.verb;
    // The object is never left empty, and the send relies on this when it looks at its first
    // character.
    request.object = s.object.empty() ? std::string("/") : s.object;
    request.version = s.version.empty() ? std::string("HTTP/1.1") : s.version;
    request.referrer = s.referrer;
    request.acceptTypes = s.acceptTypes;
    // Flags are combined, so a request under an https connection stays secure even if its own
    // flags do not say so.
    request.flags = connection->flags | s.openRequestFlags;
    s.openRequestResult = w::add(std::move(request));
    return 1;
}

// --- HttpSendRequest ---

void HTTP_HTTPSendRequesthSessionSet(int64_t value) { state().sendHandle = value; }
void HTTP_HTTPSendRequestHeadersSet(const char *text, int64_t length) { state().sendHeaders = w::textOf(text, length); }

// Stores the body for the next send and returns a ticket that identifies this text. Setting it
// again gives a higher ticket and makes the earlier one stale.
int64_t HTTP_HTTPSendRequestOptionalSet(const char *text, int64_t length)
{
    auto &s = state();
    s.optional = w::textOf(text, length);
    s.optionalTicket = ++s.optionalLastTicket;
    return s.optionalTicket;
}

void HTTP_HTTPSendRequestOptionalReset(int64_t value)
{
    auto &s = state();
    // Only the holder of the current ticket can clear the data. After two sets with tickets 1 and
    // 2, a reset with 1 does nothing and keeps the newer text, while 2 clears it.
    if (value == s.optionalTicket) {
        s.optional.clear();
        s.optionalTicket = 0;
    }
}

// Builds the exchange from the handle and the send slots, runs it and waits for the whole
// response. The same request can be sent again, since headers and body are assembled afresh each
// time.
int64_t HTTP_HTTPSendRequest(void)
{
    auto &s = state();
    std::int64_t error = 0;
    Handle *request = w::find(s.sendHandle, Handle::Type::Request, &error);
    if (!request)
        return w::fail(error);
    HttpExchange &x = request->exchange;
    const bool secure = request->flags & w::flagSecure;
    const std::int64_t port = request->port > 0 ? request->port : (secure ? 443 : 80);
    const std::string object = request->object.front() == '/' ? request->object : "/" + request->object;
    x.url = std::string(secure ? "https" : "http") + "://" + request->host + ":" + w::decimal(port)
        + w::escapeUnsafe(object);
    x.verb = request->verb;
    x.version = request->version;
    x.userAgent = request->userAgent;
    x.userName = request->userName;
    x.password = request->password;
    x.proxy = request->proxy;
    x.proxyName = request->proxyName;
    x.proxyBypass = request->proxyBypass;
    x.followRedirects = !(request->flags & w::flagNoAutoRedirect);
    // Assigning drops the headers of an earlier send, so the Referer and Accept lines added below
    // do not pile up.
    x.headers = w::headerLines(s.sendHeaders);
    if (!request->referrer.empty())
        x.headers.emplace_back("Referer", request->referrer);
    std::string accept;
    for (const std::string &type : request->acceptTypes)
        accept += (accept.empty() ? "" : ", ") + type;
    // Added even when no types were given: the empty value makes perform suppress libcurl's
    // default Accept header. Types "text/html" and "image/png" become "text/html, image/png".
    x.headers.emplace_back("Accept", accept);
    // Ticket 0 means the optional data was never set or has been reset, so the request goes out
    // without a body.
    x.body = s.optionalTicket ? s.optional : std::string();
    // Cleared before the exchange so that a failed resend blocks reads and does not expose a
    // partial body.
    request->sent = false;
    request->readOffset = 0;
    if (const std::int64_t failed = x.perform())
        return w::fail(failed);
    request->sent = true;
    return 1;
}

// --- HttpQueryInfo ---

void HTTP_HTTPQueryInfoHTTPRequestSet(int64_t value) { state().queryRequest = value; }
void HTTP_HTTPQueryInfoInfoLevelSet(int64_t value) { state().queryLevel = value; }
// Where the search among equal names starts; a successful query for a named header moves it on by
// one.
void HTTP_HTTPQueryInfoIndexSet(int64_t value) { state().queryIndex = value; }
wininet_text HTTP_HTTPQueryInfoBufferGet(void) { return w::hand(state().queryBuffer); }
int64_t HTTP_HTTPQueryInfoBufferLengthGet(void) { return static_cast<int64_t>(state().queryBuffer.size()); }
int64_t HTTP_HTTPQueryInfoIndexGet(void) { return state().queryIndex; }

// Answers from the stored exchange, with no network access. The buffer is emptied first and filled
// only on success, so a failed query reads back as empty text.
int64_t HTTP_HTTPQueryInfo(void)
{
    auto &s = state();
    s.queryBuffer.clear();
    std::int64_t error = 0;
    const Handle *request = w::find(s.queryRequest, Handle::Type::Request, &error);
    if (!request)
        return w::fail(error);
    // Response headers need a completed send, while queries about the request's own headers are
    // let through before it.
    if (!request->sent && !(s.queryLevel & w::queryRequestHeaders))
        return w::fail(WININET_ERROR_INTERNET_INCORRECT_HANDLE_STATE);
    std::int64_t next = s.queryIndex;
    if (!w::queryText(*request, s.queryLevel, s.queryIndex, &s.queryBuffer, &next, &error))
        return w::fail(error);
    // Storing the index lets a caller repeat the call to walk through headers of the same name
    // until header-not-found. Set it back to 0 before asking for another header.
    s.queryIndex = next;
    return 1;
}

// --- HttpEndRequest ---

void HTTP_HTTPEndRequesthSessionSet(int64_t value) { state().endHandle = value; }
void HTTP_HTTPEndRequestFlagsSet(int64_t value) { state().endFlags = value; }
void HTTP_HTTPEndRequestContextSet(int64_t value) { state().endContext = value; }
void HTTP_HTTPEndRequestBuffersSet(int64_t value) { state().endBuffers = value; }
int64_t HTTP_HTTPEndRequestBuffersGet(void) { return state().endBuffers; }

// Only checks that the request was sent; the response was already received in full by
// HTTP_HTTPSendRequest, so nothing is left to finish.
int64_t HTTP_HTTPEndRequest(void)
{
    std::int64_t error = 0;
    const Handle *request = w::find(state().endHandle, Handle::Type::Request, &error);
    if (!request)
        return w::fail(error);
    return request->sent ? 1 : w::fail(WININET_ERROR_INTERNET_INCORRECT_HANDLE_STATE);
}

// --- InternetCanonicalizeUrl ---

void URL_InternetCanonicalizeURLURLSet(const char *text, int64_t length) { state().canonicalIn = w::textOf(text, length); }
void URL_InternetCanonicalizeURLFlagsSet(int64_t value) { state().canonicalFlags = value; }
wininet_text URL_InternetCanonicalizeURLCorrectedGet(void) { return w::hand(state().canonicalOut); }

// Any refusal by canonicalUrl, including an empty input, is reported as an invalid URL and leaves
// the corrected text empty.
int64_t URL_InternetCanonicalizeURL(void)
{
    auto &s = state();
    s.canonicalOut.clear();
    const auto canonical = w::canonicalUrl(s.canonicalIn, s.canonicalFlags);
    if (!canonical)
        return w::fail(WININET_ERROR_INTERNET_INVALID_URL);
    s.canonicalOut = *canonical;
    return 1;
}

// --- last error ---

int64_t Win32_GetLastError(void)
{
    // Takes a snapshot, so later failures do not change what Win32_LastErrorGet returns until the
    // next capture.
    state().capturedError = state().lastError;
    return 1;
}
int64_t Win32_LastErrorGet(void) { return state().capturedError; }
// Changes the live number, not the snapshot: a value set here is read back only after another
// Win32_GetLastError.
void Win32_LastErrorSet(int64_t value) { state().lastError = value; }

} // extern "C"
