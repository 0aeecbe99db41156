#pragma once
// HTTP client over libcurl's multi interface, driven from the frame loop. Completion
// callbacks run on the main thread inside Engine::Tick, never on another thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"

namespace platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    // Enough for any JSON answer of the publisher backend; an endpoint that knows its answer is small
    // sets its own limit.
    static constexpr std::size_t DefaultMaxBodyBytes = 1024 * 1024;

    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    double timeoutSeconds = 10;                      // whole transfer, connection included; more than 0
    std::size_t maxBodyBytes = DefaultMaxBodyBytes;  // a longer answer fails with TooLarge
};

enum class HttpErrorKind {
    None,        // the peer answered (any status)
    Timeout,     // no complete answer within the time-out
    Connection,  // could not connect or the connection broke
    Canceled,    // cancelled by the caller
    TooLarge,    // the answer's body is longer than the request's maxBodyBytes
    Other,
};

struct HttpResponse {
    int status = 0;  // 0 when no answer arrived
    std::string body;
    HttpHeaders headers;  // names lower-cased
    HttpErrorKind error = HttpErrorKind::None;
    std::string errorMessage;

    // An answer with a 2xx status.
    bool Succeeded() const { return error == HttpErrorKind::None && status >= 200 && status < 300; }
    // The first header of that (lower-case) name, or empty.
    std::string Header(const std::string& name) const;
};

using HttpRequestId = std::uint64_t;
using HttpCallback = std::function<void(const HttpResponse&)>;

class Http {
public:
    // Starts the transfer; the callback runs once, on the main thread.
    static HttpRequestId Send(HttpRequest request, HttpCallback onComplete);
    // As Send, as a task: it completes with the response (failures included) and never faults.
    static engine::Task<HttpResponse> SendAsync(HttpRequest request);
    // Builds a request with a JSON body and its content type.
    static HttpRequest JsonRequest(std::string method, std::string url, std::string jsonBody);
    // The callback runs with Canceled in the next poll; an unknown id does nothing.
    static void Cancel(HttpRequestId id);
    static int InFlight();
    // Aborts every transfer without calling back.
    static void ResetStatics();
};

}  // namespace platform
