#pragma once
// The local backend's HTTP server: cpp-httplib's routing over connections it bounds itself. One
// request per connection, its head and body each within a size and all of it within a time from the
// hand-over; a request over a limit is answered with the limit's status and closed. Closing the
// server's connections ends every exchange in progress at once.

#include <httplib.h>

#include <mutex>
#include <set>

namespace platform::detail {

class BoundedServer final : public httplib::Server {
public:
    // requestSeconds: the time a request has to arrive in full once the connection is handed over.
    explicit BoundedServer(double requestSeconds);

    // Ends the exchanges in progress and refuses connections accepted from now on; thread-safe.
    void CloseConnections();

private:
    bool process_and_close_socket(socket_t socket) override;
    // Registers a connection worth serving; false once the server is closing.
    bool Admit(socket_t socket);
    void Release(socket_t socket);

    double requestSeconds_;
    std::mutex mutex_;
    std::set<socket_t> live_;
    bool closing_ = false;
};

}  // namespace platform::detail
