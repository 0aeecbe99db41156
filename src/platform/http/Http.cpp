#include "platform/http/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <map>
#include <memory>
#include <string>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/FramePollers.h"
#include "engine/core/MainThread.h"
#include "engine/core/Statics.h"

namespace platform {
namespace {

struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpRequest request;
    HttpResponse response;
    HttpCallback onComplete;
    bool canceled = false;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (headerList) curl_slist_free_all(headerList);
        if (easy) curl_easy_cleanup(easy);
    }
};

struct State {
    CURLM* multi = nullptr;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers;
    HttpRequestId lastId = 0;
    engine::FramePollers::PollerId poller = 0;
};

State& S() {
    static State state;
    return state;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Taking less than was given ends the transfer.
    if (bytes > t.request.maxBodyBytes - t.response.body.size()) {
        t.tooLarge = true;
        return 0;
    }
    t.response.body.append(data, bytes);
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    const std::string line(data, size * count);
    const auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string value = line.substr(colon + 1);
        const auto first = value.find_first_not_of(" \t");
        const auto last = value.find_last_not_of(" \t\r\n");
        value = first == std::string::npos ? "" : value.substr(first, last - first + 1);
        static_cast<Transfer*>(user)->response.headers.emplace_back(std::move(name), std::move(value));
    }
    return size * count;
}

HttpErrorKind Classify(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return HttpErrorKind::None;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpErrorKind::Timeout;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            return HttpErrorKind::Connection;
        default:
            return HttpErrorKind::Other;
    }
}

void Finish(HttpRequestId id) {
    auto node = S().transfers.extract(id);
    if (node.empty()) return;
    std::unique_ptr<Transfer> transfer = std::move(node.mapped());
    curl_multi_remove_handle(S().multi, transfer->easy);
    engine::MainThread::EndOutsideWork();
    if (transfer->onComplete) transfer->onComplete(transfer->response);
}

void Poll() {
    if (!S().multi) return;
    int running = 0;
    curl_multi_perform(S().multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(S().multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpRequestId id = 0;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&id));
        auto it = S().transfers.find(id);
        if (it == S().transfers.end()) continue;
        Transfer& t = *it->second;
        const CURLcode code = message->data.result;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.response.status = code == CURLE_OK ? static_cast<int>(status) : 0;
        t.response.error = t.tooLarge ? HttpErrorKind::TooLarge : Classify(code);
        if (t.tooLarge)
            t.response.errorMessage = "the answer is longer than " + std::to_string(t.request.maxBodyBytes) + " bytes";
        else if (code != CURLE_OK)
            t.response.errorMessage = t.errorText[0] != '\0' ? t.errorText : curl_easy_strerror(code);
        Finish(id);
    }
    // Cancelled transfers complete in the poll after Cancel, like any other.
    std::vector<HttpRequestId> canceled;
    for (const auto& [id, t] : S().transfers)
        if (t->canceled) canceled.push_back(id);
    for (HttpRequestId id : canceled) Finish(id);
}

void EnsureStarted() {
    if (S().multi) return;
    static const bool globalInit = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)globalInit;
    S().multi = curl_multi_init();
    S().poller = engine::FramePollers::Add(&Poll);
}

}  // namespace

std::string HttpResponse::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (key == name) return value;
    return {};
}

HttpRequest Http::JsonRequest(std::string method, std::string url, std::string jsonBody) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.body = std::move(jsonBody);
    request.headers.emplace_back("Content-Type", "application/json");
    return request;
}

HttpRequestId Http::Send(HttpRequest request, HttpCallback onComplete) {
    EnsureStarted();
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->onComplete = std::move(onComplete);
    const HttpRequest& r = transfer->request;
    assert(r.timeoutSeconds > 0 && "Http::Send: every transfer needs a time-out");
    const HttpRequestId id = ++S().lastId;

    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    if (!r.body.empty() || r.method == "POST" || r.method == "PUT") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body.size()));
    }
    for (const auto& [name, value] : r.headers)
        transfer->headerList = curl_slist_append(transfer->headerList, (name + ": " + value).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(id));

    curl_multi_add_handle(S().multi, easy);
    S().transfers.emplace(id, std::move(transfer));
    engine::MainThread::BeginOutsideWork();
    return id;
}

engine::Task<HttpResponse> Http::SendAsync(HttpRequest request) {
    engine::TaskCompletionSource<HttpResponse> source;
    engine::Task<HttpResponse> task = source.GetTask();
    Send(std::move(request), [source](const HttpResponse& response) mutable { source.TrySetResult(response); });
    return task;
}

void Http::Cancel(HttpRequestId id) {
    auto it = S().transfers.find(id);
    if (it == S().transfers.end() || it->second->canceled) return;
    it->second->canceled = true;
    it->second->response = HttpResponse{};
    it->second->response.error = HttpErrorKind::Canceled;
    it->second->response.errorMessage = "canceled";
}

int Http::InFlight() { return static_cast<int>(S().transfers.size()); }

void Http::ResetStatics() {
    // The outside-work count and the poller registry reset themselves.
    for (auto& [id, transfer] : S().transfers) curl_multi_remove_handle(S().multi, transfer->easy);
    S().transfers.clear();
    if (S().multi) curl_multi_cleanup(S().multi);
    S().multi = nullptr;
    S().poller = 0;
}

ENGINE_REGISTER_STATICS(Platform, &Http::ResetStatics);

}  // namespace platform
