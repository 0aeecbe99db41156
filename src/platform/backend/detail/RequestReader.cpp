/*
 * Gathers requests from many loopback clients on one thread, so a slow sender holds up no other.
 * Run polls the wake descriptor, the listener and the open connections; Accept adds connections
 * with a deadline, and Read feeds arriving bytes to each one's frame. A connection leaves when it
 * is handed over whole, refused or closed, and after a hand-over its socket belongs to the
 * receiver. While the thread runs, the connection list is its own; Stop touches it only after
 * joining.
 */
#include "platform/backend/detail/RequestReader.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>

namespace platform::detail {
namespace {

// Out of descriptors, the listener stays readable; accepting waits this long instead of spinning.
constexpr std::chrono::milliseconds AcceptPause{50};

const char* Reason(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 408:
            return "Request Timeout";
        case 413:
            return "Content Too Large";
        default:
            // Stands for 431, the one other status that reaches here.
            return "Request Header Fields Too Large";
    }
}

void Close(int socket) {
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

// Sends without waiting, since a client that does not read would otherwise stall every connection
// on this thread.
void Refuse(int socket, int status) {
    const std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
                               "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    ::send(socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    Close(socket);
}

// A non-blocking listening socket on 127.0.0.1, or -1.
int Listen(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) return -1;
    // A restart binds its port again while the last run's connections linger.
    const int reuse = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket, SOMAXCONN) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

// Asks the system for the bound port, which differs from the requested one when that was 0.
int PortOf(int socket) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

}  // namespace

RequestReader::RequestReader(double requestSeconds, HandOver handOver)
    : requestTime_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(requestSeconds))),
      handOver_(std::move(handOver)) {}

RequestReader::~RequestReader() { Stop(); }

int RequestReader::Start(int port) {
    listener_ = Listen(port);
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (listener_ < 0 || wake_ < 0) {
        // Also cleans up a half-made start: no thread is joinable yet, and only descriptors that
        // were opened get closed.
        Stop();
        return -1;
    }
    thread_ = std::thread([this] { Run(); });
    return PortOf(listener_);
}

void RequestReader::Stop() {
    if (thread_.joinable()) {
        ::eventfd_write(wake_, 1);
        thread_.join();
    }
    // These requests were never handed over, so their sockets are still the reader's to close.
    for (const Connection& connection : connections_) Close(connection.socket);
    connections_.clear();
    for (int* socket : {&listener_, &wake_}) {
        if (*socket >= 0) ::close(*socket);
        *socket = -1;
    }
}

void RequestReader::Run() {
    std::vector<pollfd> watched;
    for (;;) {
        const bool accepting = Clock::now() >= acceptPausedUntil_;
        // poll skips a negative descriptor, so a paused listener keeps its slot and connection i
        // stays at index i + 2.
        watched.assign({{.fd = wake_, .events = POLLIN, .revents = 0},
                        {.fd = accepting ? listener_ : -1, .events = POLLIN, .revents = 0}});
        for (const Connection& connection : connections_)
            watched.push_back({.fd = connection.socket, .events = POLLIN, .revents = 0});
        // A failed poll (interrupted, or short of memory) is tried again.
        if (::poll(watched.data(), watched.size(), Timeout(accepting)) < 0) continue;
        if (watched[0].revents != 0) return;

        const auto now = Clock::now();
        std::size_t kept = 0;
        // Compacts the list in place, in order: if the second of three connections ends, the third
        // moves to index 1 and kept finishes at 2.
        for (std::size_t i = 0; i < connections_.size(); ++i) {
            Connection& connection = connections_[i];
            // Reading comes before the deadline check, so a request completed in this round is
            // still handed over. After false the socket is no longer ours to touch.
            if (watched[i + 2].revents != 0 && !Read(connection)) continue;
            if (now >= connection.deadline) {
                // A client that sent nothing has no request to answer, so it gets no 408.
                if (connection.frame.Empty())
                    Close(connection.socket);
                else
                    Refuse(connection.socket, 408);
                continue;
            }
            if (kept != i) connections_[kept] = std::move(connection);
            ++kept;
        }
        connections_.resize(kept);
        // Comes last because it appends to the connections, which have no entries in this round's
        // poll results.
        if (watched[1].revents != 0) Accept();
    }
}

void RequestReader::Accept() {
    for (;;) {
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket >= 0) {
            connections_.push_back({.socket = socket, .deadline = Clock::now() + requestTime_, .frame = {}});
            continue;
        }
        // These concern one attempt only, so the next waiting client is tried. An empty queue ends
        // the loop without a pause.
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
            acceptPausedUntil_ = Clock::now() + AcceptPause;
        return;
    }
}

bool RequestReader::Read(Connection& connection) {
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t received = ::recv(connection.socket, buffer, sizeof buffer, 0);
        if (received < 0 && errno == EINTR) continue;
        // Drained for now; the connection stays and is polled again.
        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (received <= 0) {
            // Gone, or failed, before its request was whole.
            Close(connection.socket);
            return false;
        }
        switch (connection.frame.Add({buffer, static_cast<std::size_t>(received)})) {
            case RequestFrame::State::Incomplete:
                continue;
            case RequestFrame::State::Complete:
                // The text lives in the connection's frame, which Run drops after this returns, so
                // a receiver that answers later needs its own copy.
                handOver_(connection.socket, connection.frame.Request());
                return false;
            case RequestFrame::State::Refused:
                Refuse(connection.socket, connection.frame.Refusal());
                return false;
        }
    }
}

int RequestReader::Timeout(bool accepting) const {
    std::optional<Clock::time_point> nearest;
    // With the listener unwatched, only this timeout wakes the thread to resume accepting.
    if (!accepting) nearest = acceptPausedUntil_;
    for (const Connection& connection : connections_)
        if (!nearest || connection.deadline < *nearest) nearest = connection.deadline;
    if (!nearest) return -1;
    // Rounded up so poll does not wake just short of the deadline: 0.4 ms left waits 1 ms, where 0
    // would spin. A time already past becomes 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*nearest - Clock::now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

}  // namespace platform::detail
