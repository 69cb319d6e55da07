#pragma once
// The exception boundary: runs a step and turns any exception into a logged error, so the frame goes on.
#include <exception>
#include <string_view>

#include "engine/core/Log.h"

namespace Engine {

// Logs "<what>: <error>" as an error. Returns false when the step threw.
template <typename F>
bool Guard(std::string_view what, F&& step) noexcept {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        Log::Error("{}: {}", what, e.what());
    } catch (...) {
        Log::Error("{}: unknown exception", what);
    }
    return false;
}

// As Guard, with the step's name built only when it is needed (no allocation on the good path).
template <typename Name, typename F>
bool GuardNamed(Name&& name, F&& step) noexcept {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        Log::Error("{}: {}", name(), e.what());
    } catch (...) {
        Log::Error("{}: unknown exception", name());
    }
    return false;
}

}  // namespace Engine
