/*
 * Builds the paths and cell names of the generated art and looks single cells up in a manifest.
 * Lookups open and parse the manifest anew on each call, as nothing is cached here.
 */
#include "game/gameplay/monster/MonsterAtlas.h"

#include <cstdlib>
#include <fstream>

#include <fmt/format.h>

#include "engine/core/Json.h"

namespace Vantor::Monster {

std::filesystem::path MonsterAtlas::ArtDir() {
    const char* overridden = std::getenv("VANTOR_GENERATED_DIR");
    // A variable set to an empty string counts as unset, and the build's own root applies.
    if (overridden != nullptr && *overridden != '\0') return std::filesystem::path(overridden) / "art";
#ifdef VANTOR_GENERATED_DIR
    return std::filesystem::path(VANTOR_GENERATED_DIR) / "art";
#else
    return std::filesystem::path("generated") / "art";
#endif
}

std::filesystem::path MonsterAtlas::ManifestPath(std::string_view atlas) {
    return ArtDir() / (std::string(atlas) + ".json");
}

std::string_view MonsterAtlas::CellPrefix(GamePlay::ActionState state) {
    switch (state) {
        case GamePlay::ActionState::Idle:
            return "idle";
        case GamePlay::ActionState::Walk:
            return "walk";
        case GamePlay::ActionState::Attack:
            return "attack";
        case GamePlay::ActionState::Dead:
            return "dead";
    }
    // Reached only by a value outside the four cases, which then shows idle frames.
    return "idle";
}

std::string MonsterAtlas::CellName(GamePlay::ActionState state, int frame) {
    return fmt::format("{}_{}", CellPrefix(state), frame);
}

// False means a readable manifest without that cell; a missing file, broken JSON or absent "cells"
// object gives nullopt instead.
std::optional<bool> MonsterAtlas::HasCell(std::string_view atlas, std::string_view cell) {
    std::ifstream in(ManifestPath(atlas), std::ios::binary);
    if (!in) return std::nullopt;
    try {
        auto manifest = Engine::Json::Value::parse(in);
        auto cells = manifest.find("cells");
        if (cells == manifest.end() || !cells->is_object()) return std::nullopt;
        return cells->contains(std::string(cell));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace Vantor::Monster
