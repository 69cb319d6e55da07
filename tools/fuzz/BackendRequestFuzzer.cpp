// libFuzzer target for the backend's request handling: the input is a method name, a line feed and a body,
// served with or without a live session ticket. Every answer must be a JSON envelope whose code is the HTTP
// code; anything else (or a crash) is a finding. Build with -DVANTOR_FUZZ=ON and clang, then run for example
//   build/fuzz/tools/backend_request_fuzzer -max_total_time=300 -max_len=4096
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/SqliteBackendStore.h"

namespace {

struct Target {
    std::shared_ptr<Platform::Backend::BackendService> Service;
    std::string Ticket;
};

Target& Setup() {
    static Target target = [] {
        Engine::Log::SetQuiet(true);
        Target t;
        t.Service = std::make_shared<Platform::Backend::BackendService>(
            std::make_shared<Platform::Backend::SqliteBackendStore>(std::filesystem::path()),
            Platform::Backend::BackendLimits::ForTests());
        auto login = t.Service->Handle("LoginWithCustomID", "", R"({"CustomId":"fuzz","CreateAccount":true})");
        t.Ticket = Engine::Json::Value::parse(login.Body)["data"]["SessionTicket"].get<std::string>();
        return t;
    }();
    return target;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Target& target = Setup();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    bool withTicket = !input.empty() && (input[0] & 1);
    auto split = input.find('\n');
    std::string_view method = split == std::string_view::npos ? input : input.substr(0, split);
    std::string_view body = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    auto response = target.Service->Handle(method, withTicket ? target.Ticket : "", body);
    auto envelope = Engine::Json::Value::parse(response.Body, nullptr, false);
    if (!envelope.is_object() || !envelope.contains("code") || envelope["code"] != response.HttpCode) std::abort();
    return 0;
}
