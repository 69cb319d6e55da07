#pragma once
// A web GET over http or https, run on a worker thread. The main thread polls it once a frame (Poll, or
// co_await WaitForWeb(request) in a routine); completion, progress and the callbacks of AsyncOperation
// happen there. The body is capped: a larger answer fails instead of filling memory.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Routine.h"

namespace Engine {

struct WebRequestOptions {
    size_t MaxBytes = 64u << 20;  // the largest body taken
    int TimeoutSeconds = 20;      // connecting and each read
};

class WebRequest : public AsyncOperation {
public:
    // Starts the request at once. An address that is not http or https fails on the first poll.
    static std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return _url; }
    // Main thread: takes over the worker's result when it is there. True once the request is done.
    bool Poll();
    // The answer's body and HTTP status (0 when no answer came); valid once done.
    const std::string& Body() const { return _body; }
    int Status() const { return _status; }

private:
    struct Shared;
    WebRequest(std::string url, WebRequestOptions options);
    static void Run(std::shared_ptr<Shared> shared, std::string url, WebRequestOptions options);

    std::string _url;
    std::shared_ptr<Shared> _shared;
    std::thread _worker;
    std::string _body;
    int _status = 0;
};

// Waits in a routine until the request is done, polling it once a frame.
inline WaitUntilAwaiter WaitForWeb(std::shared_ptr<WebRequest> request) {
    return WaitUntil([request = std::move(request)] { return request->Poll(); });
}

}  // namespace Engine
