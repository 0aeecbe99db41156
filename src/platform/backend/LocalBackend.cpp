#include "platform/backend/LocalBackend.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace platform {
namespace {

// A connection reaches the server once its request has arrived, or after this long in silence.
constexpr int SilentConnectionSeconds = 30;

// The library's own options, and connections held back while silent.
void ListenOptions(int socket) {
    httplib::default_socket_options(socket);
    ::setsockopt(socket, IPPROTO_TCP, TCP_DEFER_ACCEPT, &SilentConnectionSeconds, sizeof SilentConnectionSeconds);
}

}  // namespace

LocalBackend::LocalBackend(LocalBackendDef def) : def_(std::move(def)) {}

LocalBackend::~LocalBackend() { Stop(); }

std::string LocalBackend::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::int64_t LocalBackend::Now() const {
    if (def_.clock) return def_.clock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int LocalBackend::RunScript(const std::string& path) {
    Script script;
    {
        std::lock_guard lock(mutex_);
        ++counts_[path];
        auto it = scripts_.find(path);
        if (it != scripts_.end()) script = it->second;
    }
    if (script.delaySeconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(script.delaySeconds));
    return script.failureStatus;
}

void LocalBackend::Routes() {
    server_->Get("/v1/time", [this](const httplib::Request&, httplib::Response& response) {
        if (const int failure = RunScript("/v1/time")) {
            response.status = failure;
            return;
        }
        response.set_content(nlohmann::json{{"unixSeconds", Now()}}.dump(), "application/json");
    });
}

bool LocalBackend::Start() {
    if (running_) return true;
    server_ = std::make_unique<httplib::Server>();
    // Stop joins the connection workers, so none may wait on a client: one answer per connection (no
    // kept-alive idling), connections held back while silent, and one handed over silent all the same
    // dropped at once rather than after the keep-alive time-out.
    server_->set_keep_alive_max_count(1);
    server_->set_keep_alive_timeout(0);
    server_->set_socket_options(ListenOptions);
    Routes();
    // A restart binds the port it had, so its address stays valid.
    const int wanted = def_.port != 0 ? def_.port : port_;
    port_ = wanted == 0 ? server_->bind_to_any_port("127.0.0.1")
                        : (server_->bind_to_port("127.0.0.1", wanted) ? wanted : -1);
    if (port_ <= 0) {
        server_.reset();
        port_ = 0;
        return false;
    }
    auto ended = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([server = server_.get(), ended] {
        server->listen_after_bind();
        *ended = true;
    });
    // A stop issued before the accept loop has begun would be lost and the join would hang.
    while (!server_->is_running() && !*ended) std::this_thread::yield();
    running_ = true;
    return true;
}

void LocalBackend::Stop() {
    if (!running_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    running_ = false;
}

void LocalBackend::SetDelay(const std::string& path, double seconds) {
    std::lock_guard lock(mutex_);
    scripts_[path].delaySeconds = seconds;
}

void LocalBackend::SetFailure(const std::string& path, int status) {
    std::lock_guard lock(mutex_);
    scripts_[path].failureStatus = status;
}

void LocalBackend::ClearScript() {
    std::lock_guard lock(mutex_);
    scripts_.clear();
}

int LocalBackend::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace platform
