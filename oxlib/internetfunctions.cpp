// Internet reachability, URL cracking, HTTP header queries and download.
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "oxlib/curlapi.h"
#include "oxlib/httpheaderlevels.h"
#include "oxlib/httprequest.h"
#include "oxlib/networkreach.h"
#include "oxlib/oxcall.h"
#include "oxlib/oxentries.h"

namespace karvo::oxlib {

namespace {

// Library entries that test for a network, split a URL, ask a server for one header and download a
// body into a host memory block. They read their arguments through OxCall, and those that take a
// URL or host let libcurl's URL parser check it. Requests go through HttpRequest::get, with an
// empty sink for a header query and a sink that fills the block for a download. setUrl and urlPart
// use the loaded libcurl without a test, so newUrl must have given a handle first.
constexpr std::uint32_t maxDownload = 256u * 1024 * 1024;
constexpr std::size_t headerBuffer = 4096;

// unique_ptr calls this only for a non-null handle, and newUrl makes one only with libcurl loaded,
// so get() needs no test here.
struct UrlDeleter {
    void operator()(CURLU *u) const { CurlApi::get()->url_cleanup(u); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

// A URL handle of the loaded HTTP stack; none when the stack cannot be loaded.
Url newUrl()
{
    const CurlApi *api = CurlApi::get();
    return Url(api ? api->url() : nullptr);
}

CURLUcode setUrl(CURLU *url, const std::string &text, unsigned flags)
{
    return CurlApi::get()->url_set(url, CURLUPART_URL, text.c_str(), flags);
}

std::string urlPart(CURLU *url, CURLUPart part, unsigned flags = 0)
{
    const CurlApi *api = CurlApi::get();
    char *value = nullptr;
    // A part the URL lacks comes back as an error code and so reads as "". A value that is found
    // belongs to libcurl, so it is copied and then released with libcurl's own free.
    if (api->url_get(url, part, &value, flags) != CURLUE_OK || !value)
        return std::string();
    std::string s(value);
    api->free(value);
    return s;
}

// Spaces, control bytes, bytes above ASCII and the characters no URL may hold as they are become %XX.
std::string escapeUnsafe(const std::string &text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // A space becomes %20 and byte 0xE9 becomes %E9. The percent sign is not in the set, so
        // escapes already in the text are not escaped twice.
        if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", ch)) {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string decimal(std::uint64_t n)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return std::string(digits, end);
}

// Whether the URL names a path after its authority (the parser gives "/" for "http://host" and
// "http://host?q", which name none).
bool hasPath(const std::string &url)
{
    const auto authority = url.find("://");
    if (authority == std::string::npos)
        return true;
    const auto end = url.find_first_of("/?#", authority + 3);
    return end != std::string::npos && url[end] == '/';
}

bool startsWithNoCase(const std::string &s, const char *prefix)
{
    return s.size() >= std::strlen(prefix) && strncasecmp(s.c_str(), prefix, std::strlen(prefix)) == 0;
}

std::string headerText(const HttpRequest::Response &r, std::int32_t level)
{
    switch (level) {
    case 18: return r.version;
    case 19: return r.status > 0 ? decimal(static_cast<std::uint64_t>(r.status)) : std::string();
    case 20: return r.statusText;
    case 21: return r.statusLine;
    case 22: {
        std::string all = r.statusLine + "\r\n";
        for (const auto &[name, value] : r.headers)
            all += name + ": " + value + "\r\n";
        return all + "\r\n";
    }
    default: break;
    }
    const char *name = httpHeaderOfLevel(level);
    std::string value;
    if (!name || !r.header(name, &value))
        return std::string();
    return value;
}

} // namespace

void OXL_AttemptConnect(const oxl_call *call) { OxCall(call).setLogical(networkReachable()); }

void OXL_CrackURL(const oxl_call *call)
{
    const OxCall c(call);
    const auto text = c.text(1, 256);
    const auto part = c.number(2).value_or(0);
    if (!text || text->empty()) {
        c.setText("");
        return;
    }
    // The parts as the URL writes them: spaces kept, dot segments left alone.
    Url url = newUrl();
    if (!url || setUrl(url.get(), *text, CURLU_ALLOW_SPACE | CURLU_PATH_AS_IS) != CURLUE_OK) {
        c.setText("");
        return;
    }
    const std::string scheme = urlPart(url.get(), CURLUPART_SCHEME);
    std::string server = urlPart(url.get(), CURLUPART_HOST);
    const std::string port = urlPart(url.get(), CURLUPART_PORT, CURLU_NO_DEFAULT_PORT);
    const std::string path = hasPath(*text) ? urlPart(url.get(), CURLUPART_PATH) : std::string();
    // The server as OXL_IsURL takes it: a port other than the scheme's own, and https named.
    if (!port.empty())
        server += ":" + port;
    if (scheme == "https")
        server = "https://" + server;
    // Each half is held to 255 bytes, so the joined form for part 2 can reach 511.
    if (server.size() >= 256 || path.size() >= 256) {
        c.setText("");
        return;
    }
    if (part == 1)
        c.setText(path);
    else if (part == 2)
        c.setText(server + "^" + path);
    else
        c.setText(server);
}

void OXL_IsURL(const oxl_call *call)
{
    const OxCall c(call);
    const auto server = c.text(1, 256);
    const auto object = c.text(2, 256);
    const auto level = c.number(3);
    if (!server || !object || server->empty() || object->empty() || !level) {
        c.setText("");
        return;
    }
    Url url = newUrl();
    if (!url) {
        c.setText("ERROR-NO SESSION CREATED");
        return;
    }
    // [https://]host[:port]; a plain host is http on port 80.
    std::string host = *server;
    std::string scheme = "http";
    if (startsWithNoCase(host, "https://")) {
        scheme = "https";
        host.erase(0, 8);
    } else if (startsWithNoCase(host, "http://")) {
        host.erase(0, 7);
    }
    // The host is pasted into the target as text, so characters that would begin a path, query or
    // fragment, or add user info, are refused first.
    if (host.empty() || host.find_first_of("/?#@ \\") != std::string::npos
        || setUrl(url.get(), scheme + "://" + host + "/", 0) != CURLUE_OK
        || urlPart(url.get(), CURLUPART_HOST).empty()) {
        c.setText("ERROR-NO CONNECTON FOUND");
        return;
    }
    const std::string target = scheme + "://" + host + (object->front() == '/' ? "" : "/") + escapeUnsafe(*object);
    if (setUrl(url.get(), target, 0) != CURLUE_OK) {
        c.setText("ERROR-CANNOT OPEN HTTP REQUEST");
        return;
    }
    const HttpRequest::Response response = HttpRequest::get(urlPart(url.get(), CURLUPART_URL), {});
    if (!response.session) {
        c.setText("ERROR-NO SESSION CREATED");
        return;
    }
    // Any status is enough, even an error: for a page that is not found, level 19 gives "404". A
    // text of 4096 bytes or more gives "" and is not cut.
    const std::string value = response.status > 0 ? headerText(response, *level) : std::string();
    c.setText(value.size() < headerBuffer ? value : std::string());
}

void OXL_GetURL(const oxl_call *call)
{
    const OxCall c(call);
    const oxl_host *host = OxCall::host();
    const auto text = c.text(1, 256);
    if (!host || !text || text->empty()) {
        c.setText("");
        return;
    }
    Url url = newUrl();
    std::string canonical;
    // Escaping turns one byte into three, so a text of at most 255 bytes can still exceed the
    // limit of 300 tested below.
    if (url && setUrl(url.get(), escapeUnsafe(*text), 0) == CURLUE_OK)
        canonical = urlPart(url.get(), CURLUPART_URL);
    const std::string scheme = url ? urlPart(url.get(), CURLUPART_SCHEME) : std::string();
    if (canonical.empty() || canonical.size() >= 300 || (scheme != "http" && scheme != "https")) {
        c.setText("");
        return;
    }

    std::uint32_t capacity = 64 * 1024;
    // The block is this function's to free until setCountedText takes it over, so a failed request
    // must release it.
    oxl_block block = host->mem_alloc(host->context, capacity);
    if (block == 0) {
        c.setText("");
        return;
    }
    std::uint32_t total = 0;
    auto sink = [&](const char *data, std::size_t size) {
        // total never exceeds maxDownload, so the subtraction cannot wrap and needed fits in 32
        // bits. This also bounds a body whose length was not announced.
        if (size > maxDownload - total)
            return false;
        const auto needed = static_cast<std::uint32_t>(total + size);
        // With 60000 bytes stored and 16384 arriving, 76384 are needed and the capacity doubles
        // from 65536 to 131072. The block is resized while unlocked and locked afresh for the
        // copy, so no pointer is kept across a resize.
        if (needed > capacity) {
            std::uint64_t grown = capacity;
            while (grown < needed)
                grown *= 2;
            const auto newCapacity = static_cast<std::uint32_t>(std::min<std::uint64_t>(grown, maxDownload));
            if (!host->mem_resize(host->context, block, newCapacity))
                return false;
            capacity = newCapacity;
        }
        char *bytes = static_cast<char *>(host->mem_lock(host->context, block));
        if (!bytes)
            return false;
        std::memcpy(bytes + total, data, size);
        host->mem_unlock(host->context, block);
        total = needed;
        OxCall::showStatus("Downloading File....Byte " + decimal(total));
        return true;
    };
    auto headersDone = [](const HttpRequest::Response &r) {
        if (r.status >= 200 && r.status < 300)
            OxCall::showStatus("Downloading File....");
    };

    const HttpRequest::Response response = HttpRequest::get(canonical, sink, headersDone, maxDownload);
    if (!response.complete || response.status < 200 || response.status >= 300) {
        host->mem_free(host->context, block);
        c.setText("");
        return;
    }
    // The length counts the bytes received, while the block itself may be larger; an empty body
    // gives length 0.
    c.setCountedText(block, total);
}

} // namespace karvo::oxlib
