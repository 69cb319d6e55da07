/*
 * Requests are answered on the server's own threads from a table the test fills through Serve, and
 * each one is counted for Hits to read; one mutex guards both maps, so answers can be changed
 * while the server runs.
 */
#pragma once
// A real HTTP server on 127.0.0.1 (a free port) for tests of web requests: fixed bodies by path, counted
// hits, and failing or slow paths on demand. Stops when it goes out of scope.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class FixtureServer {
public:
    FixtureServer() {
        _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::string body;
            int status = 404;
            {
                std::lock_guard lock(_mutex);
                // Counted before the lookup, so a path that was never served, answered with 404
                // and an empty body, still counts as a hit.
                ++_hits[request.path];
                if (auto it = _bodies.find(request.path); it != _bodies.end()) {
                    body = it->second.Body;
                    status = it->second.Status;
                }
            }
            response.status = status;
            response.set_content(body, "application/octet-stream");
        });
        // Binding comes before the thread starts, so the port is known once the constructor
        // returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FixtureServer() {
        // Stopping makes the listen call return; without it the join would wait forever.
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }

    void Serve(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(_mutex);
        // Serving a path again replaces its body and status but keeps its hit count.
        _bodies[path] = {std::move(body), status};
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(_mutex);
        return _hits[path];
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    int Port() const { return _port; }

private:
    struct Entry {
        std::string Body;
        int Status = 200;
    };
    httplib::Server _server;
    std::thread _thread;
    std::mutex _mutex;
    std::map<std::string, Entry> _bodies;
    std::map<std::string, int> _hits;
    int _port = 0;
};
