#pragma once
// ActionState: what a creature is doing this frame; its sprite animation plays by it. Stored as its integer
// value; tables keyed by it are written with the member names ({"Idle": 4, "Walk": 6}).
#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace Vantor::GamePlay {

enum class ActionState { Idle = 0, Walk = 1, Attack = 2, Dead = 3 };

inline constexpr std::array<ActionState, 4> ACTION_STATES = {ActionState::Idle, ActionState::Walk,
                                                             ActionState::Attack, ActionState::Dead};

constexpr std::string_view Name(ActionState state) {
    switch (state) {
        case ActionState::Idle:
            return "Idle";
        case ActionState::Walk:
            return "Walk";
        case ActionState::Attack:
            return "Attack";
        case ActionState::Dead:
            return "Dead";
    }
    return "?";
}

inline std::optional<ActionState> ActionStateFromName(std::string_view name) {
    for (ActionState s : ACTION_STATES)
        if (Name(s) == name) return s;
    return std::nullopt;
}

}  // namespace Vantor::GamePlay

namespace nlohmann {

// Tables keyed by action state: a JSON object with the member names as keys.
template <typename T>
struct adl_serializer<std::map<Vantor::GamePlay::ActionState, T>> {
    template <typename BasicJson>
    static void to_json(BasicJson& j, const std::map<Vantor::GamePlay::ActionState, T>& m) {
        j = BasicJson::object();
        for (const auto& [state, value] : m) j[std::string(Vantor::GamePlay::Name(state))] = value;
    }
    template <typename BasicJson>
    static void from_json(const BasicJson& j, std::map<Vantor::GamePlay::ActionState, T>& m) {
        if (!j.is_object()) throw std::invalid_argument("a table by action state expects an object");
        m.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto state = Vantor::GamePlay::ActionStateFromName(it.key());
            if (!state) throw std::invalid_argument("unknown action state \"" + it.key() + "\"");
            ::Engine::Json::ReadValue(it.value(), m[*state]);
        }
    }
};

}  // namespace nlohmann
