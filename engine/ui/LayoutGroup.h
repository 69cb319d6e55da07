#pragma once
// Lays out the active children of its node each frame before drawing: in a row, in a column or in a grid,
// from the top-left corner inward by the padding, with spacing between. Children are placed by their
// RectTransforms (anchored top-left); with FitContent the group also sizes itself along its axis.
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace Engine {

struct UiPadding {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
};

enum class UiLayoutAlign { Start, Center, End };

class LayoutGroup : public Behaviour {
public:
    UiPadding Padding;
    float Spacing = 0.0f;
    // Where the run of children sits along the group's axis when they do not fill it.
    UiLayoutAlign Alignment = UiLayoutAlign::Start;
    bool FitContent = false;

    // Places the children inside `rect`. True when the group changed its own size (FitContent): the caller
    // then recomputes the rect and applies again.
    virtual bool Apply(const UiRect& rect) = 0;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    bool Apply(const UiRect& rect) override;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    bool Apply(const UiRect& rect) override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 CellSize{100.0f, 100.0f};
    glm::vec2 CellSpacing{0.0f, 0.0f};
    int Columns = 0;  // 0: as many as fit the width
    bool Apply(const UiRect& rect) override;
};

}  // namespace Engine
