#include "platform/backend/detail/BoundedServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "platform/backend/LocalBackend.h"

namespace platform::detail {
namespace {

using Clock = std::chrono::steady_clock;

// A connection reaches the server once its request has begun to arrive, or after this long in silence.
constexpr int SilentConnectionSeconds = 30;

// The library's own options, and connections held back while silent.
void ListenOptions(int socket) {
    httplib::default_socket_options(socket);
    ::setsockopt(socket, IPPROTO_TCP, TCP_DEFER_ACCEPT, &SilentConnectionSeconds, sizeof SilentConnectionSeconds);
}

// Whether the socket is ready for the events (or hung up) within the time; false when the time is over.
bool WaitReady(int socket, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left < 0) return false;
        pollfd watched{.fd = socket, .events = events, .revents = 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left));
        if (ready >= 0) return ready > 0;
        if (errno != EINTR) return false;
    }
}

const char* Reason(int status) {
    switch (status) {
        case 408:
            return "Request Timeout";
        case 413:
            return "Content Too Large";
        default:
            return "Request Header Fields Too Large";
    }
}

// One connection's request read within its budget: the head up to the blank line, then the body, each
// up to its size, all before the deadline. A read past a limit fails and keeps the limit's status;
// writes are dropped from then on, so the refusal is the only answer the client gets.
class BoundedStream final : public httplib::Stream {
public:
    BoundedStream(int socket, double seconds)
        : socket_(socket),
          seconds_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))),
          deadline_(Clock::now() + seconds_) {}

    // The status of the limit the request went over, or 0.
    int Refusal() const { return refusal_; }

    bool is_readable() const override { return next_ < end_ || WaitReady(socket_, POLLIN, deadline_); }
    bool is_writable() const override { return WaitReady(socket_, POLLOUT, Clock::now() + seconds_); }

    ssize_t read(char* ptr, size_t size) override {
        if (refusal_ != 0) return -1;
        if (next_ == end_) {
            if (!WaitReady(socket_, POLLIN, deadline_)) return Refuse(408);
            const ssize_t received = ::recv(socket_, buffer_, sizeof buffer_, 0);
            if (received <= 0) return received;
            next_ = 0;
            end_ = static_cast<size_t>(received);
        }
        size_t count = std::min(size, end_ - next_);
        if (!inBody_) {
            count = std::min(count, LocalBackend::MaxRequestHeadBytes - headBytes_);
            if (count == 0) return Refuse(431);
            count = UpToHeadEnd(count);
            headBytes_ += count;
        } else {
            count = std::min(count, LocalBackend::MaxRequestBodyBytes - bodyBytes_);
            if (count == 0) return Refuse(413);
            bodyBytes_ += count;
        }
        std::memcpy(ptr, buffer_ + next_, count);
        next_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (refusal_ != 0) return static_cast<ssize_t>(size);
        if (!is_writable()) return -1;
        return ::send(socket_, ptr, size, MSG_NOSIGNAL);
    }

    // The routes do not look at addresses.
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip.clear();
        port = 0;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override { get_remote_ip_and_port(ip, port); }
    socket_t socket() const override { return socket_; }

private:
    ssize_t Refuse(int status) {
        refusal_ = status;
        return -1;
    }

    // How many of the next buffered bytes belong to the head: all of them, or those up to its blank line.
    size_t UpToHeadEnd(size_t count) {
        static constexpr char Terminator[] = "\r\n\r\n";
        for (size_t i = 0; i < count; ++i) {
            const char c = buffer_[next_ + i];
            matched_ = c == Terminator[matched_] ? matched_ + 1 : (c == '\r' ? 1 : 0);
            if (matched_ == 4) {
                inBody_ = true;
                return i + 1;
            }
        }
        return count;
    }

    int socket_;
    Clock::duration seconds_;
    Clock::time_point deadline_;
    char buffer_[4096];
    size_t next_ = 0;
    size_t end_ = 0;
    size_t headBytes_ = 0;
    size_t matched_ = 0;  // characters of the head's terminator seen last
    bool inBody_ = false;
    size_t bodyBytes_ = 0;
    int refusal_ = 0;
};

void AnswerRefusal(int socket, int status) {
    const std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
                               "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    ::send(socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

BoundedServer::BoundedServer(double requestSeconds) : requestSeconds_(requestSeconds) {
    set_socket_options(ListenOptions);
}

void BoundedServer::CloseConnections() {
    std::lock_guard lock(mutex_);
    closing_ = true;
    for (const socket_t socket : live_) ::shutdown(socket, SHUT_RDWR);
}

bool BoundedServer::Admit(socket_t socket) {
    std::lock_guard lock(mutex_);
    if (closing_) return false;
    // Handed over silent means it has been silent for SilentConnectionSeconds already.
    if (!WaitReady(socket, POLLIN, Clock::now())) return false;
    live_.insert(socket);
    return true;
}

void BoundedServer::Release(socket_t socket) {
    std::lock_guard lock(mutex_);
    live_.erase(socket);
}

bool BoundedServer::process_and_close_socket(socket_t socket) {
    bool served = false;
    if (Admit(socket)) {
        BoundedStream stream(socket, requestSeconds_);
        bool closed = false;
        served = process_request(stream, true, closed, nullptr);
        if (stream.Refusal() != 0) AnswerRefusal(socket, stream.Refusal());
        // Before the close, so a closing server never shuts down a number the system has handed out again.
        Release(socket);
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    return served;
}

}  // namespace platform::detail
