#include "platform/backend/detail/BoundedServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace platform::detail {
namespace {

using Clock = std::chrono::steady_clock;

// A whole request read from memory, its answer written to the connection, each write within the time.
class AnswerStream final : public httplib::Stream {
public:
    AnswerStream(int socket, const std::string& request, double writeSeconds)
        : socket_(socket),
          request_(request),
          writeTime_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(writeSeconds))) {}

    bool is_readable() const override { return next_ < request_.size(); }
    // Whether the connection takes more (or has failed, which the send then reports) within the time.
    bool is_writable() const override {
        const auto deadline = Clock::now() + writeTime_;
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left < 0) return false;
            pollfd watched{.fd = socket_, .events = POLLOUT, .revents = 0};
            const int ready = ::poll(&watched, 1, static_cast<int>(left));
            if (ready >= 0) return ready > 0;
            if (errno != EINTR) return false;
        }
    }

    ssize_t read(char* ptr, size_t size) override {
        const size_t count = std::min(size, request_.size() - next_);
        std::memcpy(ptr, request_.data() + next_, count);
        next_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        for (;;) {
            if (!is_writable()) return -1;
            const ssize_t sent = ::send(socket_, ptr, size, MSG_NOSIGNAL);
            if (sent >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return sent;
        }
    }

    // The routes do not look at addresses.
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip.clear();
        port = 0;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override { get_remote_ip_and_port(ip, port); }
    socket_t socket() const override { return socket_; }

private:
    int socket_;
    const std::string& request_;
    size_t next_ = 0;
    Clock::duration writeTime_;
};

}  // namespace

BoundedServer::BoundedServer(double requestSeconds)
    : requestSeconds_(requestSeconds), reader_(requestSeconds, [this](int socket, const std::string& request) {
          workers_->enqueue([this, socket, request] { Answer(socket, request); });
      }) {}

BoundedServer::~BoundedServer() { Stop(); }

int BoundedServer::Start(int port) {
    // The library's own pool, as its accept loop would make it.
    workers_.reset(new_task_queue());
    const int bound = reader_.Start(port);
    if (bound < 0) Stop();
    return bound;
}

void BoundedServer::Stop() {
    // No request is handed over once the reader has stopped, so none reaches a stopped pool.
    reader_.Stop();
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        for (const int socket : live_) ::shutdown(socket, SHUT_RDWR);
    }
    // The queued answers find the server closing and only close their connections.
    if (workers_) workers_->shutdown();
    workers_.reset();
}

bool BoundedServer::Admit(int socket) {
    std::lock_guard lock(mutex_);
    if (closing_) return false;
    live_.insert(socket);
    return true;
}

void BoundedServer::Release(int socket) {
    std::lock_guard lock(mutex_);
    live_.erase(socket);
}

void BoundedServer::Answer(int socket, const std::string& request) {
    if (Admit(socket)) {
        AnswerStream stream(socket, request, requestSeconds_);
        bool closed = false;
        process_request(stream, true, closed, nullptr);
        // Before the close, so a stopping server never shuts down a number the system has handed out again.
        Release(socket);
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

}  // namespace platform::detail
