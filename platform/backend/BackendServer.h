#pragma once
// BackendServer: the service over HTTP (cpp-httplib). POST /Client/<Method> with a JSON body and the session
// ticket in X-Authorization; anything else is answered with an error envelope. Serves on its own threads
// from Start until Stop.
#include <memory>
#include <string>
#include <thread>

#include "platform/backend/BackendService.h"

namespace httplib {
class Server;
}

namespace Platform::Backend {

class BackendServer {
public:
    static constexpr const char* TICKET_HEADER = "X-Authorization";
    static constexpr int DEFAULT_THREADS = 32;
    static constexpr int LISTEN_BACKLOG = 1024;

    explicit BackendServer(std::shared_ptr<BackendService> service, int threads = DEFAULT_THREADS);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds host:port (port 0: any free port) and starts serving. False when it cannot bind (logged).
    bool Start(const std::string& host, int port);
    // The bound port, once started.
    int Port() const { return _port; }
    // Stops accepting and waits for the serving thread to end.
    void Stop();

    BackendService& Service() { return *_service; }

private:
    std::shared_ptr<BackendService> _service;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    int _listenSocket = -1;
};

}  // namespace Platform::Backend
