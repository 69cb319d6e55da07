#pragma once
// Where the generated creature art lives and how its cells are named. Kept in one place so that a change in
// the art generator is one edit here.
//   generated/art/monsters_<kind>.json: {"texture", "width", "height", "cells": {"idle_0": [x, y, w, h],
//   ...}} (pixels, origin top-left); cells idle_0.., walk_0.., attack_0.., dead_0...
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/gameplay/base/ActionState.h"

namespace Vantor::Monster {

class MonsterAtlas {
public:
    // Folder of the generated art (build's generated/art unless VANTOR_GENERATED_DIR names another root).
    static std::filesystem::path ArtDir();
    // Manifest file of an atlas named in the monster table ("monsters_slime").
    static std::filesystem::path ManifestPath(std::string_view atlas);
    // Cell prefix of a state's frames: "idle", "walk", "attack", "dead".
    static std::string_view CellPrefix(GamePlay::ActionState state);
    // Name of frame `frame` of a state: "walk_3".
    static std::string CellName(GamePlay::ActionState state, int frame);
    // Whether the generated atlas `atlas` has the cell `cell`; nothing when the atlas has not been
    // generated (or its manifest cannot be read).
    static std::optional<bool> HasCell(std::string_view atlas, std::string_view cell);
};

}  // namespace Vantor::Monster
