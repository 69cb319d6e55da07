#pragma once
// Rect layout of a UI node, relative to its parent's rect: anchors (0..1 of the parent), pivot (0..1 of
// itself), anchored position (pivot offset from the anchor point) and size delta, all in canvas units.
// The node's local scale (x, y) scales the rect about its pivot.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class RectTransform : public Behaviour {
public:
    glm::vec2 AnchorMin{0.5f, 0.5f};
    glm::vec2 AnchorMax{0.5f, 0.5f};
    glm::vec2 Pivot{0.5f, 0.5f};
    glm::vec2 AnchoredPosition{0.0f};
    glm::vec2 SizeDelta{100.0f, 100.0f};

    // Fills the parent.
    void Stretch(glm::vec2 inset = {0.0f, 0.0f});
    // Anchored at one point of the parent (anchor min = max = pivot = `anchor`), with this size and offset.
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f});
    // Size along the axes the anchors do not stretch; the current size where they do.
    void SetSize(glm::vec2 size);

    // The rect in canvas units, from the enclosing canvas down.
    UiRect WorldRect() const;
    // Where the pivot sits in canvas units (its own scale does not move it).
    glm::vec2 PivotPosition() const;
    // Moves the rect (by its anchored position) so that its pivot sits at `position`, in canvas units.
    void SetPivotPosition(glm::vec2 position);
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> WorldCorners() const;
    // This rect inside a parent rect (what WorldRect does at each level).
    UiRect ComputeRect(const UiRect& parentRect) const;
};

// The rect of a node: its own RectTransform's, else its parent's (a canvas root: the canvas).
UiRect NodeRect(const Node& node);

}  // namespace Engine
