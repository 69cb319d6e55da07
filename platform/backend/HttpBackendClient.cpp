/*
 * Carries each client call as an HTTP POST to /Client/ plus the method name, with the ticket in a
 * header and JSON in the body. The connection is built on the first call and reused afterwards.
 */
#include "platform/backend/HttpBackendClient.h"

#include <httplib.h>

#include "platform/backend/BackendErrors.h"
#include "platform/backend/BackendServer.h"

namespace Platform::Backend {

HttpBackendClient::HttpBackendClient(std::string address) : _address(std::move(address)) {}

HttpBackendClient::~HttpBackendClient() { StopWorker(); }

ServiceResponse HttpBackendClient::Transport(const std::string& method, const std::string& ticket,
                                             const std::string& body) {
    if (!_http) {
        _http = std::make_unique<httplib::Client>(_address);
        // Five seconds to connect, then thirty to wait for reply data.
        _http->set_connection_timeout(5, 0);
        _http->set_read_timeout(30, 0);
        _http->set_keep_alive(true);
        _http->set_tcp_nodelay(true);
    }
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace(BackendServer::TICKET_HEADER, ticket);
    auto result = _http->Post(("/Client/" + method).c_str(), headers, body, "application/json");
    // False only when no HTTP reply came; a reply with an error status passes through below
    // unchanged.
    if (!result) {
        BackendError error = MakeError(BackendErrorKind::ServiceUnavailable,
                                       "Cannot reach the backend: " + httplib::to_string(result.error()));
        return {error.HttpCode, ErrorEnvelope(error)};
    }
    return {result->status, result->body};
}

}  // namespace Platform::Backend
