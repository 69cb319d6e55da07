#pragma once
// HttpBackendClient: the client API over HTTP to a vantor-backend server ("http://HOST:PORT").
#include <memory>
#include <string>

#include "platform/backend/BackendClient.h"

namespace httplib {
class Client;
}

namespace Platform::Backend {

class HttpBackendClient : public BackendClient {
public:
    explicit HttpBackendClient(std::string address);
    ~HttpBackendClient() override;

    // The device's own network is taken as present; a server that cannot be reached answers each call with
    // "ServiceUnavailable".
    bool IsReachable() const override { return true; }
    const std::string& Address() const { return _address; }

protected:
    ServiceResponse Transport(const std::string& method, const std::string& ticket, const std::string& body) override;

private:
    std::string _address;
    std::unique_ptr<httplib::Client> _http;  // used on the client's thread only
};

}  // namespace Platform::Backend
