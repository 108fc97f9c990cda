// HTTP requests on libcurl (loaded on the first request).
#include "oxlib/httprequest.h"

#include "oxlib/curlapi.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace karvo::oxlib {

namespace {

// Runs one blocking HTTP GET through libcurl and gathers the status line, headers and outcome in a
// Response. get keeps a Transfer on its stack and gives it to both callbacks: libcurl calls
// onHeader for header lines and onBody for pieces of the body. A callback ends the transfer early
// by returning 0, and stoppedAfterHeaders lets get tell that wanted stop from a real write error.
// The sink and headersDone are held by pointer only, which works because easy_perform returns
// before get does.
constexpr long defaultConnectTimeoutMs = 30'000;
constexpr long stallSeconds = 60;
constexpr long longestTransferSeconds = 10 * 60;
constexpr long maxRedirects = 10;

std::string lower(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string trim(const std::string &s)
{
    const auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return std::string();
    const auto end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

// KARVO_OXLIB_TIMEOUT_MS bounds connecting and the whole transfer (for tests); 0 or unset keeps the defaults.
long timeoutOverrideMs()
{
    const char *text = std::getenv("KARVO_OXLIB_TIMEOUT_MS");
    long value = 0;
    // Only the leading number is read, so "1500ms" counts as 1500. Text that does not start with a
    // number, or one too large for long, gives 0, and so does a negative value.
    if (!text || std::from_chars(text, text + std::strlen(text), value).ec != std::errc())
        return 0;
    return value > 0 ? value : 0;
}

struct Transfer {
    HttpRequest::Response response;
    const HttpRequest::BodySink *sink = nullptr;
    const HttpRequest::HeadersDone *headersDone = nullptr;
    bool headersEnded = false;
    bool stoppedAfterHeaders = false;
};

size_t onHeader(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    const std::string line(data, n);
    HttpRequest::Response &r = t->response;
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect or an interim answer): forget the last one's headers.
        r.headers.clear();
        r.statusLine = trim(line);
        // "HTTP/1.0 404 Not Found" splits at its first two spaces into version "HTTP/1.0", status
        // 404 and text "Not Found"; without a second space the text stays empty.
        const auto sp1 = r.statusLine.find(' ');
        r.version = r.statusLine.substr(0, sp1);
        r.status = 0;
        r.statusText.clear();
        if (sp1 != std::string::npos) {
            const auto sp2 = r.statusLine.find(' ', sp1 + 1);
            const std::string code = r.statusLine.substr(sp1 + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp1 - 1);
            std::from_chars(code.data(), code.data() + code.size(), r.status);
            if (sp2 != std::string::npos)
                r.statusText = r.statusLine.substr(sp2 + 1);
        }
        t->headersEnded = false;
        return n;
    }
    if (trim(line).empty()) {
        // An empty line ends a header block. Interim answers (1xx) and redirects (3xx) are not
        // final, so libcurl may go on to the next response. With 200 or 404 the caller is told
        // once, and a query without a sink stops here.
        const bool final = r.status >= 200 && !(r.status >= 300 && r.status < 400);
        if (final && !t->headersEnded && t->headersDone && *t->headersDone)
            (*t->headersDone)(r);
        t->headersEnded = true;
        if (final && (!t->sink || !*t->sink)) {
            t->stoppedAfterHeaders = true;
            return 0; // the headers are all a query needs: the body is not read
        }
        return n;
    }
    // Only the first colon splits the line, so a value such as "host:8080" keeps its own.
    const auto colon = line.find(':');
    if (colon != std::string::npos)
        r.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    return n;
}

size_t onBody(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    // Reached without a sink when a 3xx answer that is not followed has a body, since onHeader
    // lets those headers pass.
    if (!t->sink || !*t->sink) {
        t->stoppedAfterHeaders = true;
        return 0; // the body is not read
    }
    // A count other than n makes libcurl end with a write error; stoppedAfterHeaders stays false,
    // so the response counts as incomplete.
    return (*t->sink)(data, n) ? n : 0;
}

} // namespace

bool HttpRequest::Response::header(const std::string &name, std::string *value) const
{
    const std::string wanted = lower(name);
    for (const auto &[key, v] : headers)
        if (lower(key) == wanted) {
            *value = v;
            return true;
        }
    return false;
}

HttpRequest::Response HttpRequest::get(const std::string &url, const BodySink &sink, const HeadersDone &headersDone,
                                       std::uint64_t maxLength)
{
    Transfer transfer;
    transfer.sink = &sink;
    transfer.headersDone = &headersDone;
    const CurlApi *api = CurlApi::get();
    if (!api)
        return transfer.response;
    CURL *curl = api->easy_init();
    if (!curl)
        return transfer.response;
    transfer.response.session = true;

    curl_slist *headers = nullptr;
    headers = api->slist_append(headers, "Pragma: no-cache");
    headers = api->slist_append(headers, "Cache-Control: no-cache");
    // A name with nothing after the colon makes libcurl leave out the Accept line it would
    // otherwise send.
    headers = api->slist_append(headers, "Accept:");

    api->easy_setopt(curl, CURLOPT_URL, url.c_str());
    api->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->easy_setopt(curl, CURLOPT_MAXREDIRS, maxRedirects);
    api->easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    api->easy_setopt(curl, CURLOPT_USERAGENT, userAgent);
    api->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    api->easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easy_setopt(curl, CURLOPT_HEADERFUNCTION, &onHeader);
    api->easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    api->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
    api->easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Set only with a sink: a header query must still be able to read the headers of a 404 answer.
    if (sink)
        api->easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    if (maxLength > 0)
        api->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxLength));
    if (const long ms = timeoutOverrideMs()) {
        api->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms);
        api->easy_setopt(curl, CURLOPT_TIMEOUT_MS, ms);
    } else {
        api->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, defaultConnectTimeoutMs);
        // A rate below 1 byte per second for 60 seconds ends the transfer as stalled.
        api->easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        api->easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stallSeconds);
        // A server that trickles its bytes must not hold the program for ever either.
        api->easy_setopt(curl, CURLOPT_TIMEOUT, longestTransferSeconds);
    }

    const CURLcode code = api->easy_perform(curl);
    transfer.response.complete = code == CURLE_OK || (code == CURLE_WRITE_ERROR && transfer.stoppedAfterHeaders);
    long status = 0;
    if (api->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status != 0)
        transfer.response.status = status;

    // The handle refers to the header list until it is cleaned up, so the list is freed second.
    api->easy_cleanup(curl);
    api->slist_free_all(headers);
    return transfer.response;
}

} // namespace karvo::oxlib
