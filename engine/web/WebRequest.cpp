/*
 * Runs a blocking GET on a worker thread and hands the outcome to the thread that polls. Request
 * and worker each own a share of one Shared block, so either may end first. The worker stores its
 * results under the mutex and sets Finished with them; Poll tests Finished under the same mutex,
 * moves the results out and joins the thread.
 */
#include "engine/web/WebRequest.h"

#include <httplib.h>

#include <mutex>

#include "engine/web/WebUrl.h"

namespace Engine {

// Mutex guards Finished, Error, Body and Status. Progress and Cancelled are atomics, so the
// transfer callbacks use them without the lock.
struct WebRequest::Shared {
    std::mutex Mutex;
    bool Finished = false;
    std::string Error;
    std::string Body;
    int Status = 0;
    std::atomic<float> Progress{0.0f};
    std::atomic<bool> Cancelled{false};
};

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), options));
}

WebRequest::WebRequest(std::string url, WebRequestOptions options)
    : _url(std::move(url)), _shared(std::make_shared<Shared>()) {
    // Run is static and gets copies, not `this`, so the object may be destroyed while the thread
    // goes on.
    _worker = std::thread(&WebRequest::Run, _shared, _url, options);
}

WebRequest::~WebRequest() {
    _shared->Cancelled = true;
    // Not joinable once Poll has joined it. Otherwise it must be joined or detached below, as
    // destroying a joinable std::thread ends the program.
    if (!_worker.joinable()) return;
    bool finished;
    {
        std::lock_guard lock(_shared->Mutex);
        finished = _shared->Finished;
    }
    // A request still connecting would hold the main thread up to its timeout: it is let run out on its own
    // (it only touches the shared state it owns a share of).
    if (finished) _worker.join();
    else _worker.detach();
}

void WebRequest::Run(std::shared_ptr<Shared> shared, std::string text, WebRequestOptions options) {
    std::string error, body;
    int status = 0;
    if (auto url = WebUrl::Parse(text)) {
        httplib::Client client(url->Origin());
        client.set_connection_timeout(options.TimeoutSeconds, 0);
        client.set_read_timeout(options.TimeoutSeconds, 0);
        client.set_follow_location(true);
        if (url->Scheme == "https") client.enable_server_certificate_verification(true);
        bool tooLarge = false;
        auto result = client.Get(
            url->Target,
            [&](const char* data, size_t length) {
                // Tested before appending: with a limit of 100, 90 bytes held and 20 arriving, it
                // stops at 90.
                if (body.size() + length > options.MaxBytes) {
                    tooLarge = true;
                    return false;
                }
                body.append(data, length);
                return !shared->Cancelled.load();
            },
            [&](uint64_t current, uint64_t total) {
                if (total > 0) shared->Progress = static_cast<float>(double(current) / double(total));
                return !shared->Cancelled.load();
            });
        // Comes before the result test, because stopping the receiver also makes the result a
        // failure, with a less telling error.
        if (tooLarge) {
            error = "the answer is larger than " + std::to_string(options.MaxBytes) + " bytes";
        } else if (!result) {
            error = httplib::to_string(result.error());
        } else {
            status = result->status;
            if (status < 200 || status >= 300) error = "HTTP error " + std::to_string(status);
        }
        // A broken transfer loses its partial body; an HTTP error such as 404 has a status and
        // keeps the body.
        if (!error.empty() && status == 0) body.clear();
    } else {
        error = "not an http or https address";
    }
    std::lock_guard lock(shared->Mutex);
    shared->Error = std::move(error);
    shared->Body = std::move(body);
    shared->Status = status;
    shared->Finished = true;
}

bool WebRequest::Poll() {
    if (IsDone()) return true;
    SetProgress(_shared->Progress.load());
    std::string error;
    {
        // The lock ends with this block, so Complete and Fail run their callbacks without holding
        // it.
        std::lock_guard lock(_shared->Mutex);
        if (!_shared->Finished) return false;
        _body = std::move(_shared->Body);
        _status = _shared->Status;
        error = std::move(_shared->Error);
    }
    if (_worker.joinable()) _worker.join();
    if (error.empty()) Complete();
    else Fail(std::move(error));
    return true;
}

}  // namespace Engine
