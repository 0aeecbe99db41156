#include "platform/backend/LocalBackend.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using platform::LocalBackend;

// A plain TCP client of the backend, so a test controls exactly what is sent and when.
class RawClient {
public:
    explicit RawClient(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        connected_ = ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(socket_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return connected_; }
    void Send(const std::string& text) const { ::send(socket_, text.data(), text.size(), MSG_NOSIGNAL); }
    // Everything the server sends until it closes the connection.
    std::string ReceiveAll() const {
        std::string text;
        char buffer[1024];
        for (ssize_t read; (read = ::recv(socket_, buffer, sizeof buffer, 0)) > 0;)
            text.append(buffer, static_cast<std::size_t>(read));
        return text;
    }
    // Whether the server has closed its end; does not wait.
    bool HungUp() const {
        char byte;
        return ::recv(socket_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }

private:
    int socket_;
    bool connected_ = false;
};

TEST(LocalBackendTest, StopDoesNotWaitForAClientThatSentNothing) {
    LocalBackend backend{{}};
    ASSERT_TRUE(backend.Start());
    RawClient silent(backend.Port());
    ASSERT_TRUE(silent.Connected());
    // A request behind the silent connection is answered, so the server has had its chance to take
    // the silent one first.
    RawClient asking(backend.Port());
    asking.Send("GET /v1/time HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_THAT(asking.ReceiveAll(), testing::StartsWith("HTTP/1.1 200"));

    backend.Stop();
    EXPECT_FALSE(backend.Running());
    // A stop that waited on the silent client would return only after the server gave up on it and
    // hung up.
    EXPECT_FALSE(silent.HungUp());
}

}  // namespace
