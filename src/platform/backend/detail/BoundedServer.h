#pragma once
// The local backend's HTTP server: cpp-httplib's routing over requests its RequestReader has read whole,
// answered by a pool of workers, one request per connection. A slow client holds no worker, so it cannot
// delay anyone else's answer. Stop ends every exchange in progress at once.

#include <httplib.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/backend/detail/RequestReader.h"

namespace platform::detail {

class BoundedServer final : public httplib::Server {
public:
    // requestSeconds: the time a request has to arrive in full from the accept, and each write of its
    // answer has to get through.
    explicit BoundedServer(double requestSeconds);
    ~BoundedServer() override;

    // Listens on 127.0.0.1 at the port (0 picks a free one) and serves; the port, or -1 when it cannot
    // be bound.
    int Start(int port);
    // Closes every connection, ending the exchanges in progress, and joins the server's threads.
    void Stop();

private:
    // A worker's answer to a whole request; closes the socket.
    void Answer(int socket, const std::string& request);
    // Registers a connection to answer; false once the server is stopping.
    bool Admit(int socket);
    void Release(int socket);

    double requestSeconds_;
    std::unique_ptr<httplib::TaskQueue> workers_;
    RequestReader reader_;
    std::mutex mutex_;
    std::set<int> live_;
    bool closing_ = false;
};

}  // namespace platform::detail
