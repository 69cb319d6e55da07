#include "platform/backend/BackendServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include "engine/core/Log.h"
#include "platform/backend/BackendErrors.h"

namespace Platform::Backend {

namespace {

constexpr const char* JSON_TYPE = "application/json";

void Answer(httplib::Response& response, int code, const std::string& body) {
    response.status = code;
    response.set_content(body, JSON_TYPE);
}

// An error envelope; `status` replaces the kind's own HTTP code when given.
void AnswerError(httplib::Response& response, BackendErrorKind kind, std::string message, int status = 0) {
    BackendError error = MakeError(kind, std::move(message));
    if (status != 0) error.HttpCode = status;
    Answer(response, error.HttpCode, ErrorEnvelope(error));
}

}  // namespace

BackendServer::BackendServer(std::shared_ptr<BackendService> service, int threads)
    : _service(std::move(service)), _server(std::make_unique<httplib::Server>()) {
    auto& server = *_server;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(std::max(1, threads))); };
    // Oversize bodies are refused by the library before they are read (answered 413 below).
    server.set_payload_max_length(_service->Limits().MaxBodyBytes);
    // Clients keep their connection for many calls; an idle one is closed soon, so a stop does not wait long.
    server.set_keep_alive_max_count(1000);
    server.set_keep_alive_timeout(1);
    server.set_tcp_nodelay(true);
    server.set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        _listenSocket = socket;
    });
    server.Post(R"(/Client/([A-Za-z]+))", [this](const httplib::Request& request, httplib::Response& response) {
        std::string ticket = request.get_header_value(TICKET_HEADER);
        ServiceResponse answer = _service->Handle(request.matches[1].str(), ticket, request.body);
        Answer(response, answer.HttpCode, answer.Body);
        if (answer.HttpCode == 429) {
            auto retry = Engine::Json::Value::parse(answer.Body, nullptr, false);
            if (retry.is_object() && retry.contains("retryAfterSeconds")) {
                response.set_header("Retry-After",
                                    std::to_string(static_cast<int>(retry["retryAfterSeconds"].get<double>()) + 1));
            }
        }
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;  // the service's own error envelope
        if (response.status == 413) {
            AnswerError(response, BackendErrorKind::InvalidRequest, "The request body is too large", 413);
        } else if (response.status == 404 || response.status == 405) {
            AnswerError(response, BackendErrorKind::APINotFound, "Calls are POST /Client/<Method>");
        } else {
            AnswerError(response, BackendErrorKind::InvalidRequest, "The request could not be read", response.status);
        }
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        AnswerError(response, BackendErrorKind::InternalServerError, "The backend could not serve the call");
    });
}

BackendServer::~BackendServer() { Stop(); }

bool BackendServer::Start(const std::string& host, int port) {
    if (port == 0) {
        _port = _server->bind_to_any_port(host.c_str());
        if (_port < 0) _port = 0;
    } else if (_server->bind_to_port(host.c_str(), port)) {
        _port = port;
    } else {
        _port = 0;
    }
    if (_port == 0) {
        Engine::Log::Error("vantor-backend cannot listen on {}:{}", host, port);
        return false;
    }
    // The library listens with a queue of 5 connections; many clients connecting at once need more, and
    // listening again on the bound socket raises it.
    if (_listenSocket >= 0) ::listen(_listenSocket, LISTEN_BACKLOG);
    _thread = std::thread([this] { _server->listen_after_bind(); });
    return true;
}

void BackendServer::Stop() {
    if (!_thread.joinable()) return;
    _server->stop();
    _thread.join();
}

}  // namespace Platform::Backend
