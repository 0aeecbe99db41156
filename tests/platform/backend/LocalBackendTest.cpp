#include "platform/backend/LocalBackend.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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
        // A server that never answers fails the test instead of hanging it.
        const timeval patience{.tv_sec = 10, .tv_usec = 0};
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }
    ~RawClient() { ::close(socket_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return connected_; }
    // False once the server has closed the connection.
    bool Send(const std::string& text) const {
        return ::send(socket_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    // Everything the server sends until it closes the connection (or resets it, refusing what was
    // left unread).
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
    LocalBackend backend{{.requestSeconds = 60}};
    ASSERT_TRUE(backend.Start());
    RawClient silent(backend.Port());
    ASSERT_TRUE(silent.Connected());
    // A request behind the silent connection is answered, so the server has had its chance to take
    // the silent one first.
    RawClient asking(backend.Port());
    asking.Send("GET /v1/time HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_THAT(asking.ReceiveAll(), testing::StartsWith("HTTP/1.1 200"));

    const auto begun = std::chrono::steady_clock::now();
    backend.Stop();
    // Generous: only a stop that waited for the silent client's request time fails.
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(2));
    EXPECT_FALSE(backend.Running());
    // The stop hung up on it, and without an answer.
    EXPECT_EQ(silent.ReceiveAll(), "");
    EXPECT_TRUE(silent.HungUp());
}

TEST(LocalBackendTest, APortIsBoundOnlyOnceFreed) {
    LocalBackend first{{}};
    ASSERT_TRUE(first.Start());
    LocalBackend second{{.port = first.Port()}};
    EXPECT_FALSE(second.Start());
    EXPECT_FALSE(second.Running());

    // An answered request leaves its connection lingering on the port after the stop.
    RawClient asking(first.Port());
    asking.Send("GET /v1/time HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_THAT(asking.ReceiveAll(), testing::StartsWith("HTTP/1.1 200"));
    first.Stop();
    EXPECT_TRUE(second.Start());
}

// The status line of the answer, or empty when the server closed without one.
std::string StatusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

TEST(LocalBackendTest, RequestsOverASizeLimitAreRefusedAndClosed) {
    const std::string timeRequest = "GET /v1/time HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // Header lines that bring the request's head to exactly its limit with the blank line.
    const auto filler = [&](std::size_t headBytes) {
        return "X-Fill: " + std::string(headBytes - timeRequest.size() - 12, 'a') + "\r\n";
    };
    const std::string body(LocalBackend::MaxRequestBodyBytes, 'b');
    struct Case {
        const char* name;
        std::string request;
        std::string status;
    };
    const Case cases[] = {
        {"a head at its limit", timeRequest + filler(LocalBackend::MaxRequestHeadBytes) + "\r\n", "HTTP/1.1 200 OK"},
        {"a head past its limit", timeRequest + filler(LocalBackend::MaxRequestHeadBytes + 1) + "\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"a request line longer than the head's limit",
         "GET /" + std::string(LocalBackend::MaxRequestHeadBytes, 'p') + " HTTP/1.1\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"endless headers", timeRequest + std::string(LocalBackend::MaxRequestHeadBytes, 'h'),
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"a body at its limit",
         "POST /v1/none HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body,
         "HTTP/1.1 404 Not Found"},
        {"a body past its declared limit", "POST /v1/none HTTP/1.1\r\nContent-Length: 300000000\r\n\r\n" + body + "b",
         "HTTP/1.1 413 Content Too Large"},
        {"a chunked body past its limit",
         "POST /v1/none HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n20000\r\n" + body + body + "\r\n0\r\n\r\n",
         "HTTP/1.1 413 Content Too Large"},
    };
    LocalBackend backend{{}};
    ASSERT_TRUE(backend.Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(backend.Port());
        ASSERT_TRUE(client.Connected());
        client.Send(c.request);
        EXPECT_EQ(StatusLine(client.ReceiveAll()), c.status);
    }
}

TEST(LocalBackendTest, ARequestThatDoesNotArriveInTimeIsRefusedAndClosed) {
    struct Case {
        const char* name;
        std::string begun;     // sent at once
        std::string trickled;  // then one byte every 20 ms
    };
    const Case cases[] = {
        {"a head that stops", "GET /v1/time HTTP/1.1\r\nHost: 127.0.0.1\r\n", ""},
        {"a head trickling in", "GET /v1/time HTTP/1.1\r\n", std::string(10'000, 'x')},
        {"a body that stops", "POST /v1/none HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc", ""},
        {"a body trickling in", "POST /v1/none HTTP/1.1\r\nContent-Length: 10000\r\n\r\n", std::string(10'000, 'x')},
    };
    LocalBackend backend{{.requestSeconds = 0.3}};
    ASSERT_TRUE(backend.Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(backend.Port());
        ASSERT_TRUE(client.Send(c.begun));
        std::atomic<bool> answered = false;
        std::thread trickle([&] {
            for (const char byte : c.trickled) {
                if (answered || !client.Send(std::string(1, byte))) return;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        const std::string answer = client.ReceiveAll();
        answered = true;
        trickle.join();
        EXPECT_EQ(StatusLine(answer), "HTTP/1.1 408 Request Timeout");
    }
}

TEST(LocalBackendTest, SlowClientsNeitherDelayACompleteRequestNorStayOpen) {
    struct Slow {
        const char* name;
        std::string begun;     // sent at once
        std::string trickled;  // then a byte at a time
        std::string status;    // the answer by the end of the request time; empty: closed without one
    };
    const Slow kinds[] = {
        {"silent", "", "", ""},
        {"a request trickling in whole", "", "GET /v1/time HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK"},
        {"a head that stops", "GET /v1/time HTTP/1.1\r\nHost: 127.0.0.1\r\n", "", "HTTP/1.1 408 Request Timeout"},
        {"a head trickling in", "GET /v1/time HTTP/1.1\r\n", std::string(1000, 'x'), "HTTP/1.1 408 Request Timeout"},
        {"a body trickling in", "POST /v1/none HTTP/1.1\r\nContent-Length: 1000\r\n\r\n", std::string(1000, 'x'),
         "HTTP/1.1 408 Request Timeout"},
    };
    LocalBackend backend{{.requestSeconds = 3}};
    ASSERT_TRUE(backend.Start());
    struct Client {
        Client(const Slow& slow, int port) : kind(slow), raw(port) {}
        const Slow& kind;
        RawClient raw;
        std::size_t sent = 0;  // of the trickled bytes
    };
    std::vector<std::unique_ptr<Client>> slow;
    for (int i = 0; i < 60; ++i) {
        const Slow& kind = kinds[i % std::size(kinds)];
        slow.push_back(std::make_unique<Client>(kind, backend.Port()));
        ASSERT_TRUE(slow.back()->raw.Connected());
        if (!kind.begun.empty()) {
            ASSERT_TRUE(slow.back()->raw.Send(kind.begun));
        }
    }
    std::atomic<bool> done = false;
    std::thread trickle([&] {
        while (!done) {
            for (const auto& client : slow) {
                if (client->sent == client->kind.trickled.size()) continue;
                if (!client->raw.Send(client->kind.trickled.substr(client->sent++, 1)))
                    client->sent = client->kind.trickled.size();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    const auto begun = std::chrono::steady_clock::now();
    RawClient asking(backend.Port());
    asking.Send("GET /v1/time HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_THAT(asking.ReceiveAll(), testing::StartsWith("HTTP/1.1 200"));
    // Generous, yet short of the slow clients' request time: only an answer queued behind them fails.
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(2));

    for (const auto& client : slow) {
        SCOPED_TRACE(client->kind.name);
        EXPECT_EQ(StatusLine(client->raw.ReceiveAll()), client->kind.status);
        // Closed by the server, not given up on by the client.
        EXPECT_TRUE(client->raw.HungUp());
    }
    done = true;
    trickle.join();
}

TEST(LocalBackendTest, StopEndsTricklingClientsAndScriptedDelaysAtOnce) {
    LocalBackend backend{{}};
    ASSERT_TRUE(backend.Start());
    backend.SetDelay("/v1/time", 60);
    RawClient waiting(backend.Port());
    ASSERT_TRUE(waiting.Send("GET /v1/time HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    std::vector<std::unique_ptr<RawClient>> trickling;
    for (int i = 0; i < 60; ++i) {
        trickling.push_back(std::make_unique<RawClient>(backend.Port()));
        ASSERT_TRUE(trickling.back()->Send("GET /v1/time HTTP/1.1\r\nX-Slow: "));
    }
    // The request in the delay has been handed over once it is counted.
    while (backend.RequestCount("/v1/time") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    const auto begun = std::chrono::steady_clock::now();
    backend.Stop();
    // Generous: only a stop that waited for the delay or the clients' request time (5 s) fails.
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(2));
    EXPECT_FALSE(backend.Running());
}

}  // namespace
