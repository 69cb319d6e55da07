/*
 * Holds a rectangle as two corners and derives from them the size, centre, containment and
 * overlap.
 */
#pragma once
// An axis-aligned rectangle in canvas units (origin bottom-left, y up).
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace Engine {

struct UiRect {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};

    glm::vec2 Size() const { return Max - Min; }
    glm::vec2 Center() const { return (Min + Max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
    UiRect Intersect(const UiRect& other) const {
        UiRect r{glm::max(Min, other.Min), glm::min(Max, other.Max)};
        // Rects that don't overlap would leave Max below Min; this collapses the result to zero
        // size instead of a negative one.
        r.Max = glm::max(r.Max, r.Min);
        return r;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace Engine
