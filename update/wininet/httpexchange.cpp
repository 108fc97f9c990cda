// HTTP exchanges on libcurl.
#include "update/wininet/httpexchange.h"

#include "update/wininet/wininet.h"

#include <curl/curl.h>

#include <mutex>

namespace karvo::wininet {

namespace {

// Runs one blocking HTTP request through a fresh libcurl handle and gathers the whole answer in
// memory. perform translates the request fields into libcurl options, and during the transfer
// libcurl calls onHeader and onBody, which write into the same HttpExchange. Redirects are
// followed inside that one call, so the header fields end up describing the last response.
// Transport failures are turned into last-error numbers by lastErrorOf, while an HTTP status such
// as 404 counts as success.
constexpr long connectTimeoutMs = 30'000;
constexpr long stallSeconds = 60;
constexpr long longestTransferSeconds = 10 * 60;
constexpr long maxRedirects = 10;

std::string trim(const std::string &s)
{
    const auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return std::string();
    const auto end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

// libcurl calls this once per header line, with data that is not NUL-terminated, hence the
// explicit length. Returning anything other than the byte count would abort the transfer.
size_t onHeader(char *data, size_t size, size_t count, void *user)
{
    auto *x = static_cast<HttpExchange *>(user);
    const size_t n = size * count;
    const std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect or an interim answer) replaces the last one.
        x->responseHeaders.clear();
        x->statusLine = trim(line);
        // "HTTP/1.1 404 Not Found" splits at the first two blanks into version "HTTP/1.1" and text
        // "Not Found". A line without a reason phrase leaves the text empty.
        const auto sp1 = x->statusLine.find(' ');
        x->responseVersion = x->statusLine.substr(0, sp1);
        x->statusText.clear();
        if (sp1 != std::string::npos) {
            const auto sp2 = x->statusLine.find(' ', sp1 + 1);
            if (sp2 != std::string::npos)
                x->statusText = x->statusLine.substr(sp2 + 1);
        }
        return n;
    }
    const auto colon = line.find(':');
    if (colon != std::string::npos)
        x->responseHeaders.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    return n;
}

size_t onBody(char *data, size_t size, size_t count, void *user)
{
    auto *x = static_cast<HttpExchange *>(user);
    const size_t n = size * count;
    // Returning 0 for a non-empty block makes libcurl stop with CURLE_WRITE_ERROR, which
    // lastErrorOf reports as not enough memory. A body of exactly maxBody bytes still passes.
    if (x->responseBody.size() + n > HttpExchange::maxBody)
        return 0;
    x->responseBody.append(data, n);
    return n;
}

std::int64_t lastErrorOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK: return WININET_ERROR_SUCCESS;
    case CURLE_UNSUPPORTED_PROTOCOL: return WININET_ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_URL_MALFORMAT: return WININET_ERROR_INTERNET_INVALID_URL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return WININET_ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return WININET_ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT: return WININET_ERROR_INTERNET_TIMEOUT;
    case CURLE_TOO_MANY_REDIRECTS: return WININET_ERROR_HTTP_REDIRECT_FAILED;
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_OUT_OF_MEMORY: return WININET_ERROR_NOT_ENOUGH_MEMORY;
    case CURLE_WEIRD_SERVER_REPLY: return WININET_ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE: return WININET_ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    default: return WININET_ERROR_INTERNET_CONNECTION_ABORTED;
    }
}

struct Easy {
    CURL *curl = curl_easy_init();
    curl_slist *headers = nullptr;
    // The easy handle goes first because it refers to the header list, which libcurl does not
    // copy.
    ~Easy()
    {
        if (curl)
            curl_easy_cleanup(curl);
        curl_slist_free_all(headers);
    }
};

} // namespace

std::int64_t HttpExchange::perform()
{
    static std::once_flag once;
    // Global initialisation must happen once before any handle is made, even when several threads
    // start exchanges together.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    long httpVersion = 0;
    if (version == "HTTP/1.0")
        httpVersion = CURL_HTTP_VERSION_1_0;
    else if (version == "HTTP/1.1" || version.empty())
        httpVersion = CURL_HTTP_VERSION_1_1;
    else
        return WININET_ERROR_INVALID_PARAMETER;

    Easy easy;
    if (!easy.curl)
        return WININET_ERROR_NOT_ENOUGH_MEMORY;
    CURL *curl = easy.curl;
    // An empty value yields "Accept:", which libcurl takes as an order to leave out its own
    // default header. The list copies each string, so the temporary may go.
    for (const auto &[name, value] : headers)
        easy.headers = curl_slist_append(easy.headers, (name + ":" + (value.empty() ? "" : " " + value)).c_str());

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, maxRedirects);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, httpVersion);
    if (!userAgent.empty())
        curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
    if (!userName.empty() || !password.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, userName.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, easy.headers);
    // Keeps libcurl from using signals for its timeouts, which matters in a program with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    // Refuses a body whose announced size is too large before it is read; onBody enforces the
    // limit when no size is announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    // Less than one byte per second for stallSeconds ends the transfer as a timeout.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, longestTransferSeconds);
    switch (proxy) {
    case Proxy::System: break;
    // The empty string switches proxies off even if the environment names one; System leaves
    // libcurl's default lookup alone.
    case Proxy::Direct: curl_easy_setopt(curl, CURLOPT_PROXY, ""); break;
    case Proxy::Named:
        curl_easy_setopt(curl, CURLOPT_PROXY, proxyName.c_str());
        curl_easy_setopt(curl, CURLOPT_NOPROXY, proxyBypass.c_str());
        break;
    }

    if (verb == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (verb == "GET" && body.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        if (!body.empty() || verb == "POST" || verb == "PUT") {
            // The explicit size lets the body contain NUL bytes. libcurl keeps only the pointer,
            // so body must stay unchanged until the transfer ends.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        }
        // POSTFIELDS makes the request a POST, so other verbs, including a GET with a body, put
        // their own name over it.
        if (verb != "POST")
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, verb.c_str());
    }

    // onBody appends, so leftovers of an earlier exchange would end up in front of the new body.
    status = 0;
    responseBody.clear();
    responseHeaders.clear();
    const CURLcode code = curl_easy_perform(curl);
    long answered = 0;
    // Read before the result is checked, so a transfer that broke off midway still leaves its
    // status.
    if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answered) == CURLE_OK)
        status = answered;
    if (code != CURLE_OK)
        return lastErrorOf(code);
    return status > 0 ? WININET_ERROR_SUCCESS : WININET_ERROR_HTTP_INVALID_SERVER_RESPONSE;
}

} // namespace karvo::wininet
