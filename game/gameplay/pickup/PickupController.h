#pragma once
// PickupController: the battle scene's pickup manager: places the stage's pickup when the stage loop asks,
// answers lookups in the pickup table, and every frame points the screen-edge arrow at the nearest pickup
// while none is on screen.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "ecs/Query.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/render/OrthographicCamera.h"
#include "game/core/scripts/Singleton.h"
#include "game/gameplay/pickup/PickupDataSO.h"

namespace Vantor::Pickup {

class PickupController : public Core::DesignPattern::Singleton<PickupController> {
public:
    // Where the edge arrow goes: its turn about z (degrees, the art points up) and its screen point (pixels,
    // origin top-left).
    struct Arrow {
        float RotationZ = 0.0f;
        glm::vec2 ScreenPoint{0.0f};
    };
    static constexpr float ARROW_MARGIN = 100.0f;  // pixels kept between the arrow and the screen edge

    // Scene settings: the pickup table the maps name their pickups in, and the edge arrow's image object.
    void SetPickupData(std::shared_ptr<const PickupDataSO> data) { _pickupDataSo = std::move(data); }
    void SetArrow(Engine::Ref<Engine::Node> arrow) { _imgArrow = arrow; }

    // Called by the stage loop at each stage start: places the stage's pickup, when it has one. A pickup the
    // table lacks is not placed (logged once per name).
    static void SpawnPickup();
    // The table's entry; throws std::out_of_range outside the table or without a controller.
    static const PickupData& GetPickupData(int index);

    // The arrow for pickups at `pickups` seen through `camera` on a screen of `screen` pixels from a hero at
    // `hero`: none while any pickup is on screen (or there is none).
    static std::optional<Arrow> PlaceArrow(std::span<const glm::vec3> pickups, const glm::vec3& hero,
                                           const Engine::OrthographicCamera& camera, glm::vec2 screen);

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<const PickupDataSO> _pickupDataSo;
    Engine::Ref<Engine::Node> _imgArrow;
    Ecs::Query _pickupQuery;
    std::vector<glm::vec3> _positions;
    std::set<std::string, std::less<>> _missing;  // names already reported
};

}  // namespace Vantor::Pickup
