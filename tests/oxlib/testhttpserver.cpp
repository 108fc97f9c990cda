// The test HTTP server on plain sockets.
#include "tests/oxlib/testhttpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace karvo::test {

namespace {

// Loops because send() may take less than it is given; a size of 0 succeeds at once without a
// call. MSG_NOSIGNAL turns a client that has hung up into a false result instead of a SIGPIPE that
// would end the test process.
bool sendAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

// Binds to port 0 on the loopback address, so the kernel picks a free port. If bind or listen
// fails, port_ stays 0 and no thread runs.
TestHttpServer::TestHttpServer()
{
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    const int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(listenFd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
        return;
    // The chosen port is known only after bind, so it is read back from the socket.
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr *>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last: the loop uses listenFd_, and the members it shares are all constructed by now.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

// The acceptor is joined first, so that no worker can be added once the list is taken. The
// listening socket is closed last, when no thread polls it any more.
TestHttpServer::~TestHttpServer()
{
    stop_ = true;
    if (acceptor_.joinable())
        acceptor_.join();
    std::vector<std::thread> workers;
    {
        // The workers are moved out and joined without the lock, because serve() takes mutex_
        // itself and a join under it could wait for ever.
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto &w : workers)
        w.join();
    if (listenFd_ >= 0)
        ::close(listenFd_);
}

void TestHttpServer::route(const std::string &path, Reply reply) { routeSequence(path, {std::move(reply)}); }

void TestHttpServer::routeSequence(const std::string &path, std::vector<Reply> replies)
{
    std::lock_guard lock(mutex_);
    routes_[path] = Route{std::move(replies), 0};
}

std::vector<std::string> TestHttpServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void TestHttpServer::acceptLoop()
{
    while (!stop_) {
        // The 20 ms timeout lets the loop look at stop_ again when no client comes.
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard lock(mutex_);
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

void TestHttpServer::serve(int fd)
{
    std::string head;
    char buffer[4096];
    // Reading ends at the blank line after the headers, at 64 KiB, at stop, or when the client
    // closes; what has arrived by then is still recorded.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && !stop_) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    const auto sp1 = head.find(' ');
    const auto sp2 = head.find(' ', sp1 + 1);
    // For "GET /a HTTP/1.0" the blanks are at 3 and 6, so substr(4, 2) gives "/a".
    const std::string path = sp1 == std::string::npos ? std::string() : head.substr(sp1 + 1, sp2 - sp1 - 1);
    Reply reply;
    bool known = false;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(head);
        auto it = routes_.find(path);
        if (it != routes_.end() && !it->second.replies.empty()) {
            Route &r = it->second;
            // With two replies, served 0, 1, 2 picks index 0, 1, 1: the last one repeats.
            reply = r.replies[std::min(r.served, r.replies.size() - 1)];
            ++r.served;
            known = true;
        }
    }
    if (!known) {
        reply.status = 404;
        reply.reason = "Not Found";
        reply.body = "not here";
    }
    // Keeps the connection open without an answer until the destructor sets stop_.
    if (reply.mode == Reply::Silent) {
        while (!stop_)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::close(fd);
        return;
    }
    std::string out = "HTTP/1.0 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    for (const auto &[name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    // Any announcedLength from 0 up replaces the body's size, so the header can disagree with what
    // is sent.
    if (reply.contentLength)
        out += "Content-Length: "
            + std::to_string(reply.announcedLength >= 0 ? static_cast<unsigned long long>(reply.announcedLength)
                                                        : reply.body.size())
            + "\r\n";
    out += "\r\n";
    if (reply.mode == Reply::Trickle) {
        bool ok = sendAll(fd, out.data(), out.size());
        for (std::size_t i = 0; ok && i < reply.body.size() && !stop_; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.trickleMs));
            ok = sendAll(fd, reply.body.data() + i, 1);
        }
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
        return;
    }
    if (sendAll(fd, out.data(), out.size())) {
        const std::size_t bodyBytes = reply.mode == Reply::CloseEarly ? std::min(reply.sendBytes, reply.body.size())
                                                                       : reply.body.size();
        sendAll(fd, reply.body.data(), bodyBytes);
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

} // namespace karvo::test
