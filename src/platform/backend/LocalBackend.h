#pragma once
// A local stand-in of the publisher's HTTP backend, on loopback. The app starts one when no
// backend address is configured; tests use it as a real peer and script its delays and failures.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

namespace detail {
class BoundedServer;
}

struct LocalBackendDef {
    std::string dataDir;  // where the backend keeps its state
    int port = 0;         // 0 picks a free port
    // The server's own clock in Unix seconds; the system clock when empty.
    std::function<std::int64_t()> clock;
    // The time a request has to arrive in full once its connection is accepted.
    double requestSeconds = 5;
};

class LocalBackend {
public:
    // A request is answered with 431 and closed when its request line and headers exceed this, with
    // 413 when its body does, with 400 when its body's length is unreadable, and with 408 when it has not
    // arrived within LocalBackendDef::requestSeconds. Our clients send a token and a small JSON body at most.
    static constexpr std::size_t MaxRequestHeadBytes = 8 * 1024;
    static constexpr std::size_t MaxRequestBodyBytes = 64 * 1024;

    explicit LocalBackend(LocalBackendDef def);
    ~LocalBackend();
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    // Binds 127.0.0.1 and serves on threads of its own; false when the port cannot be bound. After a
    // Stop it binds the same port again.
    bool Start();
    // Stops serving and joins the server's threads without waiting for any client: exchanges in
    // progress and scripted delays end at once.
    void Stop();
    bool Running() const { return running_; }
    int Port() const { return port_; }
    // "http://127.0.0.1:<port>".
    std::string BaseUrl() const;

    // Scripting for tests: every answer to the path waits this long, or fails with the status.
    void SetDelay(const std::string& path, double seconds);
    void SetFailure(const std::string& path, int status);
    void ClearScript();
    // Number of requests served on the path.
    int RequestCount(const std::string& path) const;

private:
    struct Script {
        double delaySeconds = 0;
        int failureStatus = 0;
    };
    // Applies the path's script; returns the failure status or 0.
    int RunScript(const std::string& path);
    std::int64_t Now() const;
    void Routes();

    LocalBackendDef def_;
    std::unique_ptr<detail::BoundedServer> server_;
    bool running_ = false;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;  // wakes scripted delays
    bool stopping_ = false;
    std::map<std::string, Script> scripts_;
    std::map<std::string, int> counts_;
};

}  // namespace platform
