#pragma once
// The local backend's front: one thread that accepts connections on loopback and reads each one's
// request as it arrives, never waiting on any client, and hands a connection over only once its request
// is whole. A refused request is answered with its status and closed, as is one not whole within the
// request time from the accept; a connection silent that long is closed without an answer.

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/detail/RequestFrame.h"

namespace platform::detail {

class RequestReader {
public:
    // Takes the connection's socket, which it is then to answer and close.
    using HandOver = std::function<void(int socket, const std::string& request)>;

    RequestReader(double requestSeconds, HandOver handOver);
    ~RequestReader();
    RequestReader(const RequestReader&) = delete;
    RequestReader& operator=(const RequestReader&) = delete;

    // Listens on 127.0.0.1 at the port (0 picks a free one) and starts reading; the port, or -1 when it
    // cannot be bound.
    int Start(int port);
    // Joins the thread, then closes the listener and every connection not handed over.
    void Stop();

private:
    using Clock = std::chrono::steady_clock;
    struct Connection {
        int socket;
        Clock::time_point deadline;
        RequestFrame frame;
    };

    void Run();
    void Accept();
    // Reads what has arrived; false once the connection has left the reader.
    bool Read(Connection& connection);
    // The poll's wait in milliseconds: until the nearest deadline or the accepting's pause ends, or -1.
    int Timeout(bool accepting) const;

    Clock::duration requestTime_;
    HandOver handOver_;
    int listener_ = -1;
    int wake_ = -1;  // readable once Stop wants the thread to end
    Clock::time_point acceptPausedUntil_;
    std::vector<Connection> connections_;
    std::thread thread_;
};

}  // namespace platform::detail
