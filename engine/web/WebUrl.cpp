/*
 * Splits an address from left to right: the scheme up to "://", the authority up to the first "/",
 * "?" or "#", and the rest as target. The authority is then divided into host and port, and
 * anything that does not fit ends the parse with nothing.
 */
#include "engine/web/WebUrl.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Engine {

std::string WebUrl::Origin() const {
    // The port is written even when it is the default. An IPv6 host keeps its brackets, so its own
    // colons cannot be taken for the port's.
    return Scheme + "://" + Host + ":" + std::to_string(Port);
}

std::optional<WebUrl> WebUrl::Parse(std::string_view text) {
    // Addresses come from downloaded data: nothing that could mean something else to a client or a shell.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return std::nullopt;
    size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    WebUrl url;
    for (char c : text.substr(0, schemeEnd)) url.Scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (url.Scheme == "http") url.Port = 80;
    else if (url.Scheme == "https") url.Port = 443;
    else return std::nullopt;

    std::string_view rest = text.substr(schemeEnd + 3);
    size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view target = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;

    std::string_view host = authority;
    if (authority.front() == '[') {  // an IPv6 literal
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(0, close + 1);
        authority.remove_prefix(close + 1);
        // After the bracket only ":port" or nothing may follow. Both branches leave `authority`
        // holding just that part.
        if (!authority.empty() && authority.front() != ':') return std::nullopt;
    } else {
        size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        authority = colon == std::string_view::npos ? std::string_view{} : authority.substr(colon);
    }
    if (host.empty()) return std::nullopt;
    if (!authority.empty()) {  // ":port"
        std::string_view digits = authority.substr(1);
        int port = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // from_chars stops at the first character it cannot use, so "80a" fails the `end` test;
        // "-1" and "70000" parse but fail the range, and a bare ":" has no digits.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535)
            return std::nullopt;
        url.Port = port;
    }
    url.Host = std::string(host);

    target = target.substr(0, target.find('#'));
    // "/x?y=1#z" becomes "/x?y=1", "?y=1" becomes "/?y=1", and an empty target becomes "/".
    url.Target = target.empty() || target.front() != '/' ? "/" + std::string(target) : std::string(target);
    return url;
}

}  // namespace Engine
