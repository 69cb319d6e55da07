#pragma once
// The pictures UI images name: single sprites, and atlases whose cells an image picks by name.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"

namespace Engine {

class UiSprites {
public:
    static void Register(std::string name, Sprite sprite);
    static void RegisterAtlas(std::string name, std::shared_ptr<const Atlas> atlas);
    static void Clear();
    // The texture and texture rect for an image's sprite and cell; false when the name is unknown.
    // Allocates nothing.
    static bool Resolve(std::string_view sprite, std::string_view cell, Sprite& out);
};

}  // namespace Engine
