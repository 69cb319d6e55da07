#pragma once
// The wiring of the game's scenes: which objects, behaviours and settings each holds. The app registers
// them and starts by loading INIT, whose init object brings up the framework managers and then moves on.
#include <vector>

#include "engine/core/Runtime.h"

namespace Vantor::Scenes {

inline constexpr const char* INIT = "VantorECS/Scenes/Init";
inline constexpr const char* LOADING = "VantorECS/Scenes/Loading";
inline constexpr const char* GAMEPLAY = "VantorECS/Scenes/GamePlay";

// The framework managers the init object creates, in creation order.
std::vector<Engine::Prefab> FrameworkManagers();

// Registers every scene of the game with the runtime, and the screen templates they open.
void RegisterScenes(Engine::Runtime& runtime);

}  // namespace Vantor::Scenes
