// A small HTTP server on 127.0.0.1 at a free port, run on its own threads for the library's internet
// functions to talk to. Each path has a scripted reply; every request head is recorded.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace karvo::test {

class TestHttpServer {
public:
    struct Reply {
        enum Mode {
            Normal,     // status line, headers, body
            CloseEarly, // announces the whole body, sends `sendBytes` of it and closes
            Silent,     // reads the request and never answers
            Trickle,    // sends the head, then one byte of the body every trickleMs
        };
        int status = 200;
        std::string reason = "OK";
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        bool contentLength = true;
        long long announcedLength = -1; // the Content-Length sent, when not the body's size
        Mode mode = Normal;
        std::size_t sendBytes = 0;
        int trickleMs = 200;
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer &) = delete;
    TestHttpServer &operator=(const TestHttpServer &) = delete;

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The server form OXL_IsURL takes.
    std::string server() const { return "127.0.0.1:" + std::to_string(port_); }
    void route(const std::string &path, Reply reply);
    // The first request of the path gets the first reply, the next one the next, the last reply
    // answers every request after that.
    void routeSequence(const std::string &path, std::vector<Reply> replies);
    std::vector<std::string> requests() const;

private:
    void acceptLoop();
    void serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    struct Route {
        std::vector<Reply> replies;
        std::size_t served = 0;
    };
    std::map<std::string, Route> routes_;
    std::vector<std::string> requests_;
    std::vector<std::thread> workers_;
};

} // namespace karvo::test
