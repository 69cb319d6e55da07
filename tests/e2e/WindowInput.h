#pragma once
// What the window tests share: mouse events fed through the window's event queue, pixels of a saved
// frame, and the small item catalogues the meta-game screens start from.
#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/App.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/ItemCollection.h"

namespace WindowTest {

inline void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

// A left click at a window pixel: press in one frame, release in the next.
inline void Click(Engine::App& app, int x, int y) {
    PushMouse(SDL_MOUSEMOTION, x, y);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    app.Step(1.0f / 60.0f);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
    app.Step(1.0f / 60.0f);
}

// The same click on the centre of a UI widget; false when it is missing or hidden.
inline bool ClickOn(Engine::App& app, Engine::Node* node) {
    if (!node || !node->ActiveInHierarchy()) return false;
    glm::vec2 at = Engine::Canvas::CanvasToScreen(node->GetBehaviour<Engine::RectTransform>()->WorldRect().Center());
    Click(app, int(at.x), int(at.y));
    return true;
}

// The same click on the widget at `path`.
inline bool ClickOn(Engine::App& app, std::string_view path) { return ClickOn(app, app.GetRuntime().Find(path)); }

struct Rgb {
    int R, G, B;
    int DistanceTo(Rgb o) const { return std::abs(R - o.R) + std::abs(G - o.G) + std::abs(B - o.B); }
};

inline Rgb At(const Engine::Texture& frame, int x, int y) {
    std::uint32_t v = frame.PixelAt(x, y);
    return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255)};
}

// The frame on screen, saved as PNG under the temporary folder and read back; null when either fails.
inline std::shared_ptr<Engine::Texture> SavedFrame(Engine::App& app, const std::string& name) {
    auto path =
        (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()) + ".png")).string();
    if (!app.GetRenderer().SaveFramePng(path)) return nullptr;
    auto frame = Engine::Texture::FromPng(path);
    std::filesystem::remove(path);
    return frame;
}

// A sword the player starts with and a plate to win.
inline constexpr const char* SWORD_AND_PLATE = R"({
  "DefaultItemSlot": 10,
  "StartItemDatas": ["sword"],
  "Items": [
    {"Id": "sword", "Name": "Sword", "Rarity": 0, "Type": 6, "Properties": [{"Id": 1, "Value": "10"}]},
    {"Id": "plate", "Name": "Plate", "Rarity": 5, "Type": 8, "Properties": [{"Id": 15, "Value": "100"}]}
  ]
})";
// One sword, nothing owned at the start.
inline constexpr const char* SWORD_ONLY = R"({
  "DefaultItemSlot": 10,
  "StartItemDatas": [],
  "Items": [{"Id": "sword", "Name": "Sword", "Rarity": 0, "Type": 6, "Properties": [{"Id": 1, "Value": "10"}]}]
})";

// Installs `catalogue` as the item catalogue, replacing what an earlier test left.
inline void LoadCatalogue(const char* catalogue) {
    Inventory::ItemCollection::ResetForTests();
    Inventory::ItemCollection::Init(Inventory::ItemCollection::FromText(catalogue, "window test catalogue"));
}

}  // namespace WindowTest
