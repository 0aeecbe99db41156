#pragma once
// A loopback HTTP peer for client tests that answers every request with a chunked 200: the chunk
// `count` times, `intervalSeconds` apart, or (count 0) until the client goes away.

#include <atomic>
#include <string>
#include <thread>

namespace testing_support {

struct ChunkedAnswer {
    std::string chunk;
    int count = 0;
    double intervalSeconds = 0;
};

class ChunkedAnswerServer {
public:
    // Serves on a free port at once; one client at a time.
    explicit ChunkedAnswerServer(ChunkedAnswer answer);
    ~ChunkedAnswerServer();
    ChunkedAnswerServer(const ChunkedAnswerServer&) = delete;
    ChunkedAnswerServer& operator=(const ChunkedAnswerServer&) = delete;

    // "http://127.0.0.1:<port>".
    std::string BaseUrl() const;

private:
    void Serve();
    void Answer(int client) const;

    ChunkedAnswer answer_;
    int listener_;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

}  // namespace testing_support
