/*
 * The constructor opens a listening loopback socket and starts a thread that takes clients in
 * turn: read the request head, send the chunked answer, close. The destructor raises a stop flag,
 * which the thread checks between waits and before each chunk, and joins the thread before closing
 * the listening socket.
 */
#include "support/ChunkedAnswerServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace testing_support {
namespace {

bool SendAll(int socket, const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
        // A send may take only part of the text, so the loop goes on from what was sent.
        // MSG_NOSIGNAL turns a closed peer into a failed send instead of a signal that would end
        // the test process.
        const ssize_t n = ::send(socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads the request's head; the body, if any, is of no interest.
bool ReadHead(int socket) {
    std::string head;
    char buffer[1024];
    // The blank line may arrive split over two reads, so the whole head is searched each time.
    while (head.find("\r\n\r\n") == std::string::npos) {
        pollfd watched{.fd = socket, .events = POLLIN, .revents = 0};
        if (::poll(&watched, 1, 5000) <= 0) return false;
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

ChunkedAnswerServer::ChunkedAnswerServer(ChunkedAnswer answer)
    : answer_(std::move(answer)), listener_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    // The address was bound with port 0, so the system chose the port and getsockname reported it
    // in network byte order.
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

ChunkedAnswerServer::~ChunkedAnswerServer() {
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

std::string ChunkedAnswerServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void ChunkedAnswerServer::Serve() {
    while (!stopping_) {
        pollfd watched{.fd = listener_, .events = POLLIN, .revents = 0};
        // The short wait bounds how long the destructor's join takes while no client is connected.
        if (::poll(&watched, 1, 20) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        // A client that stops reading fails the send instead of holding the server.
        const timeval patience{.tv_sec = 1, .tv_usec = 0};
        ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        if (ReadHead(client)) Answer(client);
        ::close(client);
    }
}

void ChunkedAnswerServer::Answer(int client) const {
    if (!SendAll(client,
                 "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n"
                 "Connection: close\r\n\r\n"))
        return;
    char size[32];
    // Chunk sizes are written in hexadecimal: a chunk of 26 bytes is announced as "1a".
    std::snprintf(size, sizeof size, "%zx\r\n", answer_.chunk.size());
    const std::string chunk = size + answer_.chunk + "\r\n";
    for (int sent = 0; answer_.count == 0 || sent < answer_.count; ++sent) {
        if (stopping_ || !SendAll(client, chunk)) return;
        std::this_thread::sleep_for(std::chrono::duration<double>(answer_.intervalSeconds));
    }
    // The zero-length chunk ends the body. It is sent only after all `count` chunks; an answer cut
    // short by stopping goes without it.
    SendAll(client, "0\r\n\r\n");
}

}  // namespace testing_support
