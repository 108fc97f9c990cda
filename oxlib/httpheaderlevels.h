// The header line that a level of the platform's header query names (levels 0 to 70); shared by
// oxlib and the internet stand-in library. Levels 18 to 22 (version, status code, status text,
// raw headers), 45 (the request method) and those above 70 name no header line.
#pragma once

#include <cstdint>
#include <iterator>

namespace karvo::oxlib {

inline const char *httpHeaderOfLevel(std::int64_t level)
{
    static const char *const names[] = {
        "MIME-Version", "Content-Type", "Content-Transfer-Encoding", "Content-ID", "Content-Description",
        "Content-Length", "Content-Language", "Allow", "Public", "Date", "Expires", "Last-Modified",
        "Message-ID", "URI", "Derived-From", "Cost", "Link", "Pragma",
        nullptr, nullptr, nullptr, nullptr, nullptr, // version, status code, status text, raw headers (18-22)
        "Connection", "Accept", "Accept-Charset", "Accept-Encoding", "Accept-Language", "Authorization",
        "Content-Encoding", "Forwarded", "From", "If-Modified-Since", "Location", "Orig-URI", "Referer",
        "Retry-After", "Server", "Title", "User-Agent", "WWW-Authenticate", "Proxy-Authenticate",
        "Accept-Ranges", "Set-Cookie", "Cookie", nullptr, "Refresh", "Content-Disposition", "Age",
        "Cache-Control", "Content-Base", "Content-Location", "Content-MD5", "Content-Range", "ETag", "Host",
        "If-Match", "If-None-Match", "If-Range", "If-Unmodified-Since", "Max-Forwards", "Proxy-Authorization",
        "Range", "Transfer-Encoding", "Upgrade", "Vary", "Via", "Warning", "Expect", "Proxy-Connection",
        "Unless-Modified-Since",
    };
    if (level < 0 || level >= static_cast<std::int64_t>(std::size(names)))
        return nullptr;
    return names[level];
}

} // namespace karvo::oxlib
