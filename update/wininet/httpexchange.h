// One HTTP request and its whole response over libcurl, http and https only (redirects too),
// with the stand-in library's timeouts and body limit.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace karvo::wininet {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpExchange {
    // What to send.
    std::string url;
    std::string verb = "GET";
    std::string version = "HTTP/1.1";
    std::string userAgent;
    std::string userName;
    std::string password;
    HeaderList headers; // sent as they are; "Accept" without value removes the default one
    std::string body;
    bool followRedirects = true;
    enum class Proxy { System, Direct, Named } proxy = Proxy::System;
    std::string proxyName;
    std::string proxyBypass;

    // What came back (the final response after redirects).
    long status = 0;
    std::string statusLine;
    std::string responseVersion;
    std::string statusText;
    HeaderList responseHeaders;
    std::string responseBody;

    // Performs the exchange; 0 when it worked, else the last-error number of the failure.
    std::int64_t perform();

    static constexpr std::uint64_t maxBody = 256u * 1024 * 1024;
};

} // namespace karvo::wininet
