/*
 * Answers a time route over loopback HTTP, with a delay and a failure that can be set per path.
 * Start builds a new server, registers the route and binds; requests then run on the server's
 * workers, each passing through RunScript before its answer is written. Scripts, counts and the
 * stopping flag are shared with those workers under one mutex. The server pointer, port and
 * running flag are used outside it, so Start and Stop must not overlap.
 */
#include "platform/backend/LocalBackend.h"

#include <nlohmann/json.hpp>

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
    // Counted before the delay, so a request still waiting already shows in RequestCount.
    ++counts_[path];
    auto it = scripts_.find(path);
    // Copied because the wait below releases the mutex, and ClearScript may erase the entry
    // meanwhile.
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
        // Left true by an earlier Stop, it would end every scripted delay at once.
        stopping_ = false;
    }
    Routes();
    // A restart binds the port it had, so its address stays valid.
    const int bound = server_->Start(def_.port != 0 ? def_.port : port_);
    if (bound < 0) {
        server_.reset();
        port_ = 0;
        return false;
    }
    port_ = bound;
    running_ = true;
    return true;
}

void LocalBackend::Stop() {
    if (!running_) return;
    // Stop joins the workers, so none may be left waiting on a script.
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a worker about to wait cannot miss the notification.
        stopping_ = true;
    }
    stopped_.notify_all();
    server_->Stop();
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
