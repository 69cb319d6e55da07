#pragma once
// The account flow's scenes: boot, login, player creation and the hub, with their layouts and settings.
#include "engine/core/Runtime.h"

namespace Vantor::Scenes {

inline constexpr const char* LOGIN = "VantorECS/Scenes/Login";
inline constexpr const char* CREATE_PLAYER = "VantorECS/Scenes/CreatePlayer";
inline constexpr const char* MAIN = "VantorECS/Scenes/Main";

// Seconds the boot scene waits before it loads the login scene.
inline constexpr float BOOT_WAIT = 1.0f;
// Where the update panel sends a player whose app is too old.
inline constexpr const char* STORE_LINK = "https://vantor.example.com/download";

void BuildLoading(Engine::Runtime& runtime);
void BuildLogin(Engine::Runtime& runtime);
void BuildCreatePlayer(Engine::Runtime& runtime);
void BuildMain(Engine::Runtime& runtime);

}  // namespace Vantor::Scenes
