#pragma once
// A web address the game may open or fetch: http or https only, split into what the HTTP client needs.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct WebUrl {
    std::string Scheme;     // "http" or "https", lower case
    std::string Host;       // without the port
    int Port = 0;           // the scheme's default when the address names none
    std::string Target;     // path and query, at least "/"; the fragment is dropped

    // "scheme://host:port", what the client connects to.
    std::string Origin() const;

    // Nothing when the text is not an http or https address with a host (other schemes, spaces or control
    // characters, a bad port, user names in the address).
    static std::optional<WebUrl> Parse(std::string_view text);
};

}  // namespace Engine
