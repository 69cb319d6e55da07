/*
 * Turns the arguments into options in one pass from left to right: each must be known and not
 * repeated, then a flag is set at once, while other options take the next argument as their value.
 * The first failure fills the error text and returns nothing, so a caller never gets half-read
 * options.
 */
#include "engine/app/LaunchOptions.h"

#include <fmt/format.h>

#include <charconv>
#include <set>
#include <string_view>

namespace Engine {
namespace {

// A whole decimal number in [min, max], digits only (no sign, spaces or fraction).
std::optional<int64_t> WholeNumber(std::string_view text, int64_t min, int64_t max) {
    // The largest int64_t has 19 digits, so longer text is refused, zero-padded numbers included.
    // A 19-digit number can still overflow, which from_chars reports through ec.
    if (text.empty() || text.size() > 19) return std::nullopt;
    // from_chars accepts a leading minus, so without this loop "-0" would pass as 0.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<LaunchOptions> LaunchOptions::Parse(std::span<const char* const> args, std::string& error) {
    LaunchOptions options;
    std::set<std::string_view> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i] ? args[i] : "";
        const bool takesValue = arg == "--frames" || arg == "--seed" || arg == "--screenshot" ||
                                arg == "--backend" || arg == "--device-id";
        const bool known =
            takesValue || arg == "--headless" || arg == "--debug-overlays" || arg == "--help" || arg == "-h";
        if (!known) {
            error = fmt::format("Unknown option '{}' (try --help)", arg);
            return std::nullopt;
        }
        // Compares spellings, so --help and -h may appear together. Values are skipped below and
        // never enter the set.
        if (!seen.insert(arg).second) {
            error = fmt::format("{} is given more than once", arg);
            return std::nullopt;
        }
        if (arg == "--headless") {
            options.Headless = true;
            continue;
        }
        if (arg == "--debug-overlays") {
            options.DebugOverlays = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
            continue;
        }

        const char* what = arg == "--frames" ? "a whole number of frames from 1 to 2147483647"
                           : arg == "--seed" ? "a whole number from 0 to 4294967295"
                           : arg == "--backend" ? "http://HOST:PORT"
                           : arg == "--device-id" ? "an id of 1 to 100 characters"
                                             : "the name of a PNG file";
        if (i + 1 >= args.size() || !args[i + 1]) {
            error = fmt::format("{} needs a value: {}", arg, what);
            return std::nullopt;
        }
        // Steps past the value, so the loop does not read it as an option.
        const std::string_view value = args[++i];
        bool ok = true;
        if (arg == "--frames") {
            auto n = WholeNumber(value, 1, MAX_FRAMES);
            if ((ok = n.has_value())) options.Frames = static_cast<int>(*n);
        } else if (arg == "--seed") {
            auto n = WholeNumber(value, 0, UINT32_MAX);
            if ((ok = n.has_value())) options.Seed = static_cast<uint32_t>(*n);
        } else if (arg == "--backend") {
            ok = value.starts_with("http://") && value.size() > 7;
            if (ok) options.Backend = std::string(value);
        } else if (arg == "--device-id") {
            // A leading -- is taken as the next option: "--device-id --headless" is an error
            // rather than a device named after the flag.
            ok = !value.empty() && value.size() <= 100 && !value.starts_with("--");
            if (ok) options.DeviceId = std::string(value);
        } else {
            ok = !value.empty() && !value.starts_with("--");
            if (ok) options.Screenshot = std::string(value);
        }
        if (!ok) {
            error = fmt::format("{} takes {}, got '{}'", arg, what, value);
            return std::nullopt;
        }
    }
    // Waits until the loop is done because --frames may come before or after --headless. A
    // negative count means it was not given: --headless alone gets 600, with --frames 20 it keeps
    // 20.
    if (options.Headless && options.Frames < 0) options.Frames = DEFAULT_HEADLESS_FRAMES;
    return options;
}

}  // namespace Engine
