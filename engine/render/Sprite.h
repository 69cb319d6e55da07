#pragma once
// What a sprite draw shows and how it is placed.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace Engine {

// A picture: a region of a texture with a world size and a pivot. Cheap to copy.
struct Sprite {
    std::shared_ptr<const Engine::Texture> Texture;
    // Offset x, offset y, scale x, scale y in texture coordinates (from the lower-left corner).
    glm::vec4 UVRect{0.0f, 0.0f, 1.0f, 1.0f};
    // World units at scale 1.
    glm::vec2 Size{1.0f, 1.0f};
    // The point placed at the draw position, in 0..1 of the size from the lower-left corner.
    glm::vec2 Pivot{0.5f, 0.5f};
};

// Where and how one sprite is drawn this frame.
struct SpriteDraw {
    glm::vec2 Position{0.0f, 0.0f};
    float Rotation = 0.0f;  // radians, counter-clockwise
    glm::vec2 Scale{1.0f, 1.0f};
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
    bool FlipX = false;
    bool FlipY = false;
    // Draws of one camera pass are drawn in ascending order; equal orders keep submission order.
    int Order = 0;
};

}  // namespace Engine
