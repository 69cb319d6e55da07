#pragma once
// UIMap: one card of the map selection: the map's picture and name, its "new" badge, and the lock overlay
// with a tinted picture while the map is not unlocked yet.
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/map/MapData.h"

namespace Vantor::Map {

class UIMap : public Engine::Behaviour {
public:
    // Scene settings (any may be left empty).
    Engine::Ref<Engine::Image> _imgIcon;
    Engine::Ref<Engine::Text> _txtName;
    Engine::Ref<Engine::Node> _objBlock;
    Engine::Ref<Engine::Node> _objNew;
    glm::vec4 _colorBlock{0.35f, 0.35f, 0.4f, 1.0f};

    bool IsBlock = false;

    // Picture, name, and the badge exactly when the map is new.
    void SetUp(const MapData& mapData);
    // Locks (true) or unlocks the card.
    void SetBlock(bool isBlock);
};

}  // namespace Vantor::Map
