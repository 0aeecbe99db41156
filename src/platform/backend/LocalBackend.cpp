#include "platform/backend/LocalBackend.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <memory>

#include "platform/backend/detail/BoundedServer.h"

namespace platform {

LocalBackend::LocalBackend(LocalBackendDef def) : def_(std::move(def)) {}

LocalBackend::~LocalBackend() { Stop(); }

std::string LocalBackend::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::int64_t LocalBackend::Now() const {
    if (def_.clock) return def_.clock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int LocalBackend::RunScript(const std::string& path) {
    std::unique_lock lock(mutex_);
    ++counts_[path];
    auto it = scripts_.find(path);
    const Script script = it == scripts_.end() ? Script{} : it->second;
    stopped_.wait_for(lock, std::chrono::duration<double>(script.delaySeconds), [this] { return stopping_; });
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
    server_ = std::make_unique<detail::BoundedServer>(def_.requestSeconds);
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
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
    // Stop joins the connection workers, so none may be left waiting on a client or a script.
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    server_->CloseConnections();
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
