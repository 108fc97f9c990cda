// One HTTP/1.0 GET on libcurl with the library's fixed settings: its user agent, no cache, only http and
// https (also for redirects), timeouts, and the final response's status line and headers kept.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace karvo::oxlib {

class HttpRequest {
public:
    static constexpr const char *userAgent = "oxlib/2.1(compatible; MSIE 5.5; Windows XP)";

    struct Response {
        bool session = false;  // a transfer could be set up at all
        bool complete = false; // the transfer ended without error (or was stopped after the headers)
        long status = 0;
        std::string version;    // "HTTP/1.0"
        std::string statusText; // the reason phrase
        std::string statusLine;
        std::vector<std::pair<std::string, std::string>> headers;
        // The first value of a header, compared without regard to case; false when it is not there.
        bool header(const std::string &name, std::string *value) const;
    };

    // Body bytes as they arrive; false stops the transfer (a failure).
    using BodySink = std::function<bool(const char *data, std::size_t size)>;
    // Called once when the final response's headers are complete.
    using HeadersDone = std::function<void(const Response &)>;

    // Fetches the URL. Without a sink the transfer is stopped as soon as the headers are in (the body is
    // never read) and that counts as complete. With a sink, a status of 400 or more fails without a body,
    // and so does an announced length above maxLength (0: no limit).
    static Response get(const std::string &url, const BodySink &sink, const HeadersDone &headersDone = {},
                        std::uint64_t maxLength = 0);
};

} // namespace karvo::oxlib
